#pragma once

#include <cstdio>
#include <string_view>

#include "platform/log.h"

namespace bay {

// Hands every line to a log that lives elsewhere: the application owns its log, but the progress
// store (which outlives nothing) and the front end write to the same one.
class ForwardingLog final : public engine::Log {
public:
    explicit ForwardingLog(engine::Log& to) : to_(to) {}
    void Write(std::string_view line) override { to_.Write(line); }
    void Error(std::string_view line) override { to_.Error(line); }

private:
    engine::Log& to_;
};

// The headless trace: diagnostic lines on standard error, as the window writes them, kept in order
// with what the scenario prints on standard output (that is flushed first) when both go to one
// place. Without `everyLine` only the errors are printed (the autoplay bot's progress stays
// readable).
class TraceLog final : public engine::Log {
public:
    explicit TraceLog(std::FILE* out = stderr, bool everyLine = true) : out_(out), everyLine_(everyLine) {}
    void Write(std::string_view line) override {
        if (everyLine_) Print("log", line);
    }
    void Error(std::string_view line) override { Print("error", line); }

private:
    void Print(const char* kind, std::string_view line) {
        std::fflush(stdout);
        std::fprintf(out_, "[%s] %.*s\n", kind, static_cast<int>(line.size()), line.data());
        std::fflush(out_);
    }
    std::FILE* out_;
    bool everyLine_;
};

}  // namespace bay
