// Work on a thread of its own during the window's start: what it throws reaches whoever joins
// it, as a message, instead of ending the program; a task nobody joined is joined as it goes.
#include "platform/background_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {

TEST(BackgroundTask, WhatTheWorkThrowsReachesTheJoin) {
    struct Case {
        const char* name;
        std::function<void()> work;
        std::optional<std::string> reported;
    };
    const Case cases[] = {
        {"nothing thrown", [] {}, std::nullopt},
        {"a runtime error", [] { throw std::runtime_error("Scenes/Menu.xml cannot be read"); },
         "Scenes/Menu.xml cannot be read"},
        {"out of memory", [] { throw std::bad_alloc(); }, std::string(std::bad_alloc().what())},
        {"not an exception", [] { throw 7; }, "an error that says nothing of itself"},
    };
    for (const Case& c : cases) {
        BackgroundTask task(c.work);
        EXPECT_EQ(task.Join(), c.reported) << c.name;
        EXPECT_EQ(task.Join(), std::nullopt) << c.name << ": said once";
    }
}

TEST(BackgroundTask, TheWorkRunsOnAThreadOfItsOwnAndIsDoneByTheJoin) {
    std::thread::id ranOn;
    std::atomic<bool> done = false;
    BackgroundTask task([&] {
        ranOn = std::this_thread::get_id();
        done = true;
    });
    EXPECT_EQ(task.Join(), std::nullopt);
    EXPECT_TRUE(done);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

// The caller leaves before joining (its own step failed): the task is joined, not abandoned to a
// running thread that would end the program, and what it threw goes with it.
TEST(BackgroundTask, ATaskLeftUnjoinedIsJoinedAsItGoes) {
    std::atomic<bool> done = false;
    {
        BackgroundTask task([&] {
            done = true;
            throw std::runtime_error("nobody asks");
        });
    }
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
