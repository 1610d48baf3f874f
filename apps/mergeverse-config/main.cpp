// mergeverse-config: checks a configuration text before it ships or goes on
// the config server. It reads the text exactly as the game reads its
// configuration at its first start (the configuration manager, verbose), so
// every line it prints is a line the game would log.

#include <mv_build_settings.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "platform/device_clock.h"
#include "platform/settings_store.h"

namespace {

constexpr const char* kUsage =
    "Usage: mergeverse-config check [--developer-build] FILE\n"
    "\n"
    "Reads the configuration text FILE the way the game reads its configuration\n"
    "when it first starts on a device, prints every line the game would log while\n"
    "doing so (each bad cell, each skipped sheet), and ends with one summary line:\n"
    "adopted or refused, the ConfigVersion, and the rows read from each sheet.\n"
    "\n"
    "A text is adopted when every sheet reads, its ConfigVersion is above 0 and\n"
    "its minimum client version lets this app version (%s) run.\n"
    "\n"
    "Options:\n"
    "  --developer-build  check as a developer build, which also adopts version 0\n"
    "  --help             print this help and exit\n"
    "\n"
    "Exit status: 0 when the text would be adopted, 1 when it would be refused,\n"
    "2 for a missing file or bad arguments.\n";

// Every log line, in order, on stdout.
class PrintLogSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel, std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
};

// The manager keeps the adopted text in the settings store; a check keeps it
// in memory and never touches a player's data.
class MemorySettingsStore final : public platform::SettingsStore {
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
    bool Save() override { return true; }

private:
    std::map<std::string, std::string> values_;
};

int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse-config: %s\nTry 'mergeverse-config --help'.\n",
                 message.c_str());
    return 2;
}

std::string SheetSummary(const std::vector<game::ConfigManager::SheetResult>& sheets) {
    std::string text = std::to_string(sheets.size()) + (sheets.size() == 1 ? " sheet" : " sheets");
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto& sheet = sheets[i];
        text += i == 0 ? ": " : ", ";
        text += sheet.Name + " ";
        if (!sheet.Succeeded)
            text += "failed";
        else if (!sheet.Handled)
            text += "skipped";
        else
            text += std::to_string(sheet.Rows);
    }
    return text;
}

int Check(const std::string& path, bool developerBuild) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return BadArgs("cannot read '" + path + "'");
    std::stringstream content;
    content << in.rdbuf();

    PrintLogSink sink;
    engine::Log::AddSink(&sink);
    MemorySettingsStore settings;
    platform::SystemDeviceClock clock;
    engine::Application::Configure("", &settings, &clock, true, mv_build::kAppVersion,
                                   developerBuild);

    // The parts of the game that reading a configuration touches.
    game::Game root;
    game::EventManager events;
    game::ConfigManager manager;
    game::Config empty;
    root.EventManager = &events;
    root.ConfigManager = &manager;
    root.Config = &empty;
    manager.game = &root;
    manager.Verbose = true;
    manager.DefaultConfigTextAsset = content.str();
    manager.ImportLocalConfig();
    engine::Log::RemoveSink(&sink);

    const auto& sheets = manager.LastReadSheets();
    const bool readAll = sheets.empty() || sheets.back().Succeeded;
    const bool tooOld = engine::Time::timeScale() == 0;
    const bool adopted = root.Config != &empty && !tooOld;
    const game::Config& read = root.Config != &empty ? *root.Config : *manager.PendingConfig();

    std::string verdict = "adopted";
    if (!readAll) {
        verdict = "refused (" + sheets.back().Name + " did not read)";
    } else if (root.Config == &empty) {
        verdict = "refused (ConfigVersion " + std::to_string(read.ConfigVersion) +
                  " is not newer than 0)";
    } else if (tooOld) {
        verdict =
            std::string("refused (it asks for a newer app than ") + mv_build::kAppVersion + ")";
    }
    std::printf("%s: %s; ConfigVersion %d; %s\n", path.c_str(), verdict.c_str(), read.ConfigVersion,
                SheetSummary(sheets).c_str());
    return adopted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::printf(kUsage, mv_build::kAppVersion);
            return 0;
        }
    if (args.empty()) return BadArgs("missing command (only 'check' exists)");
    if (args[0] != "check") return BadArgs("unknown command '" + args[0] + "'");

    bool developerBuild = false;
    std::string path;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--developer-build")
            developerBuild = true;
        else if (args[i].starts_with("--"))
            return BadArgs("unknown option '" + args[i] + "'");
        else if (path.empty())
            path = args[i];
        else
            return BadArgs("check takes one file");
    }
    if (path.empty()) return BadArgs("check needs a file");
    return Check(path, developerBuild);
}
