/*
 * Carries out what the options ask for: it applies the sound choice to the audio engine, builds
 * and opens links, and alters the game's state for the developer tools. Storing the mute flag and
 * applying it are separate steps, so a caller that changes the sound needs both. The support mail
 * goes out through OpenUrl, which checks the kind of link before handing it to the desktop.
 */
#include "game/ui/options_manager.h"

#include "game/tutorial/tutorial_manager.h"

#include <mv_build_settings.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/energy_breakdown.h"
#include "game/persistence/game_state_data.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/options_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/util/helpers.h"
#include "platform/url_opener.h"

namespace game {
namespace {

constexpr int32_t kGift = 100;
constexpr float kTimeSkipSeconds = 3600;

// Fills the platform into the support mail. A platform not listed gives an empty string, so the
// mail still opens with that place blank.
const char* PlatformName() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case engine::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    return "";
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void OptionsManager::Initialize() {
    // Outside a cold boot the audio is left as it is, so the music does not start over.
    if (coldBoot && game != nullptr && game->PlayerData != nullptr)
        SetAudioController(game->PlayerData->SoundIsMuted);
    BaseManager::Resume();
}

void OptionsManager::SetAudioController(bool isMuted) {
    engine::Audio::SetMuted(isMuted);
    // Stopped in either case: muting ends the music, and unmuting while it already plays restarts
    // the one loop instead of adding a second.
    engine::Audio::StopCue("main_loop");
    if (!isMuted) engine::Audio::PlayCue("main_loop", true);
}

bool OptionsManager::SoundIsMuted() const {
    return game->PlayerData->SoundIsMuted;
}

void OptionsManager::SetSoundIsMuted(bool value) {
    game->PlayerData->SoundIsMuted = value;
}

void OptionsManager::HideOptions() {
    if (game->UIManager != nullptr && game->UIManager->OptionsDialog != nullptr)
        game->UIManager->OptionsDialog->Hide();
}

void OptionsManager::SkipTutorial() {
    if (game->TutorialManager != nullptr) game->TutorialManager->SkipTutorial();
    HideOptions();
}

std::string OptionsManager::SupportMailLink() const {
    const std::string appVersion = mv_build::kAppVersion;
    const std::string configVersion = std::to_string(game->Config->ConfigVersion);
    const std::string subject = Helpers::Localize("support-email-subject");
    std::string body = Helpers::Localize("support-email-body");
    // The values go in while the body is still plain text, so the escaping at the end covers them
    // too.
    body = Helpers::LocalizeReplace(body, "player-id", game->PlayerIdShort());
    body = Helpers::LocalizeReplace(body, "platform", std::string(PlatformName()));
    body = Helpers::LocalizeReplace(body, "app-version", appVersion);
    body = Helpers::LocalizeReplace(body, "config-version", configVersion);
    if (game->IsDeveloperBuild())
        engine::Log::Info("Support mail: subject \"" + subject + "\", body \"" + body + "\"");
    // Subject and body are escaped separately and joined afterwards, which keeps the link's own
    // "?" and "&" intact as separators.
    return "mailto:" + game->Config->SupportEmail + "?subject=" + Helpers::EmailEscapeUrl(subject) +
           "&body=" + Helpers::EmailEscapeUrl(body);
}

void OptionsManager::ContactSupport() {
    // The result can be dropped, as OpenUrl logs each of its failures itself.
    OpenUrl(SupportMailLink());
}

bool OptionsManager::OpenUrl(const std::string& url) const {
    // Checked before the opener, so a refused link is reported as such even when no opener is set.
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://") &&
        !StartsWith(url, "mailto:")) {
        engine::Log::Warning("Not opening a link that is neither a web page nor a mail: " + url);
        return false;
    }
    if (UrlOpener == nullptr) {
        engine::Log::Info("No desktop to open " + url);
        return false;
    }
    std::string error;
    if (UrlOpener->Open(url, &error)) return true;
    engine::Log::Warning("The desktop could not open " + url + ": " + error);
    return false;
}

void OptionsManager::SetLevel(int32_t level) {
    HideOptions();
    // Levels start at 1: LevelDown at level 1 asks for 0 and stays at 1, and the event below is
    // raised all the same.
    game->SetPlayerLevel(std::max(1, level));
    // Raised after the level is set, because listeners such as LevelUpDialog::Show read it back
    // from the game.
    game->EventManager->onPlayerLevelChanged.Raise();
}

void OptionsManager::LevelUp() {
    SetLevel(game->PlayerLevel() + 1);
}

void OptionsManager::LevelDown() {
    SetLevel(game->PlayerLevel() - 1);
}

void OptionsManager::LevelMax() {
    HideOptions();
    const Config& config = *game->Config;
    // The last entry is taken as the highest tier, so the list has to be in ascending order. The
    // check is needed because back() on an empty vector is undefined.
    if (!config.PrestigeConfigList.empty())
        game->PlayerData->PrestigeMultiplier =
            config.PrestigeConfigList.back().TierMaxProfitMultiplier;
    game->EventManager->onPlayerLevelChanged.Raise();
    if (!config.ObjectConfigList.empty())
        game->PlayerData->HighestEverObjectIdUnlocked = config.ObjectConfigList.back().Id;
}

void OptionsManager::DoubleEnergy() {
    const double before = game->Energy();
    game->SetEnergy(before * 2);
    // Records the difference actually reached, not the amount asked for, so the breakdown agrees
    // with what SetEnergy kept. Going from 500 to 1000 records 500.
    if (game->EnergyBreakdown != nullptr)
        game->EnergyBreakdown->Record(EnergySource::Of(EnergySourceKind::Developer),
                                      game->Energy() - before);
}

void OptionsManager::GiveMergeCoins() {
    game->SetMergeCoins(game->MergeCoins() + kGift);
}

void OptionsManager::GiveGems() {
    game->SetGems(game->Gems() + kGift);
}

void OptionsManager::TimeSkip() {
    // Both sides move by the same hour: the clock gains 3600 seconds and the boost loses them, as
    // if the time had really passed.
    game->TimeManager->SkippedTimeSeconds += kTimeSkipSeconds;
    game->BonusIncomeManager->AddTime(-kTimeSkipSeconds);
}

}  // namespace game
