#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Work set going on a thread of its own while the caller does something else (the window's
// start reads the content while the graphics driver starts), joined before its results are
// used. What the work throws is kept and handed to the caller at the join, as a message, where
// an exception escaping a thread would end the program.
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> work);
    // Joins a task the caller did not join (it left early): the work's thread never outlives it.
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Waits for the work to end; what it threw, if it threw. Once only.
    std::optional<std::string> Join();

private:
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace engine
