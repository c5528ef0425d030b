/*
 * Builds an application on in-memory and scripted services and drives it frame by frame. The
 * constructor registers the components, hands each fake to the services and keeps a raw pointer to
 * it, then moves the services into the application and puts the driver on top. Tests reach the
 * same fakes through those pointers, so what they set or read is what the application uses.
 */
#include "support/game_harness.h"

#include "game/registration.h"
#include "platform/audio.h"

namespace bay::testing {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    RegisterGameComponents(registry_);
    engine::Services s;
    auto store = std::make_unique<engine::MemoryStore>();
    // The raw pointer is taken before the move empties the unique_ptr; the harness doesn't own the
    // fake and must not delete it.
    store_ = store.get();
    s.store = std::move(store);
    auto clock =
        std::make_unique<engine::FakeClock>(engine::UtcTime(std::chrono::seconds(options.utcSeconds)),
                                            std::chrono::hours(options.utcOffsetHours));
    clock_ = clock.get();
    s.clock = std::move(clock);
    auto random = std::make_unique<engine::ScriptedRandom>();
    random_ = random.get();
    s.random = std::move(random);
    auto log = std::make_unique<engine::MemoryLog>();
    log_ = log.get();
    s.log = std::move(log);
    auto video = std::make_unique<engine::ScriptedVideoService>();
    video_ = video.get();
    s.video = std::move(video);
    auto urls = std::make_unique<engine::RecordingUrlOpener>();
    urls_ = urls.get();
    s.urls = std::move(urls);
    s.systemLanguage = options.systemLanguage;
    s.culture = options.culture;
    app_ = std::make_unique<engine::Application>(registry_, options.contentRoot, std::move(s));
    // The driver refers to the application, so it is made last; being declared after app_, it is
    // also destroyed first.
    driver_ = std::make_unique<engine::Driver>(*app_);
}

GameHarness::~GameHarness() = default;

void GameHarness::LoadScreen(int index) {
    app_->LoadScreen(index);
    driver_->Frame();
}

int GameHarness::SoundPlays(std::string_view tag) const {
    auto* source = app_->FindSound(tag);
    return source ? source->PlayCount() : 0;
}

}  // namespace bay::testing
