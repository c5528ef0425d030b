/*
 * Typed reads and writes over one map of variants. A read finds the key, then checks which type it
 * holds, so a missing key and a key of another type both give the default; nothing is converted.
 */
#include "platform/store.h"

namespace engine {

int StoreValues::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return 0;
}

float StoreValues::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return 0.0f;
}

std::string StoreValues::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

void StoreValues::Set(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Assigning replaces the held type too: after 3 and then a string, GetInt gives 0.
        it->second = std::move(value);
    }
}

void StoreValues::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
