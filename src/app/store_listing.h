#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace bay {

// The value of a progress key as the headless runner prints and compares it: numbers in
// decimal, texts as they are. Empty when absent.
std::optional<std::string> StoreValueText(const engine::ProgressStore& store, std::string_view key);

// One of the game's own keys (whether the store holds it or not).
bool IsKnownKey(std::string_view key);

// One key as the listing shows it, or empty when the store lacks it.
std::optional<std::string> StoreLine(const engine::ProgressStore& store, std::string_view key);

// "Coins = 60" lines for every key the store holds, alphabetically; texts in quotes.
std::vector<std::string> ListStore(const engine::ProgressStore& store);

}  // namespace bay
