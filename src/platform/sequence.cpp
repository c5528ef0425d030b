/*
 * Runs coroutines against a game clock that Tick sets. Start resumes a new one up to its first
 * Wait, which stores a wake time in the promise, and later Ticks resume those that are due. Reap
 * destroys finished and cancelled frames once no coroutine is running; after that the outermost
 * Start or Tick rethrows an exception that escaped one.
 */
#include "platform/sequence.h"

#include <algorithm>
#include <utility>

namespace engine {

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    auto& promise = h.promise();
    GameMicros now = promise.scheduler ? promise.scheduler->Now() : 0;
    // Counted from the scheduler's current time: a wait of 0.2 at 1,000,000 wakes at 1,200,000.
    // Negative waits count as zero.
    promise.wakeAt = now + std::max<GameMicros>(SecondsToMicros(seconds), 0);
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

void Scheduler::Start(Component* owner, Sequence sequence) {
    auto handle = sequence.Release();
    if (!handle) return;
    handle.promise().scheduler = this;
    // Each entry has its own allocation, so references to it survive when a running sequence
    // starts another and the vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{handle, owner}));
    Entry* entry = entries_.back().get();
    Resume(*entry);
    if (depth_ == 0) Reap();
    if (depth_ == 0 && pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

void Scheduler::Resume(Entry& entry) {
    entry.running = true;
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    // Only the first exception is kept until it is rethrown.
    if (entry.handle.done() && entry.handle.promise().exception && !pending_)
        pending_ = entry.handle.promise().exception;
}

void Scheduler::Tick(GameMicros now) {
    now_ = now;
    // Sequences started during this pass wait for the next one: take the count first.
    const std::size_t count = entries_.size();
    // Indexed because a resumed sequence may append entries, which would invalidate iterators.
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || e.running || e.handle.done()) continue;
        if (e.handle.promise().wakeAt > now_) continue;
        Resume(e);
    }
    if (depth_ == 0) Reap();
    // Cleared before throwing, or the next Tick would throw it again.
    if (depth_ == 0 && pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

void Scheduler::CancelOwner(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->cancelled = true;
    if (depth_ == 0) Reap();
}

void Scheduler::Reap() {
    auto dead = [](const std::unique_ptr<Entry>& e) {
        return !e->running && (e->cancelled || e->handle.done());
    };
    // An Entry does not destroy its frame, so that happens here; the emptied handle then marks the
    // entry for removal.
    for (auto& e : entries_)
        if (dead(e)) {
            e->handle.destroy();
            e->handle = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->handle; }),
                   entries_.end());
}

std::size_t Scheduler::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled && !e->handle.done(); }));
}

// Wakes at 3,000,000 and 1,500,000 give 1,500,000.
std::optional<GameMicros> Scheduler::NextWake() const {
    std::optional<GameMicros> earliest;
    for (const auto& e : entries_) {
        if (e->cancelled || !e->handle || e->handle.done()) continue;
        GameMicros at = e->handle.promise().wakeAt;
        if (!earliest || at < *earliest) earliest = at;
    }
    return earliest;
}

std::size_t Scheduler::CountFor(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == owner && !e->cancelled && !e->handle.done();
    }));
}

}  // namespace engine
