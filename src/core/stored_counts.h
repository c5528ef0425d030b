#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Log;
class ProgressStore;
}  // namespace engine

namespace bay {

// The bounds the game's rules give some counts of the store: ship improvements 0 to 10, crew
// members 0 to 6, hints and hearts never below 0. Coins have none: a repair may leave the
// player in debt, and a stored debt stays as it is.
struct CountRange {
    std::string_view key;
    int min;
    int max;
};
std::optional<CountRange> RangeOf(std::string_view key);

// a + b, held at the int limits instead of overflowing.
int SaturatingAdd(int a, int b);

// Every change of a count goes through these two: the result saturates at the int limits and
// stays inside the key's range where it has one. Not saved.
void AddToStoredCount(engine::ProgressStore& store, std::string_view key, int amount);
void TakeFromStoredCount(engine::ProgressStore& store, std::string_view key, int amount);

// Brings each present count that lies outside its range back to the nearest bound, with a log
// line for each (a store edited by hand, or written by an older game). Not saved; true when
// something changed.
bool ClampStoredCounts(engine::ProgressStore& store, engine::Log& log);

}  // namespace bay
