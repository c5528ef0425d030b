#include "platform/services.h"

#include <algorithm>

namespace engine {

void ScriptedVideoService::Initialize(const std::string& gameId, bool testMode) {
    initializedWith = gameId + (testMode ? " (test)" : "");
}

bool ScriptedVideoService::IsReady(const std::string&) const { return supported && ready; }

void ScriptedVideoService::AddListener(RewardedVideoListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void ScriptedVideoService::RemoveListener(RewardedVideoListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ScriptedVideoService::Show(const std::string& placement) {
    ++shows;
    notices_.push_back({Notice::startedNotice, placement, VideoResult::failed});
    notices_.push_back({Notice::finishedNotice, placement, nextResult});
}

void ScriptedVideoService::AnnounceReady(const std::string& placement) {
    notices_.push_back({Notice::readyNotice, placement, VideoResult::failed});
}

void ScriptedVideoService::DeliverNotices() {
    while (!notices_.empty()) {
        Notice n = notices_.front();
        notices_.pop_front();
        // A listener may remove itself while hearing a notice: walk a copy.
        auto listeners = listeners_;
        for (auto* l : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
            switch (n.kind) {
                case Notice::readyNotice:
                    l->OnVideoReady(n.placement);
                    break;
                case Notice::startedNotice:
                    l->OnVideoStarted(n.placement);
                    break;
                case Notice::finishedNotice:
                    l->OnVideoFinished(n.placement, n.result);
                    break;
            }
        }
    }
}

}  // namespace engine
