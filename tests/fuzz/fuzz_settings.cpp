// Reads settings.ini from arbitrary bytes: a damaged file is ignored with its line, a good one
// gives a window within the bounds.
#include "desktop/window_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    auto placement = desktop::LoadWindowPlacement(bay::fuzz::AsFile(data, size, desktop::kSettingsFileName), problem);
    if (placement && (placement->width < 100 || placement->width > 16384 || placement->height < 100 ||
                      placement->height > 16384 || !problem.empty()))
        __builtin_trap();
    if (!placement && problem.empty() && size > 0) __builtin_trap();
    return 0;
}
