#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/driver.h"
#include "platform/registry.h"

namespace bay::testing {

// A whole game on the real content files with fakes for everything outside: an in-memory store,
// a fake clock, a scripted random source and video service, a recording log and URL opener.
// Tests seed the store, load a screen, press elements by path and read what is shown.
class GameHarness {
public:
    struct Options {
        std::string systemLanguage = "en";
        std::string culture = "en_US";
        // 2026-12-23 12:00:00 UTC; the local offset is +3 hours.
        long long utcSeconds = 1'798'027'200;
        int utcOffsetHours = 3;
        std::filesystem::path contentRoot = BAY_CONTENT_DIR;  // a ContentCopy's root to play on it
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    engine::Application& App() { return *app_; }
    engine::Driver& Drive() { return *driver_; }
    engine::MemoryStore& Store() { return *store_; }
    engine::MemoryLog& Log() { return *log_; }
    engine::FakeClock& Clock() { return *clock_; }
    engine::ScriptedRandom& Random() { return *random_; }
    engine::ScriptedVideoService& Video() { return *video_; }
    engine::RecordingUrlOpener& Urls() { return *urls_; }

    // Loads a screen by index (0 menu, 1 game) and runs its first frame.
    void LoadScreen(int index);
    void Frame() { driver_->Frame(); }
    void Run(double seconds) { driver_->Run(seconds); }
    bool Press(std::string_view path) { return driver_->Press(path); }
    std::string Label(std::string_view path) const { return driver_->Label(path); }
    bool Shown(std::string_view path) const { return driver_->Shown(path); }
    engine::Element* Find(std::string_view path) const { return driver_->Find(path); }
    int ClipPlays(std::string_view path, std::string_view clip) const {
        return driver_->ClipPlays(path, clip);
    }
    // Play count of the sound source with this tag (0 when the screen has none).
    int SoundPlays(std::string_view tag) const;
    const std::string& ScreenName() const { return app_->ActiveScreenName(); }

private:
    engine::ComponentRegistry registry_;
    engine::MemoryStore* store_ = nullptr;
    engine::MemoryLog* log_ = nullptr;
    engine::FakeClock* clock_ = nullptr;
    engine::ScriptedRandom* random_ = nullptr;
    engine::ScriptedVideoService* video_ = nullptr;
    engine::RecordingUrlOpener* urls_ = nullptr;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::Driver> driver_;
};

}  // namespace bay::testing
