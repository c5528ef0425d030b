#include "app/store_listing.h"

#include <array>
#include <cstdio>

#include "core/keys.h"

namespace bay {

namespace {

enum class Kind { integer, number, text, presence };

struct KnownKey {
    std::string_view key;
    Kind kind;
};

// Every key of the game with the kind of value it holds, alphabetically.
constexpr std::array kKnownKeys{
    KnownKey{keys::kAdventureDate, Kind::text},
    KnownKey{keys::kAdventures, Kind::integer},
    KnownKey{keys::kBoatswain, Kind::presence},
    KnownKey{keys::kCoins, Kind::integer},
    KnownKey{keys::kCutthroat, Kind::presence},
    KnownKey{keys::kDamage, Kind::integer},
    KnownKey{keys::kExtraHearts, Kind::integer},
    KnownKey{keys::kExtraHints, Kind::integer},
    KnownKey{keys::kExtraLevel, Kind::integer},
    KnownKey{keys::kHearts, Kind::integer},
    KnownKey{keys::kHints, Kind::integer},
    KnownKey{keys::kLanguage, Kind::text},
    KnownKey{keys::kLevel, Kind::integer},
    KnownKey{keys::kLevelMessages, Kind::integer},
    KnownKey{keys::kLookout, Kind::presence},
    KnownKey{keys::kLoot, Kind::integer},
    KnownKey{keys::kMusicEnabled, Kind::integer},
    KnownKey{keys::kMusicVolume, Kind::number},
    KnownKey{keys::kParrot, Kind::presence},
    KnownKey{keys::kQuartermaster, Kind::presence},
    KnownKey{keys::kRaidDate, Kind::text},
    KnownKey{keys::kScore, Kind::integer},
    KnownKey{keys::kShipImprovements, Kind::integer},
    KnownKey{keys::kShowMessage5, Kind::presence},
    KnownKey{keys::kShowMessage6, Kind::presence},
    KnownKey{keys::kShowMessage7, Kind::presence},
    KnownKey{keys::kSoundsEnabled, Kind::integer},
    KnownKey{keys::kSoundsVolume, Kind::number},
    KnownKey{keys::kTeam, Kind::integer},
    KnownKey{keys::kThug, Kind::presence},
};

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// A key the list does not know: whichever type reads as something.
std::string Guess(const engine::ProgressStore& store, std::string_view key) {
    if (std::string s = store.GetString(key); !s.empty()) return s;
    if (float f = store.GetFloat(key); f != 0.0f) return Number(f);
    return std::to_string(store.GetInt(key));
}

}  // namespace

bool IsKnownKey(std::string_view key) {
    for (const auto& known : kKnownKeys)
        if (known.key == key) return true;
    return false;
}

std::optional<std::string> StoreValueText(const engine::ProgressStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    for (const auto& known : kKnownKeys) {
        if (known.key != key) continue;
        switch (known.kind) {
            case Kind::integer:
                return std::to_string(store.GetInt(key));
            case Kind::number:
                return Number(store.GetFloat(key));
            case Kind::text:
                return store.GetString(key);
            case Kind::presence:
                return std::string("set");
        }
    }
    return Guess(store, key);
}

std::vector<std::string> ListStore(const engine::ProgressStore& store) {
    std::vector<std::string> lines;
    for (const auto& known : kKnownKeys) {
        auto value = StoreValueText(store, known.key);
        if (!value) continue;
        std::string shown = known.kind == Kind::text ? "\"" + *value + "\"" : *value;
        lines.push_back(std::string(known.key) + " = " + shown);
    }
    return lines;
}

}  // namespace bay
