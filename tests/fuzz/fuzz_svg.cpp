// Makes pixels of an SVG picture from arbitrary bytes, for a box given by the first two bytes: a
// picture past the limits is refused, never allocated; anything else is made or reported.
#include <SDL2/SDL.h>

#include "desktop/picture_jobs.h"
#include "desktop/picture_size.h"
#include "fuzz/fuzz_support.h"

// SDL keeps its error text in a buffer it makes once per thread, on the first error: made here,
// before the inputs, it is not taken for a leak of the first input that fails.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("none yet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = 1 + data[0], height = 1 + data[1];
    const std::string bytes = bay::fuzz::AsText(data + 2, size - 2);
    std::string error;
    auto pixels = desktop::MakePicture(bytes, true, width, height, "Sprites/Fuzz.svg", error);
    if (pixels) {
        const auto area = static_cast<std::int64_t>(pixels->width) * pixels->height;
        if (area > desktop::kMaxPicturePixels || pixels->argb.size() != static_cast<std::size_t>(area)) __builtin_trap();
    }
    return 0;
}
