// The options as a player uses them: sound and vibration switched off stay
// off over a restart, nothing sounds or vibrates meanwhile; the support mail
// and the developer tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/art/sound_catalog.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/haptics_manager.h"
#include "game/ui/options_dialog.h"
#include "game/ui/options_manager.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"
#include "platform/audio_mixer.h"
#include "tests/support/headless_game.h"

namespace {

using platform::HapticImpact;

/// A device that really mixes what it is given, for reading the output.
class MixingAudioDevice final : public platform::AudioDevice {
public:
    const char* Name() const override { return "mixing"; }
    bool Open(std::string*) override { return true; }
    // The mixer belongs to the device, so closing only has to silence its voices.
    void Close() override { mixer.StopAll(); }
    bool IsAudible() const override { return true; }
    void Play(const platform::VoiceStart& voice) override { mixer.Play(voice); }
    void SetRate(platform::VoiceId voice, float rate) override { mixer.SetRate(voice, rate); }
    void Stop(platform::VoiceId voice) override { mixer.Stop(voice); }
    void StopAll() override { mixer.StopAll(); }

    /// The loudest sample of the next tenth of a second.
    float Peak() {
        // 4800 frames of two interleaved channels make 9600 floats, a tenth of a second at 48000
        // frames per second. Mixing moves the voices on, so each call hears the stretch after the
        // last one.
        std::vector<float> out(4800 * 2);
        mixer.Mix(out.data(), 4800, 2);
        float peak = 0;
        // The absolute value counts troughs as well as crests.
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }

    // Public so that a test can count voices as well as listen to the output.
    platform::AudioMixer mixer;
};

// Hands the events straight to the button with no hit test, so it works whatever lies on top of
// the button on screen.
void Press(game::UIButton& button) {
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerClick(data);
    button.OnPointerUp(data);
}

TEST(Options, SoundAndVibrationSwitchedOffStayOffOverARestartAndNothingPlays) {
    testsupport::HeadlessGame hg;
    hg.Frames(2);
    game::OptionsDialog& options = *hg.Game().UIManager->OptionsDialog;
    options.Show();
    options.ToggleSound();
    options.ToggleHaptics();
    EXPECT_TRUE(engine::Audio::IsMuted()) << "at once";
    EXPECT_EQ(options.SoundText->text, "Sound off");
    EXPECT_EQ(options.HapticsText->text, "Vibration off");

    // From here on the dialog is reached through the returned game; options was taken before the
    // restart and must not be used again.
    game::Game& g = hg.Restart();
    hg.Frames(2);
    EXPECT_TRUE(g.PlayerData->SoundIsMuted);
    EXPECT_TRUE(g.PlayerData->HapticsIsMuted);
    EXPECT_TRUE(engine::Audio::IsMuted());
    // Drops whatever was recorded during start-up, so the empty checks below cover only what
    // follows.
    hg.Audio().Clear();
    hg.Haptics().played.clear();
    Press(*g.UIManager->OptionsButton->GetComponent<game::UIButton>());
    g.HapticsManager->LightImpact();
    // 5000 is above all three thresholds, so with vibration on this would be the strongest impact.
    g.HapticsManager->Impact(5000, 150, 700, 800);
    g.EventManager->onObjectsManuallyGlued.Raise();
    hg.Frames(30);
    EXPECT_TRUE(hg.Audio().Voices().empty()) << "not a click, not the music";
    EXPECT_TRUE(hg.Haptics().played.empty());
    g.UIManager->OptionsDialog->RefreshUI();
    EXPECT_EQ(g.UIManager->OptionsDialog->SoundText->text, "Sound off");

    // Back on: the music starts again, a glue is felt.
    g.UIManager->OptionsDialog->ToggleSound();
    g.UIManager->OptionsDialog->ToggleHaptics();
    // Counted since the clear above, so switching sound on starts the music exactly once.
    EXPECT_EQ(hg.Audio().Count("main_loop"), 1);
    g.EventManager->onObjectsManuallyGlued.Raise();
    // The whole list is compared: one impact, from this glue alone, with nothing replayed from the
    // muted time and nothing from the switch itself.
    EXPECT_EQ(hg.Haptics().played, std::vector<HapticImpact>{HapticImpact::Medium});
}

TEST(Options, WithSoundOffTheMixerOutputIsSilent) {
    testsupport::HeadlessGame hg;
    hg.Frames(2);
    // Declared before the audio system, which keeps a pointer to it, so that it is destroyed after
    // it.
    MixingAudioDevice device;
    engine::AudioSystem audio(&device);
    game::RegisterGameSounds(audio);
    // The game's sounds now go to the mixing device. The earlier system is kept so it can be put
    // back at the end.
    engine::AudioSystem* before = engine::AudioSystem::SetCurrent(&audio);
    game::Game& g = hg.Game();
    auto& button = *g.UIManager->OptionsButton->GetComponent<game::UIButton>();

    // The argument says whether sound is muted, so false means sound on. It comes after the swap
    // so that it acts on the new system.
    g.OptionsManager->SetAudioController(false);
    Press(button);
    EXPECT_GT(device.Peak(), 0.01f) << "the fixture hears something while sound is on";

    g.UIManager->OptionsDialog->ToggleSound();
    // An exact zero is fair here: with no voice left, nothing is added to the output.
    EXPECT_EQ(device.Peak(), 0) << "the music stops at once";
    Press(button);
    g.UIManager->OptionsDialog->Hide();
    // Asks for the music directly, without the options or a button, so the mute has to hold in the
    // audio layer too.
    engine::Audio::PlayCue("main_loop", true);
    // No voice may even start; one mixed at zero volume would pass the peak check but fail this
    // one.
    EXPECT_EQ(device.mixer.VoiceCount(), 0);
    EXPECT_EQ(device.Peak(), 0);
    // The local system is about to be destroyed, so the current pointer must not be left on it.
    engine::AudioSystem::SetCurrent(before);
}

TEST(Options, AnImpactIsTheStrongestWhoseThresholdItPasses) {
    testsupport::HeadlessGame hg;
    game::HapticsManager& haptics = *hg.Game().HapticsManager;
    struct Case {
        float intensity;
        std::vector<HapticImpact> played;
    };
    // With thresholds 150, 700 and 800 the comparison is strict: 700 is still Light and 700.1 is
    // Medium. One call plays one impact at most, so 800.1 gives Heavy alone, not all three.
    const Case cases[] = {
        {150, {}},
        {150.1f, {HapticImpact::Light}},
        {700, {HapticImpact::Light}},
        {700.1f, {HapticImpact::Medium}},
        {800, {HapticImpact::Medium}},
        {800.1f, {HapticImpact::Heavy}},
    };
    for (const Case& c : cases) {
        hg.Haptics().played.clear();
        haptics.Impact(c.intensity, 150, 700, 800);
        EXPECT_EQ(hg.Haptics().played, c.played) << c.intensity;
    }
}

TEST(Options, TheSupportMailNamesThePlayerAndEscapesSpacesAsPercent20) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.OptionsManager->ContactSupport();
    ASSERT_EQ(hg.Urls().opened.size(), 1u);
    const std::string& link = hg.Urls().opened[0];
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(link.rfind("mailto:support@mergeverse.example?subject=Mergeverse%20support&body=", 0),
              0u)
        << link;
    // Form encoding would write a space as a plus sign, which a mail program may show literally.
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_NE(link.find(g.PlayerIdShort()), std::string::npos);
    EXPECT_NE(link.find("LinuxPlayer"), std::string::npos);

    // A desktop that cannot open it: the game says so in its log and plays on.
    hg.Urls().succeed = false;
    g.OptionsManager->ContactSupport();
    // The first call succeeded and must not have logged this, so the count is exactly one.
    EXPECT_EQ(hg.Log().CountContaining("could not open"), 1);
}

TEST(Options, DeveloperToolsShowOnlyInDeveloperBuildsAndWork) {
    {
        // The inner scope ends this game before the developer one is built, so the two never exist
        // together.
        testsupport::HeadlessGame release;
        release.Game().UIManager->OptionsDialog->Show();
        EXPECT_FALSE(release.Game().UIManager->OptionsDialog->CheatRoot->activeSelf());
    }
    testsupport::HeadlessGame hg({.developerBuild = true});
    game::Game& g = hg.Game();
    game::OptionsDialog& options = *g.UIManager->OptionsDialog;
    options.Show();
    EXPECT_TRUE(options.CheatRoot->activeSelf());
    g.SetEnergy(10);
    g.SetMergeCoins(1);
    g.SetGems(2);
    // The level is compared with its starting value, so the test does not depend on what a new
    // player's level is.
    const int32_t level = g.PlayerLevel();
    game::OptionsManager& tools = *g.OptionsManager;
    tools.DoubleEnergy();
    tools.GiveMergeCoins();
    tools.GiveGems();
    tools.LevelUp();
    EXPECT_DOUBLE_EQ(g.Energy(), 20);
    // Each gift adds 100: 1 coin becomes 101, and 2 gems become 102 below.
    EXPECT_EQ(g.MergeCoins(), 101);
    EXPECT_EQ(g.Gems(), 102);
    EXPECT_EQ(g.PlayerLevel(), level + 1);
    EXPECT_FALSE(options.IsShowing()) << "a level change closes the options";
    tools.LevelDown();
    tools.LevelDown();
    // One level up and two down end one below the start, but never under 1: from level 1 the steps
    // are 2, 1 and 1 again.
    EXPECT_EQ(g.PlayerLevel(), std::max(1, level - 1));
}

TEST(Options, PickingAnObjectUpIsFeltUnlessVibrationIsOff) {
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    g.UniverseManager->Initialize();
    game::MergeableObject& object = *g.MergeableObjectManager->CreateMergeableObject(0);
    hg.Frames(2);
    // Setting up the universe and the object may vibrate too; only the pick-up should count.
    hg.Haptics().played.clear();
    object.SetIsBeingDragged(true);
    object.OnDragStart(object.DragPosition());
    EXPECT_EQ(hg.Haptics().played, std::vector<HapticImpact>{HapticImpact::Light});
    // Ends the first drag completely, so that the second pick-up starts from the same state and
    // differs only in the mute.
    object.OnDrop({});
    object.SetIsBeingDragged(false);

    g.HapticsManager->SetIsMuted(true);
    hg.Haptics().played.clear();
    object.SetIsBeingDragged(true);
    object.OnDragStart(object.DragPosition());
    EXPECT_TRUE(hg.Haptics().played.empty());
}

}  // namespace
