/*
 * Finds how large a picture says it is, reads picture bytes under a fixed limit, and works out the
 * pixels an SVG is rasterised to. PictureFileSize branches on the extension: an SVG is read whole
 * by ReadPictureFile and parsed by SvgIntrinsicSize, and everything else is tried as a PNG header.
 * SvgRasterSize scales such a size to cover a box and has PixelSizeProblem check the result before
 * it becomes an int. Nothing is kept between calls, and failure is an empty optional, with an
 * error text where the signature has one.
 */
#include "desktop/picture_size.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace desktop {

namespace {

// "120", "120px", "120.5" -> 120.5; anything else (percentages, other units) -> 0.
float SvgLength(const char* text) {
    if (!text || !*text) return 0.0f;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text) return 0.0f;
    std::string unit(end);
    // strtof stops at the first character it cannot use, so the rest is the unit: "50%" leaves "%"
    // and gives 0, which callers take as no size.
    if (!unit.empty() && unit != "px") return 0.0f;
    return v;
}

// strtof also accepts "inf" and "nan", so a test for a positive number alone would let infinity
// through.
bool Usable(float side) { return std::isfinite(side) && side > 0.0f; }

std::optional<std::pair<float, float>> PngSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk: length, type, width and height big-endian.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Bytes 00 00 01 40 give 320. The casts come before the shifts because a top byte of 128 or
    // more would otherwise reach the sign bit of an int.
    auto be = [&](int at) {
        return (static_cast<unsigned>(head[at]) << 24) | (static_cast<unsigned>(head[at + 1]) << 16) |
               (static_cast<unsigned>(head[at + 2]) << 8) | head[at + 3];
    };
    unsigned w = be(16), h = be(20);
    if (w == 0 || h == 0) return std::nullopt;
    return std::make_pair(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace

std::optional<std::pair<float, float>> SvgIntrinsicSize(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node svg = doc.child("svg");
    float w = SvgLength(svg.attribute("width").value());
    float h = SvgLength(svg.attribute("height").value());
    if (Usable(w) && Usable(h)) return std::make_pair(w, h);
    float x = 0, y = 0, vw = 0, vh = 0;
    std::string box = svg.attribute("viewBox").value();
    // A viewBox may part its numbers with commas, which the sscanf pattern would stop at;
    // "0,0,24,12" gives 24 by 12.
    std::replace(box.begin(), box.end(), ',', ' ');
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &vw, &vh) == 4 && Usable(vw) && Usable(vh))
        return std::make_pair(vw, vh);
    return std::nullopt;
}

std::optional<std::pair<float, float>> PictureFileSize(const std::filesystem::path& file) {
    if (file.extension() != ".svg") return PngSize(file);
    std::string error;
    auto text = ReadPictureFile(file, error);
    if (!text) return std::nullopt;
    return SvgIntrinsicSize(*text);
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // Room for what the file says it holds, up to one byte past the limit (which tells a file of
    // exactly the limit from a longer one), and more in steps should it hold more: a buffer of
    // the limit's size would be zeroed page by page for every picture read, some milliseconds
    // for a file of a few kilobytes.
    constexpr std::size_t kReadStep = 64u << 10;
    std::error_code ec;
    const std::uintmax_t expected = std::filesystem::file_size(file, ec);
    // The extra byte lets an ordinary file finish in one pass: 3000 bytes are read with room for
    // 3001, so the read meets the end and the loop stops.
    std::size_t room = ec ? kReadStep : static_cast<std::size_t>(std::min(expected, kMaxPictureBytes)) + 1;
    std::string bytes;
    while (bytes.size() <= kMaxPictureBytes) {
        const std::size_t had = bytes.size();
        room = std::min<std::size_t>(room, kMaxPictureBytes + 1 - had);
        bytes.resize(had + room);
        in.read(bytes.data() + had, static_cast<std::streamsize>(room));
        // Cuts off the zeroed tail that a short read leaves unfilled.
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        // Must come before the test for the end, since a failed device read also makes the stream
        // false and would pass for a complete file.
        if (in.bad()) {
            error = "cannot read " + file.string();
            return std::nullopt;
        }
        if (!in) break;  // the end of the file
        room = kReadStep;
    }
    if (bytes.size() > kMaxPictureBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxPictureBytes) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> PixelSizeProblem(double width, double height, const std::filesystem::path& file) {
    // Written as what must hold, so that a NaN side fails the comparisons and is refused.
    const bool sides = width >= 1.0 && height >= 1.0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
    if (sides && width * height <= static_cast<double>(kMaxPicturePixels)) return std::nullopt;
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f", width, height);
    return file.string() + ": would be " + size + " pixels, more than a picture may have (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) + " in all)";
}

std::optional<PixelSize> SvgRasterSize(std::optional<std::pair<float, float>> own, int width, int height,
                                       const std::filesystem::path& file, std::string& error) {
    double w = width, h = height;
    if (own && Usable(own->first) && Usable(own->second)) {
        // The larger ratio makes both sides reach the box: 100 x 50 for a box of 200 x 200 gives
        // ratios 2 and 4, so the result is 400 x 200.
        const double scale = std::max(w / own->first, h / own->second);
        // The small subtraction keeps rounding noise from adding a pixel: 200.0000001 stays 200
        // instead of becoming 201.
        w = std::ceil(own->first * scale - 1e-6);
        h = std::ceil(own->second * scale - 1e-6);
    }
    if (auto problem = PixelSizeProblem(w, h, file)) {
        error = *problem;
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace desktop
