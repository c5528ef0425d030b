#include "devtools/dev_tools.h"

#include <cstdio>
#include <system_error>

#include "core/app_settings.h"
#include "core/keys.h"
#include "core/screens.h"
#include "platform/application.h"

namespace bay {

namespace {

constexpr const char* kScreenshotPrefix = "Assets/Screenshots/Sreenshot";
constexpr const char* kSceneSeparator = "__SceneID";
constexpr const char* kPictureExtension = ".png";
// Coins a player has on reaching a level: 60 for each level behind.
constexpr int kCoinsPerLevel = 60;
constexpr int kLevelsPerStep = 10;

}  // namespace

void DeveloperToolsGate::Awake() {
    if (tools && App().State<AppSettings>().developerMode) tools->SetActive(true);
}

void MakeScreenshotByMouseClick::Awake() { mainCamera = App().GetServices().capture.get(); }

std::string MakeScreenshotByMouseClick::NextFileName() const {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", counter);
    engine::Vec2 size = mainCamera ? engine::Vec2{static_cast<float>(mainCamera->WidthPixels()),
                                                  static_cast<float>(mainCamera->HeightPixels())}
                                   : App().ScreenPixelSize();
    return std::string(kScreenshotPrefix) + number + "_" + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y)) + kSceneSeparator + App().ActiveScreenName() +
           kPictureExtension;
}

void MakeScreenshotByMouseClick::Update() {
    if (!App().GetInput().GetMouseButtonDown(engine::MouseButton::right)) return;
    namespace fs = std::filesystem;
    fs::path file = fs::current_path() / NextFileName();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        App().GetLog().Error("Cannot create the screenshot folder " + file.parent_path().string() + ": " +
                             ec.message());
    else
        App().CaptureScreen(file);
    ++counter;
}

void ResetLevelAdminBttn::Press() {
    auto& store = App().GetStore();
    store.DeleteAll();
    int step = static_cast<int>(setLevel);
    if (step >= static_cast<int>(Level::ten) && step <= static_cast<int>(Level::sixty)) {
        int level = step * kLevelsPerStep;
        store.SetInt(keys::kLevel, level);
        store.SetInt(keys::kCoins, kCoinsPerLevel * (level - 1));
    }
    store.Save();
    // The screen shown still holds what it read before the wipe (a level in play, a market or a
    // panel open); a fail or a purchase there would write counts below zero on top of the fresh
    // store. The menu is built again from the new values.
    App().LoadScreen(kMenuScreen);
}

void RestartAdminBttn::Press() { App().LoadScreen(kMenuScreen); }

}  // namespace bay
