#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

namespace web {

// The browser's persistent storage (IndexedDB) under the progress file's folder: the page's file
// system lives in memory, and this copies it in at the start and out after each save. One copy out
// is in flight at a time; a save meanwhile queues one more, so the last save is always written.
class BrowserStorage {
public:
    // Mounts `folder` and starts reading what the browser kept there; `loaded` is called once it
    // is in (with false when the browser would not give it: the game then plays on a fresh file
    // that is still written through).
    BrowserStorage(std::filesystem::path folder, std::function<void(bool)> loaded);
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Writes the folder out to the browser (now, or after the write in flight). `done`, when
    // given, hears the result of the first write that starts after this call.
    void Write(std::function<void(bool)> done = {});
    // Why the last write out failed, or nothing when it succeeded.
    const std::optional<std::string>& LastError() const { return error_; }
    bool Writing() const { return inFlight_; }

    // For the page's callbacks.
    void Loaded(bool ok);
    void Written(bool ok, const std::string& error);

private:
    void Start();

    std::filesystem::path folder_;
    std::function<void(bool)> loaded_;
    bool inFlight_ = false;
    bool queued_ = false;
    std::vector<std::function<void(bool)>> waitingForNext_;
    std::vector<std::function<void(bool)>> waitingForCurrent_;
    std::optional<std::string> error_;
};

// The progress store as the game sees it in the page: every save goes to the file (SQLite, as on
// the desktop) and then out to the browser's storage. A save that the browser refused counts as a
// failed save (the game shows its notice) until a later one gets through.
class WrittenThroughStore final : public engine::ProgressStore {
public:
    WrittenThroughStore(std::unique_ptr<engine::ProgressStore> file, BrowserStorage& storage)
        : file_(std::move(file)), storage_(storage) {}

    bool HasKey(std::string_view key) const override { return file_->HasKey(key); }
    int GetInt(std::string_view key) const override { return file_->GetInt(key); }
    float GetFloat(std::string_view key) const override { return file_->GetFloat(key); }
    std::string GetString(std::string_view key) const override { return file_->GetString(key); }
    void SetInt(std::string_view key, int value) override { file_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { file_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { file_->SetString(key, value); }
    void DeleteKey(std::string_view key) override { file_->DeleteKey(key); }
    void DeleteAll() override { file_->DeleteAll(); }
    void Save() override;
    const engine::StoreMap& Values() const override { return file_->Values(); }
    std::optional<std::string> LastSaveError() const override;

private:
    std::unique_ptr<engine::ProgressStore> file_;
    BrowserStorage& storage_;
};

}  // namespace web
