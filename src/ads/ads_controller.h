#pragma once

#include <string>
#include <string_view>

#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/services.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace bay {

class Music;

// The video placement every button shows unless its designer names another.
inline constexpr std::string_view kDefaultPlacement = "rewardedVideo";

// A video button: shows a rewarded video when pressed and pays its reward once the video has been
// watched to the end. It lives on the button's own element and listens to the video service from
// its first frame until its screen unloads.
//
// Several buttons can be listening on one screen (the market's hint and heart buttons, the raid's
// repair and double-loot buttons); only the one whose press started the video pays, so a repair
// video never also doubles the loot.
class AdsController final : public engine::Component, public engine::RewardedVideoListener {
public:
    enum class Type { level = 0, hint = 1, fixShip = 2, raid = 3, heart = 4 };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The button's click handler.
    void ShowRewardedVideo();

    void OnVideoReady(const std::string& placement) override;
    void OnVideoError(const std::string& message) override;
    void OnVideoStarted(const std::string& placement) override;
    void OnVideoFinished(const std::string& placement, engine::VideoResult result) override;

    // --- rewards ---
    void LevelReward();
    void SellHint();
    void SellHeart();
    void FixShip();
    void Loot4Raid();
    // The developer letter's thanks: 30 coins, then the letter closes. No reward type leads
    // here; the letter's donation button (`DonationButton`) calls it once its video was watched.
    void DonationReward();

    std::string gameId;
    std::string myPlacementId{kDefaultPlacement};
    engine::Button* myButton = nullptr;
    Music* music = nullptr;
    engine::AudioSource* clickSound = nullptr;
    Type rewardType = Type::level;

private:
    void PayReward();

    bool listening_ = false;
    // Set while a video this button asked for is playing.
    bool awaitingVideo_ = false;
};

}  // namespace bay
