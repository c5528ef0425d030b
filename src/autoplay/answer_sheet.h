#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bay::autoplay {

// What a level's template tells a player who knows the answer: the level's kind and, by element
// path below the level's root ("Difference 1/Left Spot"), its buttons.
struct AnswerSheet {
    std::string kind;  // as the template writes it: "differences", "mathematical", "puzzle", "memoCard"
    // One entry per correct answer: the buttons that give it (a difference has one in each picture).
    std::vector<std::vector<std::string>> answers;
    std::vector<std::string> wrongButtons;
    std::vector<std::string> cards;
};

// Reads the sheet from a level template file; empty with `error` set ("file:line: why") when the
// file cannot be read or holds no level.
std::optional<AnswerSheet> ReadAnswerSheet(const std::filesystem::path& file, std::string& error);

}  // namespace bay::autoplay
