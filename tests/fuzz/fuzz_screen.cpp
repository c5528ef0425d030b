// Builds a screen file from arbitrary bytes: a bad screen must fail with a content error.
#include "fuzz/fuzz_support.h"
#include "platform/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto source = engine::ParseSourceText(bay::fuzz::AsText(data, size), "Scenes/Fuzz.xml");
        auto roots = engine::BuildScreen(bay::fuzz::SharedApp(), *source);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
