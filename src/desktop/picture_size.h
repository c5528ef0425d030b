#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace desktop {

// An SVG's own size in its units, from the width and height of its root (plain numbers or px),
// else its viewBox; empty when it names neither.
std::optional<std::pair<float, float>> SvgIntrinsicSize(std::string_view text);

// A picture file's own size: an SVG's as above, a PNG's in pixels (read from its header only).
std::optional<std::pair<float, float>> PictureFileSize(const std::filesystem::path& file);

}  // namespace desktop
