#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace desktop {

// What one picture may cost. A file past the bytes is not read; a picture whose pixels would pass
// the side or the count is not rasterised (a damaged SVG can ask for gigabytes). Either is reported
// naming the file, and the picture is not drawn.
inline constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// An SVG's own size in its units, from the width and height of its root (plain numbers or px),
// else its viewBox; empty when it names neither (or a size that is not a finite positive number).
std::optional<std::pair<float, float>> SvgIntrinsicSize(std::string_view text);

// A picture file's own size: an SVG's as above, a PNG's in pixels (read from its header only).
std::optional<std::pair<float, float>> PictureFileSize(const std::filesystem::path& file);

// The file's bytes, or why not: unreadable, or larger than kMaxPictureBytes.
std::optional<std::string> ReadPictureFile(const std::filesystem::path& file, std::string& error);

// The pixels an SVG of its own size `own` is rasterised to for a box of `width` x `height`: its own
// shape, just covering the box (the renderer then only ever shrinks it). The box itself when its
// own size is unknown. Empty, with `error` naming `file`, when that passes the picture limits.
std::optional<PixelSize> SvgRasterSize(std::optional<std::pair<float, float>> own, int width, int height,
                                       const std::filesystem::path& file, std::string& error);

// Why pixels of this size are refused for `file`; empty when they are within the limits.
std::optional<std::string> PixelSizeProblem(double width, double height, const std::filesystem::path& file);

}  // namespace desktop
