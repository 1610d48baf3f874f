/*
 * Plays cues through the audio system into a headless device that records voices instead of
 * sounding them, and checks the synth's samples directly. A cue is a name registered with a
 * function that makes samples for a given rate. PlayCue hands back a voice handle, or nothing when
 * the cue is unknown or the sound is muted, and the device's list of voices shows what came of it.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/log.h"
#include "platform/headless/headless_audio_device.h"

namespace {

std::vector<float> Beep(int rate) {
    return engine::Synth::Mallet(440, 0.1f, rate);
}

TEST(AudioSystem, PlaysNamedCuesWithAPitchPerVoiceAndMutesEverything) {
    platform::HeadlessAudioDevice device;
    engine::AudioSystem audio(&device);
    audio.RegisterCue("on-merge", Beep);
    auto a = audio.PlayCue("on-merge");
    auto b = audio.PlayCue("on-merge");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id, b->id);
    audio.SetPitch(*b, 1.5f);
    ASSERT_EQ(device.Voices().size(), 2u);
    // Pitch belongs to the voice, not the cue: changing the second leaves the first at 1.
    EXPECT_EQ(device.Voices()[0].rate, 1.0f);
    EXPECT_EQ(device.Voices()[1].rate, 1.5f);
    EXPECT_EQ(device.Count("on-merge"), 2);

    engine::CaptureLogSink log;
    EXPECT_FALSE(audio.PlayCue("no-such-cue"));
    EXPECT_FALSE(audio.PlayCue("no-such-cue"));
    // Both calls fail, but a missing cue is logged once per name, so a cue asked for repeatedly
    // does not flood the log.
    EXPECT_EQ(log.Count("Audio cue not found: no-such-cue"), 1);

    audio.SetMuted(true);
    // Muting stops voices already playing as well as refusing new ones.
    EXPECT_TRUE(device.Voices()[0].stopped);
    EXPECT_FALSE(audio.PlayCue("on-merge"));
    audio.SetMuted(false);
    EXPECT_TRUE(audio.PlayCue("on-merge"));
}

TEST(AudioSystem, SamplesAreMadeOnlyForAnOutputSomeoneHears) {
    int made = 0;
    platform::HeadlessAudioDevice device;
    engine::AudioSystem audio(&device);
    audio.RegisterCue("tick", [&](int rate) {
        ++made;
        return Beep(rate);
    });
    audio.PlayCue("tick");
    // The headless device plays to nobody, so starting the voice did not run the maker.
    EXPECT_EQ(made, 0);
    const platform::AudioClip* clip = audio.CueClip("tick");  // asked for: made now
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(made, 1);
    // Beep lasts 0.1 s, hence a tenth of the sample rate.
    EXPECT_EQ(clip->samples.size(), static_cast<size_t>(engine::AudioSystem::kCueSampleRate / 10));
}

TEST(Synth, SoundsStayInRangeStartAndEndSilent) {
    const int rate = 8000;
    std::vector<std::vector<float>> sounds = {
        engine::Synth::Mallet(engine::Synth::NoteFrequency(12), 0.3f, rate),
        engine::Synth::Glide(300, 900, 0.2f, rate, 5),
        engine::Synth::Noise(0.2f, rate, 2000, 10, 1),
    };
    for (const auto& s : sounds) {
        ASSERT_FALSE(s.empty());
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        // The lower bound keeps a buffer of zeros from passing the range and silence checks.
        EXPECT_GT(peak, 0.1f);
        // A sound that starts or ends away from zero would click.
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
    EXPECT_NEAR(engine::Synth::NoteFrequency(12), 523.25f, 0.01f);
    // A looping pad's last sample leads into its first like any two
    // neighbours do, so its loop has no seam.
    auto pad = engine::Synth::LoopingPad({220, 277.2f, 329.6f}, 1.0f, rate, 0.5f);
    float maxStep = 0;
    for (size_t i = 1; i < pad.size(); ++i)
        maxStep = std::max(maxStep, std::fabs(pad[i] - pad[i - 1]));
    EXPECT_LE(std::fabs(pad.front() - pad.back()), maxStep);
}

}  // namespace
