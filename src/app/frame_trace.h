#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {
class Application;
}

namespace bay {

// --trace-frames FILE: the window's frame times for the benchmarks. Each shown frame gives a line
// "frame START_MS LENGTH_MS SCREEN WxH" (from the start of the frame to its picture shown, START
// counted from $BAY_BENCH_T0_NS when the launcher set it, else from the program's start); the
// file begins with "first-frame-ms" and ends with the process's "peak-rss-kb".
class FrameTrace {
public:
    FrameTrace(const std::filesystem::path& file, engine::Application& app);
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;
    bool Ok() const { return out_ != nullptr; }

    void FrameStarts();
    void FrameShown();

private:
    engine::Application& app_;
    std::FILE* out_ = nullptr;
    long long t0_ = 0;
    long long frameStart_ = 0;
    bool firstShown_ = false;
};

}  // namespace bay
