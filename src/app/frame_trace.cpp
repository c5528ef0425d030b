#include "app/frame_trace.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/application.h"

namespace bay {

namespace {

constexpr const char* kStartVariable = "BAY_BENCH_T0_NS";

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Taken while the program loads, before main().
const long long kProgramStartNs = MonotonicNs();

// The process's start as the launcher saw it; else the program's start, near enough.
long long StartNs() {
    const char* text = std::getenv(kStartVariable);
    return text && *text ? std::atoll(text) : kProgramStartNs;
}

// This process's peak resident memory.
long long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

FrameTrace::FrameTrace(const std::filesystem::path& file, engine::Application& app)
    : app_(app), out_(std::fopen(file.c_str(), "w")), t0_(StartNs()) {
    if (!out_) std::fprintf(stderr, "doubloon-bay: cannot write the frame trace %s\n", file.c_str());
}

FrameTrace::~FrameTrace() {
    if (!out_) return;
    std::fprintf(out_, "peak-rss-kb %lld\n", PeakRssKb());
    std::fclose(out_);
}

void FrameTrace::FrameStarts() { frameStart_ = MonotonicNs(); }

void FrameTrace::FrameShown() {
    if (!out_) return;
    const long long now = MonotonicNs();
    if (!firstShown_) {
        firstShown_ = true;
        std::fprintf(out_, "first-frame-ms %.2f\n", Ms(now - t0_));
    }
    engine::Vec2 size = app_.ScreenPixelSize();
    std::fprintf(out_, "frame %.2f %.3f %s %dx%d\n", Ms(frameStart_ - t0_), Ms(now - frameStart_),
                 app_.ActiveScreenName().c_str(), static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace bay
