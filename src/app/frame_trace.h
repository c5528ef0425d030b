#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {
class Application;
}
namespace desktop {
struct FrameSteps;
}

namespace bay {

// --trace-frames FILE ("-": standard error): where the window's start and frames spend their time,
// for the benchmarks. Times are in ms from $BAY_BENCH_T0_NS when the launcher set it, else from the
// program's start. The trace holds:
//   start MS STAGE             a step of the start done (any thread), e.g. "start 151.20 renderer"
//   first-frame-ms MS          the first frame shown
//   frame START LENGTH SCREEN WxH RASTERISED FROM_DISK CPU BEFORE LOGIC PICTURES DRAW PRESENT
//                              each shown frame: its start, its length from its start to its picture
//                              shown, the screen, the pixel size, the pictures made so far, the
//                              main thread's own processor time in the frame (what the length
//                              holds beyond it the thread spent waiting or not running: a busy
//                              machine), and the length step by step: the bot's presses, the
//                              game's logic, finished pictures taken in, drawing, the present
//   renderer-choice KIND SOURCE MS REASON
//                              what draws the window (gl or software), who chose it (option,
//                              settings or auto), how long the choice took and why; a second line
//                              when a GL driver found to draw in software gave way
//   gl-renderer NAME           the GL driver's name for itself, when GL started
//   settled MS RSS_KB TRIM_MS RETURNED_KB
//                              a new screen shown with its pictures: the memory the old one left
//                              free given back to the system, how long that took, how much it was
//   sound-device rest|wake MS  the sound device closed while nothing could be heard, or opened
//                              again by a sound
//   sound-mix MS LATENCY woke|open
//                              a sound that can be heard, asked for at MS, and its first mix by
//                              SDL LATENCY ms later; "woke" when it had to open the device
//   peak-rss-kb N              at the end, the process's peak memory
class FrameTrace {
public:
    explicit FrameTrace(const std::filesystem::path& file);
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;
    bool Ok() const { return out_ != nullptr; }

    // The game whose frames are traced (its screen names and sizes); before the first frame.
    void Bind(engine::Application& app) { app_ = &app; }
    // Safe on any thread.
    void Start(std::string_view stage);
    void FrameStarts();
    void RendererChosen(std::string_view kind, std::string_view source, double ms, std::string_view reason);
    void GlRenderer(std::string_view name);
    void FrameShown(std::uint64_t rasterised, std::uint64_t fromDisk, const desktop::FrameSteps& steps);
    void ScreenSettled(double trimMs, long long rssBeforeKb, long long rssAfterKb);
    void SoundDevice(bool open);
    void SoundMixed(double askedMsAgo, double latencyMs, bool woke);

private:
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    engine::Application* app_ = nullptr;
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::mutex mutex_;
    long long t0_ = 0;
    long long frameStart_ = 0;
    long long frameCpuStart_ = 0;
    bool firstShown_ = false;
};

// This process's resident memory now, from /proc; -1 when it cannot be read.
long long ResidentKb();

}  // namespace bay
