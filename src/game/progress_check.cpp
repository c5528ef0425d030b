#include "game/progress_check.h"

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "core/keys.h"
#include "core/localization.h"
#include "expeditions/adventures_panel.h"
#include "improvements/improvement_price.h"
#include "platform/quoted.h"

namespace bay {

namespace {

constexpr int kNoLimit = std::numeric_limits<int>::max();
// Dates are written in the device culture's short form; a longer text is not one of them.
constexpr std::size_t kLongestDate = 64;
constexpr int kFullPercent = 100;

struct Rule {
    enum class Type { integer, real, text } type = Type::integer;
    int lowest = std::numeric_limits<int>::min();
    int highest = kNoLimit;
    std::vector<std::string_view> texts;  // the texts allowed; empty: any short text
};

Rule Count(int lowest = 0, int highest = kNoLimit) { return {Rule::Type::integer, lowest, highest, {}}; }
Rule Presence() { return {}; }
Rule Volume() { return {Rule::Type::real, 0, 1, {}}; }
Rule Date() { return {Rule::Type::text, 0, 0, {}}; }

const std::map<std::string_view, Rule>& Rules() {
    using namespace keys;
    static const std::map<std::string_view, Rule> kRules{
        {kAdventureDate, Date()},
        {kAdventures, Count(0, kAdventuresPerDay)},
        {kBoatswain, Presence()},
        {kCoins, Count(std::numeric_limits<int>::min())},  // a repair may leave the player in debt
        {kCutthroat, Presence()},
        {kDamage, Count(0, kFullPercent)},
        {kExtraHearts, Count()},
        {kExtraHints, Count()},
        {kExtraLevel, Count(1)},
        {kHearts, Count()},
        {kHints, Count()},
        {kLanguage, {Rule::Type::text, 0, 0, {kEnglish, kRussian}}},
        {kLevel, Count(1)},
        {kLevelMessages, Count()},
        {kLookout, Presence()},
        {kLoot, Count()},
        {kMusicEnabled, Count(0, 1)},
        {kMusicVolume, Volume()},
        {kParrot, Presence()},
        {kQuartermaster, Presence()},
        {kRaidDate, Date()},
        {kScore, Presence()},
        {kShipImprovements, Count(0, kShipImprovementCount)},
        {kShowMessage5, Presence()},
        {kShowMessage6, Presence()},
        {kShowMessage7, Presence()},
        {kSoundsEnabled, Count(0, 1)},
        {kSoundsVolume, Volume()},
        {kTeam, Count(0, kCrewSize)},
        {kThug, Presence()},
    };
    return kRules;
}

std::string Range(const Rule& rule) {
    if (rule.highest == kNoLimit) return std::to_string(rule.lowest) + " or more";
    return std::to_string(rule.lowest) + " to " + std::to_string(rule.highest);
}

}  // namespace

std::optional<std::string> CheckProgressValues(const engine::StoreMap& values) {
    for (const auto& [key, value] : values) {
        auto rule = Rules().find(key);
        if (rule == Rules().end()) return "the key " + engine::Quoted(key) + " is not one of the game's";
        const Rule& r = rule->second;
        switch (r.type) {
            case Rule::Type::integer: {
                const int* i = std::get_if<int>(&value);
                if (!i) return engine::Quoted(key) + " is not a whole number";
                if (*i < r.lowest || *i > r.highest)
                    return engine::Quoted(key) + " is " + std::to_string(*i) + ", outside " + Range(r);
                break;
            }
            case Rule::Type::real: {
                const float* f = std::get_if<float>(&value);
                if (!f) return engine::Quoted(key) + " is not a number with a fraction";
                if (!std::isfinite(*f) || *f < static_cast<float>(r.lowest) ||
                    *f > static_cast<float>(r.highest))
                    return engine::Quoted(key) + " is " + std::to_string(*f) + ", outside " + Range(r);
                break;
            }
            case Rule::Type::text: {
                const std::string* t = std::get_if<std::string>(&value);
                if (!t) return engine::Quoted(key) + " is not a text";
                if (!r.texts.empty()) {
                    bool known = false;
                    for (auto allowed : r.texts) known = known || *t == allowed;
                    if (!known) return engine::Quoted(key) + " is \"" + *t + "\", not a language of the game";
                } else if (t->size() > kLongestDate) {
                    return engine::Quoted(key) + " is too long for a date";
                }
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace bay
