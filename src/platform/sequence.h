#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Scheduler;

// Game time in whole microseconds, so that waits of 0.2 s or 1.5 s end on exact frames.
using GameMicros = std::int64_t;
inline GameMicros SecondsToMicros(double seconds) {
    return static_cast<GameMicros>(seconds * 1'000'000.0 + (seconds >= 0 ? 0.5 : -0.5));
}

// A timed sequence: a coroutine owned by a component, started with Component-side
// `StartSequence(Name())`, suspended only at `co_await Wait(seconds)`. It runs at once up to its
// first wait; it ends with its owner. Write sequences as member functions taking parameters by
// value (a reference parameter dangles after the first wait).
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        GameMicros wakeAt = 0;
        Scheduler* scheduler = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// `co_await Wait(1.0)`: resume once that much game time has passed (at least one frame later).
struct Wait {
    // Spelt out: clang has no parenthesised aggregate initialisation yet.
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Runs the sequences of one application. Frames are resumed from Tick and destroyed only outside
// their own resumption: cancelled or finished ones are reaped after the pass.
class Scheduler {
public:
    ~Scheduler();
    GameMicros Now() const { return now_; }
    void Start(Component* owner, Sequence sequence);
    // Resumes every sequence whose wait has ended by `now`, then reaps finished and cancelled ones.
    void Tick(GameMicros now);
    // Ends every sequence of the owner; their frames are destroyed now unless one is running.
    void CancelOwner(const Component* owner);
    std::size_t LiveCount() const;
    // The earliest time a live sequence's wait ends; empty when none waits.
    std::optional<GameMicros> NextWake() const;
    std::size_t CountFor(const Component* owner) const;

private:
    struct Entry {
        Sequence::Handle handle;
        const Component* owner;
        bool cancelled = false;
        bool running = false;
    };
    void Resume(Entry& entry);
    void Reap();

    std::vector<std::unique_ptr<Entry>> entries_;
    GameMicros now_ = 0;
    int depth_ = 0;  // >0 while a sequence runs: reaping waits
    std::exception_ptr pending_;
};

}  // namespace engine
