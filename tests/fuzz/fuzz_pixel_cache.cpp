// Reads an entry of the disk cache of pixels from arbitrary bytes, under the name its own header
// gives (so the reader goes past the name check): a bad entry is a miss, a good one fits its box.
#include <cstring>

#include "desktop/pixel_cache.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0;
    std::uint32_t box[2] = {1, 1};
    if (size >= 24) {
        std::memcpy(&hash, data + 8, sizeof hash);
        std::memcpy(box, data + 16, sizeof box);
    }
    const int width = static_cast<int>(box[0] % 9000), height = static_cast<int>(box[1] % 9000);
    const desktop::PixelDiskCache cache(bay::fuzz::ScratchFolder() / "pixels");
    std::filesystem::create_directories(cache.Folder());
    const auto entry = cache.EntryFile(hash, width, height);
    const auto written = bay::fuzz::AsFile(data, size, "entry.px");
    std::filesystem::rename(written, entry);
    if (auto pixels = cache.Load(hash, width, height)) {
        if (pixels->width > width + 1 || pixels->height > height + 1 ||
            pixels->argb.size() != static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height))
            __builtin_trap();
    }
    std::filesystem::remove(entry);
    return 0;
}
