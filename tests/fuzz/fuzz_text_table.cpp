// Reads a text table from arbitrary bytes: whatever it holds, loading reports and never crashes.
#include "core/text_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::TextAsset asset{"Localization/en_US/Fuzz", bay::fuzz::AsText(data, size)};
    bay::XMLSettings table = bay::XMLSettings::Load(asset);
    for (std::size_t i = 0; i < table.UIelements.size(); ++i) (void)table.Text(i);
    return 0;
}
