#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<platform::AudioClip> Ramp(int frames, int rate) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    for (int i = 0; i < frames; ++i)
        clip->samples.push_back(0.5f * static_cast<float>(i) / static_cast<float>(frames));
    return clip;
}

TEST(AudioMixer, EachVoiceIsResampledByItsOwnRate) {
    platform::AudioMixer mixer(100);
    auto clip = Ramp(100, 100);  // one second at the output rate
    mixer.Play({1, clip, 1.0f, 1.0f, false});
    mixer.Play({2, clip, 1.0f, 1.0f, false});
    mixer.SetRate(2, 2.0f);  // an octave up: twice as fast
    std::vector<float> out(60 * 2);
    mixer.Mix(out.data(), 60, 2);
    // Frame 20: voice 1 at clip frame 20, voice 2 at clip frame 40.
    EXPECT_NEAR(out[40], 0.5f * 0.2f + 0.5f * 0.4f, 1e-5f);
    EXPECT_EQ(out[40], out[41]);       // the mono mix on both channels
    EXPECT_EQ(mixer.VoiceCount(), 1);  // voice 2 reached its end within these frames
    mixer.Mix(out.data(), 60, 2);
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_EQ(out[2 * 59], 0);
}

TEST(AudioMixer, LoopsWrapStopsStopAndLoudMixesStayInRange) {
    platform::AudioMixer mixer(100, 4);
    auto clip = Ramp(10, 100);
    mixer.Play({1, clip, 1.0f, 1.0f, true});
    std::vector<float> out(50);
    mixer.Mix(out.data(), 50, 1);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    EXPECT_NEAR(out[13], out[3], 1e-6f);
    mixer.Stop(1);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    auto loud = std::make_shared<platform::AudioClip>(
        platform::AudioClip{"loud", 100, std::vector<float>(50, 1.0f)});
    for (platform::VoiceId id = 1; id <= 6; ++id) mixer.Play({id, loud, 1.0f, 1.0f, false});
    EXPECT_EQ(mixer.VoiceCount(), 4);  // the oldest gave way
    mixer.Mix(out.data(), 50, 1);
    for (float v : out) {
        EXPECT_LE(std::fabs(v), 1.0f);
        EXPECT_GT(v, 0.9f);
    }
}

}  // namespace
