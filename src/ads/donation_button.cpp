/*
 * Shows a rewarded video for a press and, when it was watched to the end, fires onWatched instead
 * of paying anything itself. Start registers with the video service and hooks the click, ShowVideo
 * raises awaitingVideo_, and the service's callbacks act on the music and the reward only while
 * that flag is up. OnDestroy takes the registration back.
 */
#include "ads/donation_button.h"

#include "core/sound_channels.h"
#include "core/sound_tags.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace bay {

void DonationButton::Awake() {
    music_ = App().FindObjectOfType<Music>();
    clickSound_ = App().FindSound(tags::kClick);
    button_ = GetElement().GetComponent<engine::Button>();
}

void DonationButton::Start() {
    engine::RewardedVideoService* video = App().GetVideo();
    // Without the service the button stays as designed and does nothing.
    if (!video || !video->IsSupported()) return;
    if (button_) {
        button_->interactable = video->IsReady(placementId);
        button_->onClick.Add([this] { ShowVideo(); });
    }
    video->AddListener(this);
    listening_ = true;
}

void DonationButton::OnDestroy() {
    if (!listening_) return;
    if (auto* video = App().GetVideo()) video->RemoveListener(this);
    listening_ = false;
}

void DonationButton::ShowVideo() {
    engine::PlaySound(clickSound_);
    auto* video = App().GetVideo();
    if (!video) return;
    awaitingVideo_ = true;
    video->Show(placementId);
}

void DonationButton::OnVideoReady(const std::string& placement) {
    if (placement == placementId && button_) button_->interactable = true;
}

void DonationButton::OnVideoError(const std::string&) {}

void DonationButton::OnVideoStarted(const std::string&) {
    if (awaitingVideo_ && music_) music_->Pause();
}

void DonationButton::OnVideoFinished(const std::string&, engine::VideoResult result) {
    if (!awaitingVideo_) return;  // another button's video
    // Lowered first, so one press can lead to one onWatched at most, whatever the result was.
    awaitingVideo_ = false;
    if (music_) music_->Play();
    if (result != engine::VideoResult::finished) return;
    // Switched off before the event fires, because a bound handler may close the letter this
    // button belongs to.
    if (button_) button_->interactable = false;
    onWatched.Invoke();
}

}  // namespace bay
