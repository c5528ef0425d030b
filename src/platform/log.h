#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The developer-facing diagnostic log. Lines are written as the game's rules quote them; nothing
// in the game reads them back (tests and the headless trace do).
class Log {
public:
    virtual ~Log() = default;
    virtual void Write(std::string_view line) = 0;
    // A content or platform problem: the game keeps running, the developer must hear of it.
    virtual void Error(std::string_view line) = 0;
};

// Writes to standard error, prefixed so that a player's terminal shows where a line comes from.
class StderrLog final : public Log {
public:
    void Write(std::string_view line) override;
    void Error(std::string_view line) override;
};

// Keeps every line for tests and for the headless trace.
class MemoryLog final : public Log {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    void Error(std::string_view line) override {
        lines.emplace_back(line);
        errors.emplace_back(line);
    }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;

    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

}  // namespace engine
