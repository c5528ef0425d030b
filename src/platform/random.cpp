/*
 * Draws integers from a half-open range, from a seeded generator or from queued values.
 */
#include "platform/random.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: (0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(engine_);
}

int ScriptedRandom::Range(int min, int maxExclusive) {
    ++draws;
    if (maxExclusive <= min) return min;
    if (!queued_.empty()) {
        int v = queued_.front();
        queued_.pop_front();
        return std::clamp(v, min, maxExclusive - 1);
    }
    return fallback_.Range(min, maxExclusive);
}

}  // namespace engine
