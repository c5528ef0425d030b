#include "level/keyboard_play.h"

#include "level/answer_buttons.h"
#include "platform/focus.h"

namespace bay {

namespace {

// The first element at or under `e`, in tree order, with an answer button.
engine::Element* AnswerButtonIn(engine::Element& e) {
    if (e.GetComponent<CorrectBttn>() || e.GetComponent<WrongBttn>()) return &e;
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        if (engine::Element* found = AnswerButtonIn(*e.Child(i))) return found;
    return nullptr;
}

void MarkWrongAreas(engine::Element& e) {
    if (e.GetComponent<WrongBttn>() && !e.GetComponent<engine::CrosshairArea>())
        e.AddComponent<engine::CrosshairArea>();
    for (std::size_t i = 0; i < e.ChildCount(); ++i) MarkWrongAreas(*e.Child(i));
}

}  // namespace

void MarkForKeyboardPlay(engine::Element& level, LevelController::Type type) {
    switch (type) {
        case LevelController::Type::differences:
            // The wrong-answer area covers both pictures and lies under every difference.
            MarkWrongAreas(level);
            break;
        case LevelController::Type::mathematical:
        case LevelController::Type::puzzle: {
            int number = 0;
            for (std::size_t i = 0; i < level.ChildCount(); ++i) {
                engine::Element* button = AnswerButtonIn(*level.Child(i));
                if (button && !button->GetComponent<engine::NumberKey>())
                    button->AddComponent<engine::NumberKey>().number = ++number;
            }
            break;
        }
        case LevelController::Type::memoCard:
            break;  // the cards take the focus ring like any control
    }
}

}  // namespace bay
