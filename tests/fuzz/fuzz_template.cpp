// Builds a template file (a level, a button, a message picture) from arbitrary bytes: a file that
// is not a template must fail with a content error, never crash or hang.
#include "fuzz/fuzz_support.h"
#include "platform/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto source = engine::ParseSourceText(bay::fuzz::AsText(data, size), "Prefabs/Fuzz.xml");
        auto root = engine::BuildTemplate(bay::fuzz::SharedApp(), *source);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
