#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/element.h"

namespace bay {

class GameManager;

// The level definition on the root of every level template: the level's kind, from which the
// answers that win it and its worth follow, and the hints it gives.
class LevelController final : public engine::Component {
public:
    enum class Type { differences = 0, mathematical = 1, puzzle = 2, memoCard = 3 };
    // The kinds as level files and the `puzzle` name spell them.
    static constexpr std::array<std::pair<std::string_view, Type>, 4> kTypeNames{{
        {"differences", Type::differences},
        {"mathematical", Type::mathematical},
        {"puzzle", Type::puzzle},
        {"memoCard", Type::memoCard},
    }};
    static std::string_view TypeName(Type type);

    void Awake() override;
    // Gives one hint and spends one stored hint, or does nothing when no hint can be given.
    void ShowHint();

    int LevelCost() const { return levelCost; }
    void SetLevelCost(int value) { levelCost = value; }
    int Answers() const { return answers; }
    void SetAnswers(int value) { answers = value; }
    const std::string& Puzzle() const { return puzzle; }
    void SetPuzzle(std::string value) { puzzle = std::move(value); }

    Type levelType = Type::differences;
    std::vector<engine::Element*> hints;
    int levelCost = 0;
    int answers = 0;
    std::string puzzle;
    engine::AudioSource* hintSound = nullptr;
    GameManager* game = nullptr;

private:
    void ShowDifferenceHint();
    void ShowOptionHint();
    void SpendHint();
};

// Marks whether the answer under it has been found; sits on the parent of every correct-answer
// button.
class State final : public engine::Component {
public:
    bool Solved() const { return solved; }
    void SetSolved(bool value) { solved = value; }

    bool solved = false;
};

}  // namespace bay
