#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store.h"

namespace bay {

// One line of every state of the progress: the store's keys and values as the `store` listing
// writes them, separated by tabs, alphabetically. The kill test compares what a start after a
// crash finds with the states a run saved.
std::string StoreStateLine(const engine::ProgressStore& store);

struct LaunchOptions;

// --print-store: the state a start would find, as one journal line on standard output.
int PrintStoreState(const LaunchOptions& options);

// A progress store that writes each state to a journal file just before saving it, so that a run
// killed at any moment has told which states the store may hold: the empty start, and each line.
class JournalingStore final : public engine::ProgressStore {
public:
    JournalingStore(std::unique_ptr<engine::ProgressStore> inner, const std::filesystem::path& journal);
    ~JournalingStore() override;
    bool Usable() const { return file_ != nullptr; }

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int GetInt(std::string_view key) const override { return inner_->GetInt(key); }
    float GetFloat(std::string_view key) const override { return inner_->GetFloat(key); }
    std::string GetString(std::string_view key) const override { return inner_->GetString(key); }
    void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { inner_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    void Save() override;
    const engine::StoreMap& Values() const override { return inner_->Values(); }
    std::optional<std::string> LastSaveError() const override { return inner_->LastSaveError(); }
    std::optional<std::filesystem::path> FileOnDisk() const override { return inner_->FileOnDisk(); }

private:
    std::unique_ptr<engine::ProgressStore> inner_;
    std::FILE* file_ = nullptr;
};

}  // namespace bay
