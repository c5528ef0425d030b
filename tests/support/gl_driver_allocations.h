#pragma once

// Mesa's GL drivers keep some allocations for the life of the process and are unloaded before
// LeakSanitizer looks, so it cannot even name them. A test's GL window is made, used and closed
// inside one of these, so that what the drivers keep does not count as the game's leak; the
// software renderer's side of the same tests, drawing the same way, stays checked.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
namespace bay::testing {
using GlDriverAllocations = __lsan::ScopedDisabler;
}  // namespace bay::testing
#else
namespace bay::testing {
struct GlDriverAllocations {
    GlDriverAllocations() {}
};
}  // namespace bay::testing
#endif
