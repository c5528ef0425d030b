// Reads settings.ini from arbitrary bytes: a damaged file is ignored with its line (the defaults
// stand), a good one gives a window within the bounds, and what was read is written and read back
// the same.
#include "desktop/window_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto file = bay::fuzz::AsFile(data, size, desktop::kSettingsFileName);
    const desktop::WindowSettings settings = desktop::LoadWindowSettings(file, problem);
    if (!problem.empty() && !(settings == desktop::WindowSettings{})) __builtin_trap();
    if (const auto& p = settings.placement;
        p && (p->width < 100 || p->width > 16384 || p->height < 100 || p->height > 16384))
        __builtin_trap();
    if (problem.empty()) {
        const auto again = file.string() + ".again";
        if (!desktop::SaveWindowSettings(again, settings, problem)) __builtin_trap();
        if (!(desktop::LoadWindowSettings(again, problem) == settings) || !problem.empty()) __builtin_trap();
    }
    return 0;
}
