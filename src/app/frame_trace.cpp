/*
 * Writes a timing trace as text, one line for each event, to a named file or to standard error.
 * The constructor fixes the zero point t0_ and opens the output, and the recording methods then
 * turn clock readings into milliseconds since t0_ and pass them to Line. Line holds the mutex for
 * each write, so lines from several threads do not mix. FrameStarts has to run before FrameShown
 * on the same thread, because the second subtracts the readings kept by the first and one of them
 * is that thread's own processor time.
 */
#include "app/frame_trace.h"

#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "desktop/window.h"
#include "platform/application.h"

namespace bay {

namespace {

constexpr const char* kStartVariable = "BAY_BENCH_T0_NS";

long long ClockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}
long long MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }
// The processor time this thread has had.
long long ThreadCpuNs() { return ClockNs(CLOCK_THREAD_CPUTIME_ID); }

// Taken while the program loads, before main().
const long long kProgramStartNs = MonotonicNs();

// The process's start as the launcher saw it; else the program's start, near enough.
long long StartNs() {
    const char* text = std::getenv(kStartVariable);
    // The value is subtracted from CLOCK_MONOTONIC readings, so the launcher has to give
    // nanoseconds of that same clock. An unset or empty variable falls back to the program's
    // start.
    return text && *text ? std::atoll(text) : kProgramStartNs;
}

// A line of this process's /proc status in kB ("VmHWM:" the peak, "VmRSS:" now).
long long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::char_traits<char>::length(field);
    // Only a match at position 0 counts. atoll then skips the blanks and stops at the unit, so
    // "VmRSS:    5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + length);
    return -1;
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

FrameTrace::FrameTrace(const std::filesystem::path& file) : t0_(StartNs()) {
    out_ = file == "-" ? stderr : std::fopen(file.c_str(), "w");
    // Standard error is only borrowed, so the destructor must not close it.
    ownsFile_ = out_ != nullptr && out_ != stderr;
    if (!out_) {
        std::fprintf(stderr, "doubloon-bay: cannot write the frame trace %s\n", file.c_str());
        return;
    }
    // The libraries are loaded and the program's own initialisation runs.
    Line("start %.2f loaded\n", Ms(kProgramStartNs - t0_));
}

FrameTrace::~FrameTrace() {
    if (!out_) return;
    Line("peak-rss-kb %lld\n", StatusKb("VmHWM:"));
    if (ownsFile_) std::fclose(out_);
}

void FrameTrace::Line(const char* format, ...) {
    std::lock_guard lock(mutex_);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(out_, format, args);
    va_end(args);
}

void FrameTrace::Start(std::string_view stage) {
    if (!out_) return;
    // A string_view need not end in a zero byte, so its length goes along as the precision of
    // %.*s.
    Line("start %.2f %.*s\n", Ms(MonotonicNs() - t0_), static_cast<int>(stage.size()), stage.data());
}

void FrameTrace::RendererChosen(std::string_view kind, std::string_view source, double ms,
                                std::string_view reason) {
    if (!out_) return;
    Line("renderer-choice %.*s %.*s %.3f %.*s\n", static_cast<int>(kind.size()), kind.data(),
         static_cast<int>(source.size()), source.data(), ms, static_cast<int>(reason.size()), reason.data());
}

void FrameTrace::GlRenderer(std::string_view name) {
    if (!out_) return;
    Line("gl-renderer %.*s\n", static_cast<int>(name.size()), name.data());
}

void FrameTrace::FrameStarts() {
    frameStart_ = MonotonicNs();
    frameCpuStart_ = ThreadCpuNs();
}

void FrameTrace::FrameShown(std::uint64_t rasterised, std::uint64_t fromDisk,
                            const desktop::FrameSteps& steps) {
    if (!out_) return;
    // Both clocks are read before anything is written, so the cost of this trace line stays out of
    // the frame's figures.
    const long long now = MonotonicNs();
    const long long cpu = ThreadCpuNs() - frameCpuStart_;
    if (!firstShown_) {
        firstShown_ = true;
        Line("first-frame-ms %.2f\n", Ms(now - t0_));
    }
    // Until Bind is called there is no game to ask, and the screen is written as "-".
    engine::Vec2 size = app_ ? app_->ScreenPixelSize() : engine::Vec2{};
    const std::string screen = app_ ? app_->ActiveScreenName() : std::string("-");
    Line("frame %.2f %.3f %s %dx%d %llu %llu %.3f %.3f %.3f %.3f %.3f %.3f\n", Ms(frameStart_ - t0_),
         Ms(now - frameStart_), screen.c_str(), static_cast<int>(size.x), static_cast<int>(size.y),
         static_cast<unsigned long long>(rasterised), static_cast<unsigned long long>(fromDisk), Ms(cpu),
         steps.before, steps.logic, steps.pictures, steps.draw, steps.present);
}

void FrameTrace::ScreenSettled(double trimMs, long long rssBeforeKb, long long rssAfterKb) {
    if (!out_) return;
    Line("settled %.2f %lld %.3f %lld\n", Ms(MonotonicNs() - t0_), rssAfterKb, trimMs, rssBeforeKb - rssAfterKb);
}

void FrameTrace::SoundDevice(bool open) {
    if (!out_) return;
    Line("sound-device %s %.2f\n", open ? "wake" : "rest", Ms(MonotonicNs() - t0_));
}

void FrameTrace::SoundMixed(double askedMsAgo, double latencyMs, bool woke) {
    if (!out_) return;
    // The line gives the moment of asking, not of reporting: a mix reported at 500 ms for a sound
    // asked for 20 ms ago is written as 480.00.
    Line("sound-mix %.2f %.3f %s\n", Ms(MonotonicNs() - t0_) - askedMsAgo, latencyMs, woke ? "woke" : "open");
}

long long ResidentKb() { return StatusKb("VmRSS:"); }

}  // namespace bay
