/*
 * Keeps the window's place and the renderer choice in a small text file of NAME = VALUE lines.
 * Loading is all or nothing: the first bad line drops everything read so far and gives default
 * settings, with the reason in `problem`. Saving writes what loading accepts, and the Fields table
 * serves both, so names and members cannot drift apart. A save goes to a temporary file first and
 * then takes the old file's name, so a failed write leaves the old settings in place.
 */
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

// The member pointer lets one table drive both reading and writing of the int members; both bounds
// are themselves allowed.
struct Field {
    int WindowPlacement::*member;
    int lowest;
    int highest;
};

// The transparent std::less<> lets find() take a string_view without building a string. The map
// sorts by name, so a saved file lists window-height first and window-y last.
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
constexpr std::string_view kRenderer = "renderer";

// The result is a view into the caller's text and lives no longer than that. Dropping '\r' lets
// files with CRLF line ends load, since the file is read in binary mode.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be the number: for "12px" from_chars stops at 'p', short of the end, and the
// result is empty. Empty text, a leading '+' and a value too big for int are refused too.
std::optional<int> Integer(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

WindowSettings LoadWindowSettings(const fs::path& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    // No file is the normal state before the first save, so `problem` stays empty.
    if (!fs::exists(file, ec)) return {};
    const std::string name = file.string();
    auto size = fs::file_size(file, ec);
    if (ec || size > kLargestFile) {
        problem = name + ": not a settings file of the game (" +
                  (ec ? ec.message() : "larger than " + std::to_string(kLargestFile) + " bytes") +
                  "); it is ignored";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = name + ": cannot be read; it is ignored";
        return {};
    }
    WindowSettings settings;
    WindowPlacement placement;
    std::set<std::string_view> seen;  // the fields given, each once
    bool sawFullscreen = false;
    std::string text;
    int line = 0;
    // Returns fresh defaults, not `settings`, so a renderer line already accepted is dropped along
    // with the rest.
    auto damaged = [&](const std::string& why) {
        problem = name + ":" + std::to_string(line) + ": " + why + "; the settings file is ignored";
        return WindowSettings{};
    };
    while (std::getline(in, text)) {
        ++line;
        std::string_view rest = Trim(text);
        if (rest.empty() || rest.front() == '#') continue;
        auto equals = rest.find('=');
        if (equals == std::string_view::npos) return damaged("expected NAME = VALUE");
        std::string_view key = Trim(rest.substr(0, equals));
        std::string_view value = Trim(rest.substr(equals + 1));
        // Has to come before the number check, because its value is a word.
        if (key == kRenderer) {
            auto renderer = ParseRendererSetting(value);
            if (!renderer)
                return damaged("renderer is gl, software or auto, not '" + std::string(value) + "'");
            settings.renderer = *renderer;
            continue;
        }
        auto number = Integer(value);
        if (!number) return damaged(std::string(1, '\'').append(value).append("' is not a whole number"));
        if (key == kFullscreen) {
            if (*number != 0 && *number != 1) return damaged("fullscreen is 0 or 1");
            placement.fullscreen = *number == 1;
            sawFullscreen = true;
            continue;
        }
        auto field = Fields().find(key);
        if (field == Fields().end()) return damaged("unknown setting '" + std::string(key) + "'");
        if (*number < field->second.lowest || *number > field->second.highest)
            return damaged(std::string(key) + " " + std::to_string(*number) + " is out of range " +
                           std::to_string(field->second.lowest) + " to " +
                           std::to_string(field->second.highest));
        // Stores the map's own key, not `key`: that one points into `text`, which the next getline
        // overwrites.
        if (!seen.insert(field->first).second) return damaged(std::string(key) + " is given twice");
        placement.*(field->second.member) = *number;
    }
    // A file that names the renderer alone is whole; one with part of the window's place is not.
    if ((!seen.empty() || sawFullscreen) && seen.size() != Fields().size()) {
        // A lone "fullscreen = 1" ends here too, as 0 of the 4 fields were seen. All four without
        // a fullscreen line pass, and fullscreen keeps its default.
        problem = name + ": the window's place and size are incomplete; the settings file is ignored";
        return {};
    }
    if (!seen.empty()) settings.placement = placement;
    return settings;
}

bool SaveWindowSettings(const fs::path& file, const WindowSettings& settings, std::string& problem) {
    problem.clear();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        problem = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ostringstream text;
    text << "# Doubloon Bay: the window as it was left. Removing this file is harmless.\n";
    if (const auto& placement = settings.placement) {
        for (const auto& [key, field] : Fields())
            text << key << " = " << (*placement).*(field.member) << "\n";
        text << kFullscreen << " = " << (placement->fullscreen ? 1 : 0) << "\n";
    }
    text << "# What draws the window: gl, software, or auto (software when the GL driver is one).\n";
    text << kRenderer << " = " << RendererSettingName(settings.renderer) << "\n";
    // Next to the real file, so that the rename stays within one file system.
    fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Pushes buffered text out now, so that a full disk shows in the stream's state before the
        // check.
        out.flush();
        if (!out) {
            problem = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    // By now the inner block has closed the stream. The message takes errno before the temporary
    // is removed, as that call may change it.
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = "cannot replace " + file.string() + ": " + std::strerror(errno);
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace desktop
