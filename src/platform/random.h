#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

// Random integers from [min, maxExclusive), the game's only source of chance.
class Random {
public:
    virtual ~Random() = default;
    virtual int Range(int min, int maxExclusive) = 0;
};

// A seeded Mersenne twister; the seed comes from the command line or from the system.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    int Range(int min, int maxExclusive) override;

private:
    std::mt19937_64 engine_;
};

// For tests: hands out queued values first (each must lie in the asked range, else it is clamped
// into it), then falls back to a fixed-seed generator. `draws` counts every call.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : fallback_(seed) {}
    void Queue(int value) { queued_.push_back(value); }
    int Range(int min, int maxExclusive) override;
    int draws = 0;

private:
    std::deque<int> queued_;
    SeededRandom fallback_;
};

}  // namespace engine
