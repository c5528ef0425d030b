/*
 * Packs and reads the two messages exchanged with a picture worker, each a fixed header copied
 * byte for byte and then a body of varying length. Nothing in a message describes its layout, so
 * each writer and its reader must agree on the header's fields and on what follows them. The
 * readers check lengths before they use the body, and give an empty result for a damaged message.
 */
#include "web/picture_message.h"

#include <limits>

namespace web {

namespace {

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Moves the view past the value it copied, so what remains is the body. With too few bytes it
// returns false and changes neither argument.
template <typename T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    // Copied rather than cast, since the message's bytes need not be aligned for T.
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace

std::string PackPictureRequest(bool svg, int width, int height, const std::string& name,
                               std::string_view bytes) {
    PictureRequestHeader header{svg ? 1 : 0, width, height, static_cast<std::int32_t>(name.size())};
    std::string out;
    out.reserve(sizeof header + name.size() + bytes.size());
    Append(out, header);
    out += name;
    out += bytes;
    return out;
}

std::optional<PictureRequest> ReadPictureRequest(std::string_view message) {
    PictureRequestHeader header;
    if (!Take(message, header) || header.nameBytes < 0 ||
        static_cast<std::size_t>(header.nameBytes) > message.size())
        return std::nullopt;
    PictureRequest r;
    r.svg = header.svg != 0;
    r.width = header.width;
    r.height = header.height;
    r.name.assign(message.substr(0, static_cast<std::size_t>(header.nameBytes)));
    // Still points into the message, so its buffer must outlive the request.
    r.bytes = message.substr(static_cast<std::size_t>(header.nameBytes));
    return r;
}

std::string PackPictureAnswer(const std::optional<desktop::Pixels>& pixels, const std::string& error) {
    std::string out;
    if (!pixels) {
        Append(out, PictureAnswerHeader{0, 0, 0});
        out += error;
        return out;
    }
    Append(out, PictureAnswerHeader{1, pixels->width, pixels->height});
    out.append(reinterpret_cast<const char*>(pixels->argb.data()),
               pixels->argb.size() * sizeof(std::uint32_t));
    return out;
}

std::optional<desktop::Pixels> ReadPictureAnswer(std::string_view message, std::string& error) {
    PictureAnswerHeader header;
    if (!Take(message, header)) {
        error = "the picture worker's answer is cut short";
        return std::nullopt;
    }
    if (!header.ok) {
        error.assign(message);
        if (error.empty()) error = "the picture worker could not make it";
        return std::nullopt;
    }
    const auto count = static_cast<std::uint64_t>(std::max(header.width, 0)) *
                       static_cast<std::uint64_t>(std::max(header.height, 0));
    // The size must match exactly: a 2 by 3 picture needs 24 bytes after the header.
    if (header.width <= 0 || header.height <= 0 || message.size() != count * sizeof(std::uint32_t)) {
        error = "the picture worker's answer does not hold its pixels";
        return std::nullopt;
    }
    desktop::Pixels p;
    p.width = header.width;
    p.height = header.height;
    p.argb.resize(static_cast<std::size_t>(count));
    std::memcpy(p.argb.data(), message.data(), message.size());
    return p;
}

}  // namespace web
