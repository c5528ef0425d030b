#pragma once

#include <gtest/gtest.h>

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

// Mesa's GL keeps threads of its own running until the process ends, and the leak checker's
// stop-the-world at exit can crash on them ("Tracer caught signal 11": a fault of the checker, not
// a leak), seen once in twenty GL windows of a loaded CI run. The sanitizer build leaves the GL
// side of a test to the normal suite, which runs every one of them.
#if defined(__SANITIZE_ADDRESS__)
#define SkipGlUnderTheLeakChecker() \
    GTEST_SKIP() << "the GL side runs in the normal suite, not under the leak checker"
#else
#define SkipGlUnderTheLeakChecker() static_cast<void>(0)
#endif
