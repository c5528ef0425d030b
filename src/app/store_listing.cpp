/*
 * Turns progress store values into text, for comparing a bare value or for showing a "key = value"
 * line. Both single-key lookups and the full listing share one formatter, so a number reads the
 * same in each.
 */
#include "app/store_listing.h"

#include <cstdio>

#include "core/keys.h"
#include "platform/quoted.h"

namespace bay {

namespace {

std::string Number(float v) {
    char buffer[32];
    // Six significant digits: 0.1f gives "0.1", while 1234567 gives "1.23457e+06", so large floats
    // lose digits here.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string ValueText(const engine::StoreValue& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return Number(*f);
    // Reached only when the value is neither int nor float; std::get throws if it is not text
    // either.
    return std::get<std::string>(value);
}

}  // namespace

bool IsKnownKey(std::string_view key) {
    for (auto known : keys::kAllKeys)
        if (known == key) return true;
    return false;
}

std::optional<std::string> StoreValueText(const engine::ProgressStore& store, std::string_view key) {
    auto it = store.Values().find(key);
    if (it == store.Values().end()) return std::nullopt;
    return ValueText(it->second);
}

namespace {

std::string Line(const std::string& key, const engine::StoreValue& value) {
    bool isText = std::holds_alternative<std::string>(value);
    // Quoting keeps the text "60" distinguishable from the number 60.
    return key + " = " + (isText ? engine::Quoted(ValueText(value)) : ValueText(value));
}

}  // namespace

std::optional<std::string> StoreLine(const engine::ProgressStore& store, std::string_view key) {
    auto it = store.Values().find(key);
    if (it == store.Values().end()) return std::nullopt;
    return Line(it->first, it->second);
}

std::vector<std::string> ListStore(const engine::ProgressStore& store) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : store.Values()) lines.push_back(Line(key, value));
    return lines;
}

}  // namespace bay
