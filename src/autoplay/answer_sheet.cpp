/*
 * Loads a level template as XML and walks its nested elements once, recording the path of each one
 * that carries an answer, wrong-option or card component. Correct buttons are grouped by the
 * element that encloses them, so buttons side by side under one parent count as one answer.
 */
#include "autoplay/answer_sheet.h"

#include <map>
#include <pugixml.hpp>

namespace bay::autoplay {

namespace {

// Component tags of the template that a player reads as "the answer", "a wrong option", "a card".
constexpr const char* kElementTag = "element";
constexpr const char* kLevelTag = "LevelController";
constexpr const char* kCorrectTag = "CorrectBttn";
constexpr const char* kWrongTag = "WrongBttn";
constexpr const char* kCardTag = "Card";

struct Walk {
    AnswerSheet sheet;
    std::map<std::string, std::size_t> answerOfParent;  // the picture a correct button belongs to

    void Visit(const pugi::xml_node& element, const std::string& path, const std::string& parent) {
        for (const auto& child : element.children()) {
            const std::string tag = child.name();
            if (tag == kElementTag) {
                std::string name = child.attribute("name").as_string();
                // The root's own name never enters a path, since the walk starts with an empty
                // one; the current path becomes the child's parent.
                Visit(child, path.empty() ? name : path + "/" + name, path);
            } else if (tag == kCorrectTag) {
                // "Difference 1/Left Spot" opens an entry under "Difference 1"; "Difference
                // 1/Right Spot" then finds that index and joins the same answer.
                auto [it, added] = answerOfParent.try_emplace(parent, sheet.answers.size());
                if (added) sheet.answers.emplace_back();
                sheet.answers[it->second].push_back(path);
            } else if (tag == kWrongTag) {
                sheet.wrongButtons.push_back(path);
            } else if (tag == kCardTag) {
                sheet.cards.push_back(path);
            }
        }
    }
};

}  // namespace

std::optional<AnswerSheet> ReadAnswerSheet(const std::filesystem::path& file, std::string& error) {
    pugi::xml_document doc;
    auto parsed = doc.load_file(file.c_str());
    if (!parsed) {
        error = file.string() + ": " + parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child(kElementTag);
    pugi::xml_node level = root.child(kLevelTag);
    // pugixml returns an empty node when asked for a child of an empty node, so one test covers
    // both lookups.
    if (!root || !level) {
        error = file.string() + ": no level root with a " + kLevelTag;
        return std::nullopt;
    }
    Walk walk;
    walk.sheet.kind = level.attribute("levelType").as_string();
    walk.Visit(root, "", "");
    // A member of a local is not moved implicitly on return; without the move the lists would be
    // copied.
    return std::move(walk.sheet);
}

}  // namespace bay::autoplay
