#pragma once

#include <cstdio>

#include "app/command_line.h"
#include "autoplay/bot.h"

namespace engine {
class Application;
class FakeClock;
}  // namespace engine

namespace bay {

// The bot's settings from the command line: its seed is the game's.
autoplay::BotOptions AutoplayOptions(const LaunchOptions& options);

// Plays the game headless from the first screen until the bot ends, in frames of 1/60 s.
int PlayHeadless(engine::Application& app, engine::FakeClock& clock, const autoplay::BotOptions& options,
                 std::FILE* out);

// Prints how the bot's game ended and gives the program's exit code for it.
int ReportAutoplay(const autoplay::Bot& bot, bool closedEarly, std::FILE* out);

}  // namespace bay
