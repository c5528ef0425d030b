/*
 * Prints lines to stderr with a prefix, or counts exact matches among a MemoryLog's stored lines.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void StderrLog::Write(std::string_view line) {
    // A string_view need not end in a null, so its length is passed.
    std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(line.size()), line.data());
}

void StderrLog::Error(std::string_view line) {
    std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
}

bool MemoryLog::Contains(std::string_view line) const { return Count(line) > 0; }

int MemoryLog::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace engine
