#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` between double quotes, for messages that name a file or a value. Built by appending
// into one reserved string: GCC 12 at -O3 reads `"\"" + std::string` as a copy that may overlap
// itself and warns (-Wrestrict), though it never does.
inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace engine
