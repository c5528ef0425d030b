#pragma once

#include <string>

namespace engine {

// A text resource as loaded by path ("Localization/en_US/UI"): its resource name for messages,
// and its whole content.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace engine
