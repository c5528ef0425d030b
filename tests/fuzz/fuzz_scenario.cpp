// Reads a scenario script from arbitrary bytes: every line is a command or a syntax error.
#include "app/scenario_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = bay::ParseScenario(bay::fuzz::AsText(data, size));
    (void)parsed;
    return 0;
}
