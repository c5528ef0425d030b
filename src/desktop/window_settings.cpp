#include "desktop/window_settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// A settings file is a few lines; anything bigger is not one of ours.
constexpr std::uintmax_t kLargestFile = 4096;
// Window coordinates beyond this are not from any desktop.
constexpr int kFarthest = 100000;
constexpr int kSmallest = 100;
// The largest window SDL makes: a saved size past it would stop every start.
constexpr int kLargest = 16384;

struct Field {
    int WindowPlacement::*member;
    int lowest;
    int highest;
};

const std::map<std::string, Field, std::less<>>& Fields() {
    static const std::map<std::string, Field, std::less<>> kFields{
        {"window-x", {&WindowPlacement::x, -kFarthest, kFarthest}},
        {"window-y", {&WindowPlacement::y, -kFarthest, kFarthest}},
        {"window-width", {&WindowPlacement::width, kSmallest, kLargest}},
        {"window-height", {&WindowPlacement::height, kSmallest, kLargest}},
    };
    return kFields;
}
constexpr std::string_view kFullscreen = "fullscreen";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<int> Integer(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const fs::path& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    const std::string name = file.string();
    auto size = fs::file_size(file, ec);
    if (ec || size > kLargestFile) {
        problem = name + ": not a settings file of the game (" +
                  (ec ? ec.message() : "larger than " + std::to_string(kLargestFile) + " bytes") +
                  "); it is ignored";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = name + ": cannot be read; it is ignored";
        return std::nullopt;
    }
    WindowPlacement placement;
    std::set<std::string_view> seen;  // the fields given, each once
    std::string text;
    int line = 0;
    auto damaged = [&](const std::string& why) {
        problem = name + ":" + std::to_string(line) + ": " + why + "; the settings file is ignored";
        return std::nullopt;
    };
    while (std::getline(in, text)) {
        ++line;
        std::string_view rest = Trim(text);
        if (rest.empty() || rest.front() == '#') continue;
        auto equals = rest.find('=');
        if (equals == std::string_view::npos) return damaged("expected NAME = NUMBER");
        std::string_view key = Trim(rest.substr(0, equals));
        std::string_view value = Trim(rest.substr(equals + 1));
        auto number = Integer(value);
        if (!number) return damaged(std::string(1, '\'').append(value).append("' is not a whole number"));
        if (key == kFullscreen) {
            if (*number != 0 && *number != 1) return damaged("fullscreen is 0 or 1");
            placement.fullscreen = *number == 1;
            continue;
        }
        auto field = Fields().find(key);
        if (field == Fields().end()) return damaged("unknown setting '" + std::string(key) + "'");
        if (*number < field->second.lowest || *number > field->second.highest)
            return damaged(std::string(key) + " " + std::to_string(*number) + " is out of range " +
                           std::to_string(field->second.lowest) + " to " +
                           std::to_string(field->second.highest));
        if (!seen.insert(field->first).second) return damaged(std::string(key) + " is given twice");
        placement.*(field->second.member) = *number;
    }
    if (seen.size() != Fields().size()) {
        line = 0;
        problem = name + ": the window's place and size are incomplete; the settings file is ignored";
        return std::nullopt;
    }
    return placement;
}

bool SaveWindowPlacement(const fs::path& file, const WindowPlacement& placement, std::string& problem) {
    problem.clear();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        problem = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ostringstream text;
    text << "# Doubloon Bay: the window as it was left. Removing this file is harmless.\n";
    for (const auto& [key, field] : Fields()) text << key << " = " << placement.*(field.member) << "\n";
    text << kFullscreen << " = " << (placement.fullscreen ? 1 : 0) << "\n";
    fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            problem = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = "cannot replace " + file.string() + ": " + std::strerror(errno);
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace desktop
