/*
 * Makes the ad buttons known to the component registry, so that screen data can create them by
 * name, fill their fields and bind events to their handlers. The strings here are the names that
 * data has to use.
 */
#include "ads/ads_components.h"

#include "ads/ads_controller.h"
#include "ads/donation_button.h"
#include "platform/registry.h"

namespace bay {

void RegisterAdsComponents(engine::ComponentRegistry& r) {
    using Type = AdsController::Type;
    r.Enum<Type>("AdsController.Type", {{"level", Type::level},
                                        {"hint", Type::hint},
                                        {"fixShip", Type::fixShip},
                                        {"raid", Type::raid},
                                        {"heart", Type::heart}});
    // DonationReward is listed as a handler because no reward type reaches it: it runs only when
    // something is bound to it, such as the onWatched event registered below.
    r.Add<AdsController>("AdsController")
        .Field("myPlacementId", &AdsController::myPlacementId)
        .Field("rewardType", &AdsController::rewardType)
        .Handler("ShowRewardedVideo", &AdsController::ShowRewardedVideo)
        .Handler("DonationReward", &AdsController::DonationReward);
    r.Add<DonationButton>("DonationButton")
        .Field("placementId", &DonationButton::placementId)
        .Field("onWatched", &DonationButton::onWatched)
        .Handler("ShowVideo", &DonationButton::ShowVideo);
}

}  // namespace bay
