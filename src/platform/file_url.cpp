/*
 * Converts between absolute paths and percent-encoded file addresses, byte by byte. FileUrl
 * escapes what Unreserved rejects, and FileUrlPath undoes that through HexValue, returning nullopt
 * rather than a partly decoded path.
 */
#include "platform/file_url.h"

#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kScheme = "file://";

bool Unreserved(unsigned char ch) {
    return std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/';
}

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::string FileUrl(const std::filesystem::path& absoluteFile) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(kScheme);
    // Unsigned, so bytes above 127 stay positive for isalnum and for the shift; a blank, 0x20,
    // becomes %20.
    for (unsigned char ch : absoluteFile.generic_string()) {
        if (Unreserved(ch)) {
            url += static_cast<char>(ch);
        } else {
            url += '%';
            url += kHex[ch >> 4];
            url += kHex[ch & 0xF];
        }
    }
    return url;
}

std::optional<std::filesystem::path> FileUrlPath(std::string_view url) {
    if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    url.remove_prefix(kScheme.size());
    if (url.empty() || url.front() != '/') return std::nullopt;  // a host, or nothing
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // Both digits must lie inside the text, so a trailing %4 yields -1 and fails, while %2F
        // gives 2 * 16 + 15 = 47, a slash.
        int high = i + 2 < url.size() ? HexValue(url[i + 1]) : -1;
        int low = i + 2 < url.size() ? HexValue(url[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace engine
