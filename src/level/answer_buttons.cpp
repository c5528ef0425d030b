#include "level/answer_buttons.h"

#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "level/game_manager.h"
#include "level/level_controller.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace bay {

namespace {

// The clip each animation style plays on the answer's picture.
std::string_view ClipOf(CorrectBttn::Anim anim) {
    using Anim = CorrectBttn::Anim;
    switch (anim) {
        case Anim::appearance:
            return kAppearanceClip;
        case Anim::dissolution:
            return kDissolutionClip;
        case Anim::flipZ:
            return "Flip Z";
        case Anim::moveXY:
            return "Move XY";
        case Anim::resize:
            return "Resize";
        case Anim::rotationXY:
            return "Rotation XY";
        case Anim::rotationY:
            return "Rotation Y";
        case Anim::rotationX:
            return "Rotation X";
        case Anim::xPosMin30:
            return "XPos Min30";
        case Anim::replace:
            return kDissolutionClip;
        case Anim::no:
            return {};
    }
    return {};
}

// The wrong mark of a pressed option, by the option's position among its siblings' children.
constexpr std::size_t kMathematicalWrongMark = 2;
constexpr std::size_t kPuzzleWrongMark = 1;

// A found answer stops answering but still takes the press: a button made to ignore presses
// would let a second tap through to the wrong-answer area beneath it, and a found difference
// would cost a star.
void StopAnswering(engine::Element* button) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>())
        b->interactable = false;
    else
        SetTakesPresses(button, false);
}

}  // namespace

void CorrectBttn::Awake() {
    game = App().FindObjectOfType<GameManager>();
    image = GetElement().Parent();
    correctSound = App().FindSound(tags::kCorrect);
    engine::Element* first = GetElement().Child(0);
    effect = first ? first->GetComponent<engine::ParticleEffect>() : nullptr;
}

void CorrectBttn::Press() {
    engine::PlaySound(correctSound);
    StopAnswering(&GetElement());
    StopAnswering(extraBttn);
    PlayAnimation();
    if (effect) {
        effect->GetElement().SetActive(true);
        effect->Play();
    }
    if (State* state = image ? image->GetComponent<State>() : nullptr) state->SetSolved(true);
    if (game) {
        ++game->correctAns;
        game->CheckLevelProgress();
    }
}

void CorrectBttn::PlayAnimation() {
    if (currentAnim == Anim::no || !image) return;
    engine::PlayClip(image, ClipOf(currentAnim));
    if (currentAnim == Anim::replace) {
        // The picture gives way to the one lying under it.
        engine::Element* holder = image->Parent();
        engine::Element* replacement = holder ? holder->Child(0) : nullptr;
        if (replacement) engine::PlayClip(replacement, kAppearanceClip);
    }
}

void WrongBttn::Awake() {
    // The game screen makes wrong answers ignore presses through this group.
    if (!GetElement().GetComponent<engine::InputBlockingGroup>())
        GetElement().AddComponent<engine::InputBlockingGroup>();
    game = App().FindObjectOfType<GameManager>();
    wrongSound = App().FindSound(tags::kWrong);
    level = App().FindObjectOfType<LevelController>();
}

void WrongBttn::Press() {
    engine::PlaySound(wrongSound);
    if (game) game->WrongAnswer();
    if (!level) return;
    engine::Element* option = GetElement().Parent();
    std::size_t mark = 0;
    if (level->Puzzle() == LevelController::TypeName(LevelController::Type::mathematical))
        mark = kMathematicalWrongMark;
    else if (level->Puzzle() == LevelController::TypeName(LevelController::Type::puzzle))
        mark = kPuzzleWrongMark;
    else
        return;  // a differences level keeps its wrong-answer area, which counts every press
    image = option ? option->Child(mark) : nullptr;
    if (image) {
        image->SetActive(true);
        engine::PlayClip(image, kAppearanceClip);
    }
    GetElement().SetActive(false);
}

}  // namespace bay
