#pragma once

// What the bot's screen handlers share: its notes on the visit under way and how it reads labels.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/answer_sheet.h"
#include "autoplay/bot.h"

namespace bay::autoplay {

inline constexpr double kReadingSeconds = 1.5;  // a story message, a lost level's panel
inline constexpr double kDoubleChance = 0.15;   // a win's coins or a raid's loot doubled for a video

// The numbers in a label's text, in order ("23 : 5 : 9" gives 23, 5, 9).
std::vector<int> NumbersIn(const std::string& text);
// The text of the element's label; empty without one.
std::string LabelOf(const engine::Element* e);
inline bool Alive(const std::weak_ptr<const bool>& token) { return !token.expired(); }

// One attempt at one level: what the template says and what the bot has done so far.
struct Bot::LevelVisit {
    std::weak_ptr<const bool> token;  // the level content's
    engine::Element* root = nullptr;
    int number = 0;
    bool adventure = false;
    AnswerSheet sheet;
    std::vector<bool> answered;
    int errorsPlanned = 0, errorsMade = 0;
    bool hintPlanned = false;
    bool ended = false;  // won or lost: nothing more to press
    // memory cards
    std::map<std::size_t, std::string> seen;  // card -> face
    std::set<std::size_t> matched;
    std::optional<std::size_t> open;    // the first card of the pair being turned
    std::optional<std::size_t> lookAt;  // a card just turned, its face not read yet
    // the end panels
    double winnerSince = -1.0;
    bool lossTold = false;
};

// One visit of the menu screen.
struct Bot::MenuVisit {
    std::weak_ptr<const bool> token;  // the canvas's
    std::weak_ptr<const bool> panel;  // the panel being dealt with
    int panelActions = 0;
    bool readInstructions = false;
    bool adventureDecided = false;
    bool waitDecided = false;
    bool improvementsCrew = false;  // the crew view is being looked at
    bool shipSeen = false, crewSeen = false;
    std::size_t offersExamined = 0;
    int cheapestRefused = 0;
    bool lootDecided = false;
    bool repairTried = false;
};

}  // namespace bay::autoplay
