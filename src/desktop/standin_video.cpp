/*
 * Plays a rewarded video as a full-screen card with a timed countdown. Show builds the card on the
 * topmost active canvas and attaches a player component, which runs the countdown and reports one
 * result back through VideoEnded. The service's player pointer marks a video as running, so a
 * second Show is ignored until it is cleared. Notices to listeners are queued on a board and go
 * out when DeliverNotices is called, not from inside Show or the player.
 */
#include "desktop/standin_video.h"

#include <algorithm>
#include <memory>

#include "platform/application.h"
#include "platform/ui.h"

namespace desktop {

namespace {

constexpr const char* kCardName = "Video Stand-in";
constexpr const char* kCountdownPrefix = "Reward in ";
constexpr const char* kSkipCaption = "Skip";
constexpr const char* kTitle = "Doubloon Bay\nA message from the harbour";

engine::Color Rgba(int r, int g, int b, int a = 255) {
    // The float divisors keep the division from truncating to 0 or 1: an alpha of 60 becomes about
    // 0.235.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::unique_ptr<engine::Element> NewElement(engine::Application& app, const char* name, engine::RectF rect) {
    auto e = std::make_unique<engine::Element>(app, name);
    e->rect = rect;
    return e;
}

engine::Text& AddLabel(engine::Element& e, std::string text, float size, engine::Color color) {
    auto& t = e.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.size = size;
    t.bold = true;
    t.color = color;
    return t;
}

// The canvas drawn last, so that the card covers everything the player sees and takes every press.
engine::Element* TopCanvas(engine::Application& app) {
    const auto& roots = app.ScreenRoots();
    // Walks the roots backwards because later ones draw over earlier ones; inactive canvases are
    // passed over.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if ((*it)->GetComponent<engine::Canvas>() && (*it)->ActiveSelf()) return it->get();
    return nullptr;
}

}  // namespace

void StandinVideoService::Initialize(const std::string& gameId, bool) { gameId_ = gameId; }

// The placement is ignored: one card serves them all, so a running video makes every placement
// unready.
bool StandinVideoService::IsReady(const std::string&) const { return app_ != nullptr && !Playing(); }

void StandinVideoService::AddListener(engine::RewardedVideoListener* listener) {
    board_.AddListener(listener);
}

void StandinVideoService::RemoveListener(engine::RewardedVideoListener* listener) {
    board_.RemoveListener(listener);
}

void StandinVideoService::Show(const std::string& placement) {
    if (!app_ || Playing()) return;
    engine::Element* canvas = TopCanvas(*app_);
    if (!canvas) {
        // With no canvas there is no card, so the failure is queued here without a started notice,
        // and player_ stays null for the next attempt.
        board_.QueueFinished(placement, engine::VideoResult::failed);
        return;
    }
    const engine::RectF full{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
    auto card = NewElement(*app_, kCardName, full);
    card->AddComponent<engine::Image>().color = Rgba(10, 26, 44);  // takes every press under it

    auto title = NewElement(*app_, "Title", {90.0f, 520.0f, 900.0f, 300.0f});
    AddLabel(*title, kTitle, 64.0f, Rgba(255, 244, 214));
    auto countdown = NewElement(*app_, "Countdown", {90.0f, 860.0f, 900.0f, 160.0f});
    engine::Text& countdownText = AddLabel(*countdown, "", 80.0f, Rgba(242, 194, 48));

    const float barWidth = 800.0f;
    auto track = NewElement(*app_, "Progress", {140.0f, 1060.0f, barWidth, 36.0f});
    auto& trackImage = track->AddComponent<engine::Image>();
    trackImage.color = Rgba(255, 255, 255, 60);
    // Track and bar let presses through to the card behind them, which absorbs them.
    trackImage.raycastTarget = false;
    auto bar = NewElement(*app_, "Bar", {0.0f, 0.0f, 0.0f, 36.0f});
    auto& barImage = bar->AddComponent<engine::Image>();
    barImage.color = Rgba(242, 194, 48);
    barImage.raycastTarget = false;
    // Taken before the move below empties the unique_ptr; the element itself stays at the same
    // address under its new parent.
    engine::Element* barElement = bar.get();
    track->AddChild(std::move(bar));

    auto skip = NewElement(*app_, "Skip Button", {690.0f, 80.0f, 330.0f, 130.0f});
    auto& skipImage = skip->AddComponent<engine::Image>();
    skipImage.color = Rgba(90, 20, 16);
    skipImage.cornerRadius = 24.0f;
    auto& skipButton = skip->AddComponent<engine::Button>();
    auto caption = NewElement(*app_, "Label", {0.0f, 0.0f, 330.0f, 130.0f});
    AddLabel(*caption, kSkipCaption, 56.0f, Rgba(255, 244, 214));
    skip->AddChild(std::move(caption));

    auto& player = card->AddComponent<StandinVideoPlayer>(*this, placement);
    // These fields must be set before the card joins the canvas, since Awake already writes the
    // countdown text.
    player.countdownText = &countdownText;
    player.progressBar = barElement;
    player.progressBarWidth = barWidth;
    skipButton.onClick.Add([&player] { player.Skip(); });

    card->AddChild(std::move(title));
    card->AddChild(std::move(countdown));
    card->AddChild(std::move(track));
    card->AddChild(std::move(skip));
    // Set before the card is attached, so an end reported from then on clears it and no stale
    // pointer is left behind. The started notice is likewise queued ahead of any finished one.
    player_ = &player;
    board_.QueueStarted(placement);
    canvas->AddChild(std::move(card));  // shown now: the player starts its countdown
}

void StandinVideoService::VideoEnded(const std::string& placement, engine::VideoResult result) {
    // Cleared first, so Playing is already false when the notices queued here are delivered.
    player_ = nullptr;
    board_.QueueFinished(placement, result);
    // The next video is at hand at once.
    board_.QueueReady(placement);
}

void StandinVideoService::DeliverNotices() { board_.Deliver(); }

void StandinVideoPlayer::Awake() {
    ShowRemaining(StandinVideoService::kVideoSeconds);
    StartSequence(CountDown());
}

void StandinVideoPlayer::Update() {
    elapsed_ += App().DeltaTime();
    if (!progressBar) return;
    App().RequestFrameWithin(0.0);  // the bar grows every frame
    // Capped at 1 so that a late frame cannot push the bar past its track. After 2 of 5 seconds
    // the fraction is 0.4, and an 800-wide track shows 320. The bar is only a picture of the time:
    // CountDown decides when the video finishes.
    double fraction = std::min(1.0, elapsed_ / StandinVideoService::kVideoSeconds);
    progressBar->rect.w = static_cast<float>(fraction) * progressBarWidth;
}

// End sets ended_ before it destroys the card, so a failure is reported only when something else
// removes it.
void StandinVideoPlayer::OnDestroy() {
    // The screen went away under the card: the video did not end properly.
    if (!ended_) {
        ended_ = true;
        service_.VideoEnded(placement_, engine::VideoResult::failed);
    }
}

void StandinVideoPlayer::Skip() { End(engine::VideoResult::skipped); }

engine::Sequence StandinVideoPlayer::CountDown() {
    // Shows 5, 4, 3, 2, 1 for a second each, so End comes after five waits and 0 is not displayed.
    for (int left = StandinVideoService::kVideoSeconds; left > 0; --left) {
        ShowRemaining(left);
        co_await engine::Wait(1.0);
    }
    End(engine::VideoResult::finished);
}

void StandinVideoPlayer::ShowRemaining(int seconds) {
    if (countdownText) countdownText->text = kCountdownPrefix + std::to_string(seconds);
}

void StandinVideoPlayer::End(engine::VideoResult result) {
    // The first ending wins: a skip and the countdown's finish cannot both report a result.
    if (ended_) return;
    ended_ = true;
    service_.VideoEnded(placement_, result);
    App().Destroy(GetElement());
}

}  // namespace desktop
