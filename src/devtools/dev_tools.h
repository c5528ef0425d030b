#pragma once

#include <filesystem>
#include <string>

#include "platform/element.h"

namespace engine {
class ScreenCapture;
}

namespace bay {

// Shows the developer tools panel of its screen when the game runs in developer mode; players
// never see it. It sits on an element that is always shown, since the panel itself starts hidden.
class DeveloperToolsGate final : public engine::Component {
public:
    void Awake() override;

    engine::Element* tools = nullptr;
};

// Saves a picture of the screen on each right click, numbered from 01 for every load of its screen.
// The file goes to Assets/Screenshots under the folder the game was started from; the folder is
// created when missing.
class MakeScreenshotByMouseClick final : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The name of the next picture, relative to the starting folder.
    std::string NextFileName() const;

    // The view the player sees: the engine has no cameras, so it is the screen capture itself.
    engine::ScreenCapture* mainCamera = nullptr;
    int counter = 1;
};

// Wipes the progress store and, for a chosen level, starts the player there with the coins a
// player would have earned on the way.
class ResetLevelAdminBttn final : public engine::Component {
public:
    enum class Level { zero = 0, ten = 1, twenty = 2, thirty = 3, forty = 4, fifty = 5, sixty = 6 };

    void Press();

    Level setLevel = Level::zero;
};

// Reloads the menu screen at once.
class RestartAdminBttn final : public engine::Component {
public:
    void Press();
};

}  // namespace bay
