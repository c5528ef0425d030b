/*
 * Holds one rule for every progress key the game knows and tests a whole set of stored values
 * against them. Each entry is looked up by key, then checked for the stored type, and only then
 * for its value. The first failure ends the walk and returns a sentence built from the key, the
 * value and the rule; an empty result means that every entry passed. Keys absent from the set are
 * not reported, so a partial or even an empty set passes.
 */
#include "game/progress_check.h"

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "core/keys.h"
#include "core/languages.h"
#include "expeditions/adventures_panel.h"
#include "improvements/improvement_price.h"
#include "platform/quoted.h"

namespace bay {

namespace {

// Doubles as a marker: no int exceeds it, so the upper check cannot fail, and the message then
// says "or more" instead of naming a limit.
constexpr int kNoLimit = std::numeric_limits<int>::max();
// Dates are written in the device culture's short form; a longer text is not one of them.
constexpr std::size_t kLongestDate = 64;
constexpr int kFullPercent = 100;

// The numeric limits are read for integer and real rules only, and the kind of text for text rules
// only.
struct Rule {
    enum class Type { integer, real, text } type = Type::integer;
    int lowest = std::numeric_limits<int>::min();
    int highest = kNoLimit;
    enum class Text { date, language } text = Text::date;
};

Rule Count(int lowest = 0, int highest = kNoLimit) { return {Rule::Type::integer, lowest, highest}; }
// A default rule accepts an int of any value, zero and negatives included, so only the type is
// checked.
Rule Presence() { return {}; }
Rule Volume() { return {Rule::Type::real, 0, 1}; }
Rule Date() { return {Rule::Type::text, 0, 0, Rule::Text::date}; }
// Which languages the content has is the game's to settle when it starts (an unknown one falls
// back to its first); the file only has to name one as a language folder is named.
Rule LanguageCode() { return {Rule::Type::text, 0, 0, Rule::Text::language}; }

const std::map<std::string_view, Rule>& Rules() {
    using namespace keys;
    // Built on the first call and kept for later ones. The map holds views, not copies, so the key
    // constants must outlive it.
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
        {kLanguage, LanguageCode()},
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

// Words the limits for a message: Count(0, 100) gives "0 to 100" and Count(1) gives "1 or more".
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
                // The stored type must match exactly: a float of 3.0 under an integer key is
                // refused, not converted.
                if (!i) return engine::Quoted(key) + " is not a whole number";
                if (*i < r.lowest || *i > r.highest)
                    return engine::Quoted(key) + " is " + std::to_string(*i) + ", outside " + Range(r);
                break;
            }
            case Rule::Type::real: {
                const float* f = std::get_if<float>(&value);
                if (!f) return engine::Quoted(key) + " is not a number with a fraction";
                // NaN compares false with both limits and would pass them, so the finite test has
                // to be there as well.
                if (!std::isfinite(*f) || *f < static_cast<float>(r.lowest) ||
                    *f > static_cast<float>(r.highest))
                    return engine::Quoted(key) + " is " + std::to_string(*f) + ", outside " + Range(r);
                break;
            }
            case Rule::Type::text: {
                const std::string* t = std::get_if<std::string>(&value);
                if (!t) return engine::Quoted(key) + " is not a text";
                if (r.text == Rule::Text::language) {
                    if (!IsLanguageCode(*t))
                        return engine::Quoted(key) + " is " + engine::Quoted(*t) +
                               ", not a language code such as en_US";
                } else if (t->size() > kLongestDate) {
                    // Only the length is tested, in bytes: 64 pass and 65 fail. The text is not
                    // parsed as a date here.
                    return engine::Quoted(key) + " is too long for a date";
                }
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace bay
