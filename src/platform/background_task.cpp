/*
 * Runs one callable on a thread of its own and turns whatever it throws into text for the thread
 * that joins it.
 */
#include "platform/background_task.h"

#include <utility>

namespace engine {

BackgroundTask::BackgroundTask(std::function<void()> work)
    : thread_([this, work = std::move(work)] {
          // error_ is declared before thread_, so it is already constructed when this thread
          // starts and may write to it.
          try {
              work();
          } catch (...) {
              error_ = std::current_exception();
          }
      }) {}

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) thread_.join();
}

std::optional<std::string> BackgroundTask::Join() {
    if (thread_.joinable()) thread_.join();
    if (!error_) return std::nullopt;
    std::exception_ptr error = std::exchange(error_, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("an error that says nothing of itself");
    }
}

}  // namespace engine
