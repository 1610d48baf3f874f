#pragma once
// What the options dialog's buttons do: sound (applied to the whole audio
// system), the support mail, skipping the tutorial, and in developer builds
// the developer tools.

#include <string>

#include "game/core/base_manager.h"

namespace platform {
class UrlOpener;
}

namespace game {

class OptionsManager : public BaseManager {
public:
    /// Hands links to the desktop (not owned; it outlives the scene); null:
    /// links are only logged.
    platform::UrlOpener* UrlOpener = nullptr;

    /// The first call applies the saved sound setting.
    void Initialize();
    /// Mutes or unmutes every sound; unmuted, the music plays (looping).
    void SetAudioController(bool isMuted);
    /// The player's saved choice.
    bool SoundIsMuted() const;
    void SetSoundIsMuted(bool value);
    /// Ends the tutorial and closes the options.
    void SkipTutorial();

    /// The "mailto:" link of a message to support: the configured address,
    /// the subject, and a body that names the player, the platform and the
    /// versions (escaped so that spaces read "%20").
    std::string SupportMailLink() const;
    /// Opens the player's mail program on that message.
    void ContactSupport();
    /// Opens `url` on the desktop. Only web pages and mail links are handed
    /// on: the store page's address comes from the server. Returns whether
    /// the desktop was asked.
    bool OpenUrl(const std::string& url) const;

    // Developer tools (the developer area of the options in developer builds).
    void LevelUp();
    void LevelDown();
    void LevelMax();
    void DoubleEnergy();
    void GiveMergeCoins();
    void GiveGems();
    /// An hour of game time passes at once (no idle-income dialog), and the
    /// bonus-income boost has an hour less to run.
    void TimeSkip();

private:
    void HideOptions();
    void SetLevel(int32_t level);
};

}  // namespace game
