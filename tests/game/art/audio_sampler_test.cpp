/*
 * Drives the game's bounce sampler inside a headless game and reads the outcome from the recorded
 * voices: which cue sounded and at what playback rate. The fixture swaps in three known
 * recordings, so the expected rate of a note can be worked out by hand, and time moves only
 * through Frames and Seconds. The other tests check the sound catalogue, first against the running
 * game's audio system and then against a system of their own whose clips are scanned sample by
 * sample.
 */
#include "game/art/audio_sampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "game/art/sound_catalog.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/ui/options_manager.h"
#include "tests/support/headless_game.h"

namespace {

class Sampler : public ::testing::Test {
protected:
    void SetUp() override {
        hg.Frames(2);  // real time 0 is not later than a silent octave's 0
        sampler.Samples = {{"bounce-note-0", 0}, {"bounce-note-12", 12}, {"bounce-note-24", 24}};
        // Starting the game already recorded the main_loop music; clearing it leaves Voices()
        // holding just what a test causes.
        hg.Audio().Clear();
    }
    // Needs at least one recorded voice, as back() on an empty list is undefined; the tests ASSERT
    // a successful Play first.
    const platform::HeadlessAudioDevice::Played& Last() { return hg.Audio().Voices().back(); }

    // Must stay declared above sampler, which is bound to an object inside this game during
    // construction.
    testsupport::HeadlessGame hg;
    game::AudioSampler& sampler = *hg.Game().BounceSampler;
};

TEST_F(Sampler, EachOctaveSoundsAtMostOncePerDelay) {
    EXPECT_TRUE(sampler.Play(2));
    EXPECT_FALSE(sampler.Play(5));           // same octave, same frame
    EXPECT_TRUE(sampler.Play(14));           // another octave
    EXPECT_TRUE(sampler.Play(-5) == false);  // below 0 counts as octave 0, still silent
    hg.Seconds(0.12);
    EXPECT_TRUE(sampler.Play(-5));
    EXPECT_FALSE(sampler.Play(120));  // octave 10: out of range
    // The three are notes 2, 14 and the second -5; a declined Play leaves no voice behind.
    EXPECT_EQ(hg.Audio().Voices().size(), 3u);
}

TEST_F(Sampler, TheNearestRecordingIsRetunedToTheNote) {
    sampler.PitchOffset = 1;
    // The offset is added first: 16 + 1 = 17, which lies 17, 5 and 7 semitones from the recordings
    // at 0, 12 and 24.
    ASSERT_TRUE(sampler.Play(16));  // 17 semitones: nearest recording 12, five up
    EXPECT_EQ(Last().cue, "bounce-note-12");
    EXPECT_NEAR(Last().rate, std::pow(2.0f, 5.0f / 12.0f), 1e-5f);
    hg.Seconds(0.2);
    ASSERT_TRUE(sampler.Play(5));  // 6: a tie between 0 and 12 goes to the earlier
    EXPECT_EQ(Last().cue, "bounce-note-0");
    // Six semitones up is half an octave: 2^(6/12), about 1.414.
    EXPECT_NEAR(Last().rate, std::pow(2.0f, 0.5f), 1e-5f);
}

TEST_F(Sampler, NothingPlaysWhileMutedAndTheSamplerDeclines) {
    hg.Game().OptionsManager->SetAudioController(true);
    EXPECT_FALSE(sampler.Play(3));
    EXPECT_TRUE(hg.Audio().Voices().empty());
    hg.Game().OptionsManager->SetAudioController(false);
    hg.Seconds(0.2);
    EXPECT_TRUE(sampler.Play(3));
    // SetUp cleared the first main_loop voice, so the one counted here was started by unmuting.
    EXPECT_EQ(hg.Audio().Count("main_loop"), 1);
}

TEST(GameSounds, EveryCueAndRecordingIsThereAndTheMusicLoops) {
    testsupport::HeadlessGame hg;
    engine::AudioSystem& audio = engine::Audio::System();
    for (std::string_view cue : game::GameSoundCueNames())
        EXPECT_TRUE(audio.HasCue(std::string(cue))) << cue;
    for (const auto* list :
         {&game::BounceSamplerRecordings(), &game::MutedBounceSamplerRecordings()})
        for (const game::AudioSample& s : *list) EXPECT_TRUE(audio.HasCue(s.AudioId)) << s.AudioId;
    EXPECT_EQ(hg.Game().BounceSampler->Samples.size(), game::BounceSamplerRecordings().size());
    EXPECT_FALSE(hg.Game().MutedBounceSampler->Samples.empty());
    ASSERT_EQ(hg.Audio().Count("main_loop"), 1);
    EXPECT_TRUE(hg.Audio().Voices().front().loop);

    // A player who switched sound off starts muted.
    hg.Game().PlayerData->SoundIsMuted = true;
    // The mute flag has to survive in the saved player data, because the restarted game reads it
    // before starting any music.
    hg.Restart();
    EXPECT_TRUE(engine::Audio::IsMuted());
    EXPECT_EQ(hg.Audio().Count("main_loop"), 0);
}

TEST(GameSounds, CuesAreMadeOfRealSound) {
    // A fresh system that may make samples: every cue has some, in range.
    engine::AudioSystem audio(nullptr);
    game::RegisterGameSounds(audio);
    for (const std::string& name : audio.CueNames()) {
        const platform::AudioClip* clip = audio.CueClip(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->samples.empty()) << name;
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
        // The lower bound catches a cue that has samples but is practically silent, the upper one
        // a cue that would clip.
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

}  // namespace
