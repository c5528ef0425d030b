#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "app/scenario_script.h"
#include "platform/driver.h"

namespace engine {
class Application;
class FakeClock;
class ScriptedVideoService;
}  // namespace engine

namespace bay {

// Runs scenario commands on a game the way a player would: presses through the real input
// routing, waits in game time, the wall clock and the next video's end set by the script.
class ScenarioRunner {
public:
    ScenarioRunner(engine::Application& app, engine::FakeClock& clock, engine::ScriptedVideoService& video,
                   std::FILE* out = stdout);

    // Runs one command. Empty when it went as asked; otherwise what went wrong (a press that
    // does not reach its element, an expectation that does not hold...).
    std::optional<std::string> Run(const ScenarioCommand& command);
    // Loads the first screen and runs its first frame, once. Run does it before any command but
    // `store set` and `store delete`, so that a script's seeded progress is what the menu reads.
    void Start();
    // The game asked to quit (Escape, a quit command): nothing more should run.
    bool Finished() const;
    engine::Driver& Drive() { return driver_; }

private:
    void PrintTree() const;
    void PrintClock() const;
    std::optional<std::string> SetClock(const std::string& iso);
    std::optional<std::string> SetStore(const ScenarioCommand& c);
    std::optional<std::string> DeleteFromStore(const std::string& key);

    engine::Application& app_;
    engine::FakeClock& clock_;
    engine::ScriptedVideoService& video_;
    std::FILE* out_;
    engine::Driver driver_;
    bool started_ = false;
};

}  // namespace bay
