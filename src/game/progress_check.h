#pragma once

#include <optional>
#include <string>

#include "platform/store.h"

namespace bay {

// Whether a set of progress keys could have come from this game: only its own keys, each of its
// type, numbers within the ranges the rules give them. What is wrong with the first key that
// fails, or nothing.
std::optional<std::string> CheckProgressValues(const engine::StoreMap& values);

}  // namespace bay
