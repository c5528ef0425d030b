#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/audio.h"
#include "platform/element.h"

namespace bay {

class GameManager;
class LevelController;

// A correct answer: its sound, one of eleven animation styles on its picture, a particle burst;
// it marks its picture solved and counts once with the game screen controller.
class CorrectBttn final : public engine::Component {
public:
    enum class Anim {
        appearance = 0,
        dissolution = 1,
        flipZ = 2,
        moveXY = 3,
        resize = 4,
        rotationXY = 5,
        rotationY = 6,
        rotationX = 7,
        xPosMin30 = 8,
        replace = 9,
        no = 10,
    };
    static constexpr std::array<std::pair<std::string_view, Anim>, 11> kAnimNames{{
        {"appearance", Anim::appearance},
        {"dissolution", Anim::dissolution},
        {"flipZ", Anim::flipZ},
        {"moveXY", Anim::moveXY},
        {"resize", Anim::resize},
        {"rotationXY", Anim::rotationXY},
        {"rotationY", Anim::rotationY},
        {"rotationX", Anim::rotationX},
        {"xPosMin30", Anim::xPosMin30},
        {"replace", Anim::replace},
        {"no", Anim::no},
    }};

    void Awake() override;
    void Press();

    engine::Element* image = nullptr;
    engine::AudioSource* correctSound = nullptr;
    Anim currentAnim = Anim::appearance;
    engine::Element* extraBttn = nullptr;
    engine::ParticleEffect* effect = nullptr;
    GameManager* game = nullptr;

private:
    void PlayAnimation();
};

// A wrong answer: the wrong sound and a lost star; on option levels the pressed option shows its
// wrong mark and its button goes. A differences level keeps its one wrong-answer area.
class WrongBttn final : public engine::Component {
public:
    void Awake() override;
    void Press();

    GameManager* game = nullptr;
    LevelController* level = nullptr;
    engine::AudioSource* wrongSound = nullptr;
    engine::Element* image = nullptr;
};

// Clip names of the answer feedback.
inline constexpr std::string_view kAppearanceClip = "Appearance";
inline constexpr std::string_view kDissolutionClip = "Dissolution";

}  // namespace bay
