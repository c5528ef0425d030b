/*
 * Queues rewarded-video notices and hands them out later, so Show calls no listener itself. The
 * scripted service puts notices on its board, and DeliverNotices drains them in order. Listeners
 * are held as bare pointers, so each must be removed before it is destroyed.
 */
#include "platform/services.h"

#include <algorithm>

namespace engine {

void VideoNoticeBoard::AddListener(RewardedVideoListener* listener) {
    // A second entry would make the listener hear each notice twice.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void VideoNoticeBoard::RemoveListener(RewardedVideoListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void VideoNoticeBoard::Deliver() {
    while (!notices_.empty()) {
        // Copied and popped before the calls, so a notice queued by a listener meanwhile is still
        // delivered by this loop.
        Notice n = notices_.front();
        notices_.pop_front();
        // A listener may remove itself while hearing a notice: walk a copy, skip the gone.
        auto listeners = listeners_;
        // A listener added during a notice first hears the next one.
        for (auto* l : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
            switch (n.kind) {
                case Notice::ready:
                    l->OnVideoReady(n.placement);
                    break;
                case Notice::started:
                    l->OnVideoStarted(n.placement);
                    break;
                case Notice::finished:
                    l->OnVideoFinished(n.placement, n.result);
                    break;
            }
        }
    }
}

void ScriptedVideoService::Initialize(const std::string& gameId, bool testMode) {
    initializedWith = gameId + (testMode ? " (test)" : "");
}

bool ScriptedVideoService::IsReady(const std::string&) const { return supported && ready; }

void ScriptedVideoService::AddListener(RewardedVideoListener* listener) { board_.AddListener(listener); }

void ScriptedVideoService::RemoveListener(RewardedVideoListener* listener) {
    board_.RemoveListener(listener);
}

void ScriptedVideoService::Show(const std::string& placement) {
    ++shows;
    board_.QueueStarted(placement);
    // The result is copied now; changing nextResult before delivery affects only later shows.
    board_.QueueFinished(placement, nextResult);
}

void ScriptedVideoService::AnnounceReady(const std::string& placement) { board_.QueueReady(placement); }

void ScriptedVideoService::DeliverNotices() { board_.Deliver(); }

}  // namespace engine
