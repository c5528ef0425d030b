/*
 * Keeps stored counts inside fixed ranges, both when they change and when a whole store is
 * checked. Additions and subtractions meet in ChangeStoredCount, which looks up the key's range
 * and writes a clamped sum. ClampStoredCounts applies the same table to values already in the
 * store. Saving is left to the caller.
 */
#include "core/stored_counts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "core/keys.h"
#include "platform/log.h"
#include "platform/store.h"

namespace bay {

namespace {

constexpr int kMaxShipImprovements = 10;
constexpr int kMaxCrew = 6;
constexpr int kNoUpperBound = std::numeric_limits<int>::max();

// A key that isn't listed here is held only at the int limits and is passed over by
// ClampStoredCounts.
constexpr std::array kRanges{
    CountRange{keys::kShipImprovements, 0, kMaxShipImprovements},
    CountRange{keys::kTeam, 0, kMaxCrew},
    CountRange{keys::kHints, 0, kNoUpperBound},
    CountRange{keys::kHearts, 0, kNoUpperBound},
};

}  // namespace

std::optional<CountRange> RangeOf(std::string_view key) {
    for (const auto& range : kRanges)
        if (range.key == key) return range;
    return std::nullopt;
}

namespace {

// The sum is taken in 64 bits, where two ints cannot overflow, then held inside [min, max].
int ClampedSum(long long a, long long b, int min, int max) {
    // The cast back loses nothing, as both bounds are ints.
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(min), static_cast<long long>(max)));
}

void ChangeStoredCount(engine::ProgressStore& store, std::string_view key, long long change) {
    const auto range = RangeOf(key);
    // With 2 hearts stored, taking 5 gives -3, which is stored as 0; adding 3 to a crew of 5
    // stores 6.
    store.SetInt(key,
                 ClampedSum(store.GetInt(key), change, range ? range->min : std::numeric_limits<int>::min(),
                            range ? range->max : std::numeric_limits<int>::max()));
}

}  // namespace

int SaturatingAdd(int a, int b) {
    return ClampedSum(a, b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void AddToStoredCount(engine::ProgressStore& store, std::string_view key, int amount) {
    ChangeStoredCount(store, key, amount);
}

void TakeFromStoredCount(engine::ProgressStore& store, std::string_view key, int amount) {
    // Widened before the minus sign, because negating the lowest int would overflow an int.
    ChangeStoredCount(store, key, -static_cast<long long>(amount));
}

bool ClampStoredCounts(engine::ProgressStore& store, engine::Log& log) {
    bool changed = false;
    for (const auto& range : kRanges) {
        // An absent key stays absent, so the check creates no entries.
        if (!store.HasKey(range.key)) continue;
        const int stored = store.GetInt(range.key);
        const int clamped = std::clamp(stored, range.min, range.max);
        if (clamped == stored) continue;
        store.SetInt(range.key, clamped);
        // A range without an upper bound prints nothing after the dots: hints of -3 are reported
        // as outside "0..".
        log.Error("Progress key \"" + std::string(range.key) + "\" held " + std::to_string(stored) +
                  ", outside " + std::to_string(range.min) + ".." +
                  (range.max == kNoUpperBound ? std::string() : std::to_string(range.max)) + "; it is now " +
                  std::to_string(clamped) + ".");
        changed = true;
    }
    return changed;
}

}  // namespace bay
