#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/services.h"

namespace engine {
class Application;
class Text;
}  // namespace engine

namespace desktop {

class StandinVideoPlayer;

// The desktop build's rewarded-video service. There is no advertising network on the desktop, so
// a "video" is a short full-screen card with a countdown and a skip button, laid over the current
// screen: watched to the end it is finished (the reward is paid), skipped it pays nothing. A new
// video is ready as soon as one ends.
class StandinVideoService final : public engine::RewardedVideoService {
public:
    // How long a video runs, in seconds of game time.
    static constexpr int kVideoSeconds = 5;

    // The application whose screen the videos play over; Show does nothing before this.
    void Bind(engine::Application& app) { app_ = &app; }

    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void AddListener(engine::RewardedVideoListener* listener) override;
    void RemoveListener(engine::RewardedVideoListener* listener) override;
    void Show(const std::string& placement) override;
    void DeliverNotices() override;
    bool HasNotices() const override { return board_.HasNotices(); }

    bool Playing() const { return player_ != nullptr; }
    const std::string& GameId() const { return gameId_; }

    // From the player: the video ended this way and its card is gone.
    void VideoEnded(const std::string& placement, engine::VideoResult result);

private:
    engine::Application* app_ = nullptr;
    std::string gameId_;
    engine::VideoNoticeBoard board_;
    StandinVideoPlayer* player_ = nullptr;
};

// The card of one stand-in video: counts down, fills its bar, and ends finished or skipped.
class StandinVideoPlayer final : public engine::Component {
public:
    StandinVideoPlayer(StandinVideoService& service, std::string placement)
        : service_(service), placement_(std::move(placement)) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The skip button's handler.
    void Skip();

    engine::Text* countdownText = nullptr;
    engine::Element* progressBar = nullptr;
    float progressBarWidth = 0.0f;

private:
    engine::Sequence CountDown();
    void End(engine::VideoResult result);
    void ShowRemaining(int seconds);

    StandinVideoService& service_;
    std::string placement_;
    double elapsed_ = 0.0;
    bool ended_ = false;
};

}  // namespace desktop
