#pragma once

#include <string>

#include "ads/ads_controller.h"
#include "platform/event.h"
#include "platform/services.h"

namespace bay {

// The developer letter's donation button: it shows a rewarded video when pressed and, once that
// video has been watched to the end, calls what the letter's designer bound to `onWatched`
// (`AdsController.DonationReward`: 30 coins, then the letter closes). Nothing is paid for a press
// alone, so the letter's coins cannot be farmed; a skipped or failed video pays nothing.
// Like a video button it follows the service's readiness, and goes dead once it has paid.
class DonationButton final : public engine::Component, public engine::RewardedVideoListener {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The button's click handler.
    void ShowVideo();

    void OnVideoReady(const std::string& placement) override;
    void OnVideoError(const std::string& message) override;
    void OnVideoStarted(const std::string& placement) override;
    void OnVideoFinished(const std::string& placement, engine::VideoResult result) override;

    std::string placementId{kDefaultPlacement};
    engine::Event<> onWatched;  // bound by the screen designer

private:
    engine::Button* button_ = nullptr;
    Music* music_ = nullptr;
    engine::AudioSource* clickSound_ = nullptr;
    bool listening_ = false;
    bool awaitingVideo_ = false;
};

}  // namespace bay
