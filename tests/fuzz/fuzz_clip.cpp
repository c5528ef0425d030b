// Reads an animation clip from arbitrary bytes: a bad clip must fail with a content error.
#include "fuzz/fuzz_support.h"
#include "platform/animation.h"
#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::Clip clip = engine::ParseClip(bay::fuzz::AsText(data, size), "Animations/Fuzz.xml");
        (void)clip;
    } catch (const engine::ContentError&) {
    }
    return 0;
}
