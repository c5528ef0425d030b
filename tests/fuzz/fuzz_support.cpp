/*
 * Builds, on the first call, one application on in-memory, scripted and recording services and
 * hands the same one to later calls, so what an input changes in it stays for the next.
 */
#include "fuzz/fuzz_support.h"

#include <memory>

#include "game/registration.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/store.h"

namespace bay::fuzz {

engine::Application& SharedApp() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        RegisterGameComponents(r);
        return r;
    }();
    // Made after the registry it is given, and therefore destroyed before it.
    static std::unique_ptr<engine::Application> app = [] {
        engine::Services s;
        s.store = std::make_unique<engine::MemoryStore>();
        // A fixed start time keeps the clock from varying between runs.
        s.clock = std::make_unique<engine::FakeClock>(engine::UtcTime(std::chrono::seconds(1'798'027'200)),
                                                      std::chrono::hours(3));
        s.random = std::make_unique<engine::ScriptedRandom>();
        s.log = std::make_unique<engine::MemoryLog>();
        s.video = std::make_unique<engine::ScriptedVideoService>();
        s.urls = std::make_unique<engine::RecordingUrlOpener>();
        return std::make_unique<engine::Application>(registry, BAY_CONTENT_DIR, std::move(s));
    }();
    return *app;
}

}  // namespace bay::fuzz
