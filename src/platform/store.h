#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

// The persistent key-value store of the player's progress and settings. Absent keys read as 0,
// 0.0 or the empty text. Sets are held until Save, which makes them durable as one unit.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    // Every key the game sees now with its value, for listings and checks.
    virtual const StoreMap& Values() const = 0;
    // Why the last save that had something to write failed, for the player's notice and the exit
    // code; nothing once a save has succeeded (or when none failed).
    virtual std::optional<std::string> LastSaveError() const { return std::nullopt; }
    // The file the progress lives in, for the writers of other files never to write over it (or
    // over what SQLite keeps beside it); nothing for a store in memory.
    virtual std::optional<std::filesystem::path> FileOnDisk() const { return std::nullopt; }
};

// Reads and writes of a key map with the store's typing rules, shared by every implementation:
// a key holds one type; reading it as another type gives that type's default.
class StoreValues {
public:
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    void Set(std::string_view key, StoreValue value);
    void Delete(std::string_view key);
    void Clear() { values_.clear(); }
    const StoreMap& Map() const { return values_; }
    StoreMap& Map() { return values_; }

private:
    StoreMap values_;
};

// An in-memory store for tests: `saved` is what a Save made durable, the live values what the
// game sees. A test can check that a change was saved, or that it was not.
class MemoryStore final : public ProgressStore {
public:
    bool HasKey(std::string_view key) const override { return live_.Has(key); }
    int GetInt(std::string_view key) const override { return live_.GetInt(key); }
    float GetFloat(std::string_view key) const override { return live_.GetFloat(key); }
    std::string GetString(std::string_view key) const override { return live_.GetString(key); }
    void SetInt(std::string_view key, int value) override { live_.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { live_.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        live_.Set(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override { live_.Delete(key); }
    void DeleteAll() override { live_.Clear(); }
    const StoreMap& Values() const override { return live_.Map(); }
    void Save() override {
        ++saveCount;
        if (failSaves) {
            lastSaveError_ = "saves fail in this test";
            return;
        }
        saved_ = live_;
        lastSaveError_.reset();
    }
    std::optional<std::string> LastSaveError() const override { return lastSaveError_; }

    // What a crash right now would leave behind.
    const StoreValues& Saved() const { return saved_; }
    bool SavedHas(std::string_view key) const { return saved_.Has(key); }
    int SavedInt(std::string_view key) const { return saved_.GetInt(key); }
    int saveCount = 0;
    bool failSaves = false;  // a save then keeps nothing and reports a failure, as a full disk would

private:
    StoreValues live_;
    StoreValues saved_;
    std::optional<std::string> lastSaveError_;
};

}  // namespace engine
