#include "ads/ads_components.h"

#include "ads/ads_controller.h"
#include "platform/registry.h"

namespace bay {

void RegisterAdsComponents(engine::ComponentRegistry& r) {
    using Type = AdsController::Type;
    r.Enum<Type>("AdsController.Type", {{"level", Type::level},
                                        {"hint", Type::hint},
                                        {"fixShip", Type::fixShip},
                                        {"raid", Type::raid},
                                        {"heart", Type::heart},
                                        {"donation", Type::donation}});
    r.Add<AdsController>("AdsController")
        .Field("myPlacementId", &AdsController::myPlacementId)
        .Field("rewardType", &AdsController::rewardType)
        .Handler("ShowRewardedVideo", &AdsController::ShowRewardedVideo);
}

}  // namespace bay
