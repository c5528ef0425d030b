#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/pixel_cache.h"

namespace web {

// The messages between the page and its picture workers (web workers share no memory with the
// page: each message is copied across). A request is a header, the file's name (for messages) and
// its bytes; an answer is a header and the ARGB pixels, or the reason there are none.
struct PictureRequestHeader {
    std::int32_t svg = 0;
    std::int32_t width = 0;  // the box the picture is made to cover, in pixels
    std::int32_t height = 0;
    std::int32_t nameBytes = 0;
};
struct PictureAnswerHeader {
    std::int32_t ok = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PictureRequest {
    bool svg = false;
    int width = 0;
    int height = 0;
    std::string name;
    std::string_view bytes;  // within the message
};

std::string PackPictureRequest(bool svg, int width, int height, const std::string& name,
                               std::string_view bytes);
// Empty when the message is cut short or names more bytes than it has.
std::optional<PictureRequest> ReadPictureRequest(std::string_view message);

std::string PackPictureAnswer(const std::optional<desktop::Pixels>& pixels, const std::string& error);
// The pixels, or empty with `error` set (also when the message is damaged).
std::optional<desktop::Pixels> ReadPictureAnswer(std::string_view message, std::string& error);

}  // namespace web
