#pragma once
// A settings store that keeps its values in memory only: for the tools that
// read the game's configuration without touching a player's data.

#include <cstdlib>
#include <map>
#include <string>

#include "platform/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void SetInt(const std::string& key, int value) override {
        values_[key] = std::to_string(value);
    }
    void SetFloat(const std::string& key, float value) override {
        values_[key] = std::to_string(value);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    int GetInt(const std::string& key, int fallback) const override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : std::atoi(it->second.c_str());
    }
    float GetFloat(const std::string& key, float fallback) const override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : std::strtof(it->second.c_str(), nullptr);
    }
    /// Nothing to write: the values live as long as the store.
    bool Save() override { return true; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
