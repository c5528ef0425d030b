#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game_rules.h"

namespace bay {

// Improvement IDs: 0 to 9 are the ship improvements in the order they are bought, 10 to 15 the
// crew members. 10 in the ship view and 16 in the crew view stand for a finished line.
inline constexpr int kFirstShipImprovement = 0;
inline constexpr int kShipImprovementCount = rules::kShipImprovementCount;
inline constexpr int kFirstCrewMember = 10;
inline constexpr int kCrewSize = rules::kCrewSize;
inline constexpr int kLastCrewMember = kFirstCrewMember + kCrewSize - 1;
inline constexpr int kShipCompletion = kShipImprovementCount;
inline constexpr int kCrewCompletion = kLastCrewMember + 1;

// The sixth ship improvement readies the ship for raids: the count that unlocks them, and the ID
// whose purchase reaches it.
inline constexpr int kRaidsShipImprovements = rules::kRaidsShipImprovements;
inline constexpr int kRaidsImprovement = kFirstShipImprovement + kRaidsShipImprovements - 1;

inline constexpr bool IsShipImprovement(int id) {
    return id >= kFirstShipImprovement && id < kShipImprovementCount;
}
inline constexpr bool IsCrewMember(int id) { return id >= kFirstCrewMember && id <= kLastCrewMember; }

// The price list of every improvement, in coins, indexed by improvement ID.
class ImprovementPrice {
public:
    static constexpr std::array<std::int32_t, 16> improvementsCost = rules::kImprovementPrices;

    // The price of an improvement; the completion IDs have none (0).
    static constexpr std::int32_t Of(int id) {
        return id >= 0 && static_cast<std::size_t>(id) < improvementsCost.size() ? improvementsCost[id] : 0;
    }
};

}  // namespace bay
