#include "desktop/picture_size.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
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
    if (!unit.empty() && unit != "px") return 0.0f;
    return v;
}

std::optional<std::pair<float, float>> PngSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk: length, type, width and height big-endian.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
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
    if (w > 0.0f && h > 0.0f) return std::make_pair(w, h);
    float x = 0, y = 0, vw = 0, vh = 0;
    std::string box = svg.attribute("viewBox").value();
    std::replace(box.begin(), box.end(), ',', ' ');
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &vw, &vh) == 4 && vw > 0.0f && vh > 0.0f)
        return std::make_pair(vw, vh);
    return std::nullopt;
}

std::optional<std::pair<float, float>> PictureFileSize(const std::filesystem::path& file) {
    if (file.extension() != ".svg") return PngSize(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return SvgIntrinsicSize(text.str());
}

}  // namespace desktop
