#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "file:///usr/share/doubloon-bay/docs/artwork.html" for an absolute path: every byte outside
// the unreserved characters and '/' is percent-encoded, so blanks and Cyrillic folder names
// survive the trip to the browser.
std::string FileUrl(const std::filesystem::path& absoluteFile);

// The path a "file:///..." address names, percent-decoded; empty for any other address, a
// relative or host-qualified one, or a malformed escape.
std::optional<std::filesystem::path> FileUrlPath(std::string_view url);

}  // namespace engine
