/*
 * Keeps one table of sound recipes, each a name, a level and a function that synthesises samples
 * at a given rate, and hands them to the audio system. The table is built on first use and then
 * shared, so the list of cue names and the registered cues come from the same rows. Bounce notes
 * stand apart: two generated lists pair an id with a semitone, and registration turns that
 * semitone into the frequency of a struck note. Small helpers mix several synth sounds into one
 * buffer and normalise the sum at the end.
 */
#include "game/art/sound_catalog.h"

#include <functional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

namespace game {
namespace {

using engine::Synth;
using Samples = std::vector<float>;

// Recipes count in semitones but Mallet and LoopingPad are given frequencies, so pitches pass
// through here first. Negative values go below semitone 0: -12 is an octave down.
float Note(float semitones) {
    return Synth::NoteFrequency(semitones);
}

// Struck notes one after another, each ringing for `ring` seconds.
Samples Arpeggio(std::initializer_list<float> notes, float step, float ring, int rate,
                 float damping = 1) {
    Samples out;
    float at = 0;
    for (float n : notes) {
        // Each note goes in at its own start time; a `ring` longer than `step` makes neighbours
        // overlap.
        Synth::MixInto(out, Synth::Mallet(Note(n), ring, rate, damping), at, rate, 0.6f);
        at += step;
    }
    // Overlapping notes add up, so the level is set only after the last one is mixed.
    Synth::Normalize(out, 0.9f);
    return out;
}

// Strikes the same kind of note as Arpeggio, but all at time 0, so extra notes thicken the sound
// without lengthening it.
Samples Chord(std::initializer_list<float> notes, float ring, int rate, float damping = 1) {
    Samples out;
    for (float n : notes)
        Synth::MixInto(out, Synth::Mallet(Note(n), ring, rate, damping), 0, rate, 0.5f);
    Synth::Normalize(out, 0.9f);
    return out;
}

// Takes finished sounds, each with its start in seconds. They were rendered by the caller, so
// `rate` must be the one they were made with, or the offsets would land on the wrong samples.
Samples Layered(std::initializer_list<std::pair<Samples, float>> layers, int rate) {
    Samples out;
    for (const auto& [sound, at] : layers) Synth::MixInto(out, sound, at, rate);
    Synth::Normalize(out, 0.9f);
    return out;
}

struct CueRecipe {
    // Views a string literal from the table, so it stays valid for the whole run; a name built at
    // run time would not.
    std::string_view name;
    float gain;
    std::function<Samples(int)> make;
};

// Building the table makes no sound: samples appear only when a recipe's `make` is called with a
// rate.
const std::vector<CueRecipe>& Recipes() {
    static const std::vector<CueRecipe> recipes = {
        {"on-merge", 0.7f,
         [](int r) {
             // The notes start at 0, 0.06 and 0.12 s; with a 0.5 s ring the last one ends at 0.62
             // s.
             return Arpeggio({12, 19, 24}, 0.06f, 0.5f, r);
         }},
        {"on-glued", 0.5f, [](int r) { return Synth::Mallet(Note(-5), 0.15f, r, 3, 0.3f); }},
        {"on-unglue", 0.4f, [](int r) { return Synth::Glide(600, 300, 0.12f, r, 12); }},
        {"on-object-formed", 0.35f, [](int r) { return Synth::Glide(400, 800, 0.25f, r, 6); }},
        {"on-object-created", 0.45f, [](int r) { return Synth::Glide(500, 1100, 0.08f, r, 20); }},
        {"on-object-created-multi", 0.45f,
         [](int r) {
             // The glide of on-object-created, then two higher ones. Each lasts 0.08 s and starts
             // 0.05 s after the one before, so neighbours overlap by 0.03 s and the whole takes
             // 0.18 s.
             return Layered({{Synth::Glide(500, 1100, 0.08f, r, 20), 0},
                             {Synth::Glide(600, 1300, 0.08f, r, 20), 0.05f},
                             {Synth::Glide(700, 1500, 0.08f, r, 20), 0.1f}},
                            r);
         }},
        {"on-object-orientation", 0.35f,
         [](int r) { return Synth::Glide(700, 900, 0.06f, r, 25); }},
        {"on-object-promoted", 0.6f,
         [](int r) {
             return Arpeggio({0, 4, 7, 12}, 0.08f, 0.5f, r);
         }},
        {"on-unlocked-object", 0.6f,
         [](int r) {
             return Arpeggio({0, 7, 12, 16, 19}, 0.07f, 0.7f, r);
         }},
        {"on-power-activated", 0.55f,
         [](int r) {
             // The struck note enters at 0.25 s, before the 0.3 s glide has ended, so no gap falls
             // between them.
             return Layered({{Synth::Glide(300, 1200, 0.3f, r, 3), 0},
                             {Synth::Mallet(Note(24), 0.5f, r), 0.25f}},
                            r);
         }},
        {"on-prestige-charge", 0.5f,
         [](int r) {
             return Layered({{Synth::Glide(150, 900, 2.0f, r, 0.5f), 0},
                             {Synth::Noise(2.0f, r, 900, 1, 7), 0}},
                            r);
         }},
        {"on-prestige-ready", 0.6f,
         [](int r) {
             return Chord({0, 4, 7, 12}, 1.2f, r);
         }},
        {"on-prestige", 0.7f,
         [](int r) {
             // The chord comes already normalised from its helper, and its sum with the noise is
             // normalised again.
             return Layered(
                 {{Synth::Noise(1.5f, r, 800, 2, 11), 0}, {Chord({-12, -5, 0}, 1.5f, r), 0}}, r);
         }},
        {"on-big-bang", 0.8f,
         [](int r) {
             return Layered(
                 {{Synth::Noise(3.0f, r, 300, 1.2f, 13), 0}, {Synth::Glide(80, 40, 3.0f, r, 1), 0}},
                 r);
         }},
        {"on-create-gizmo", 0.55f,
         [](int r) {
             return Layered(
                 {{Arpeggio({0, 7}, 0.05f, 0.4f, r), 0}, {Synth::Noise(0.04f, r, 3000, 60, 3), 0}},
                 r);
         }},
        {"on-gizmo-upgraded", 0.6f,
         [](int r) {
             return Arpeggio({0, 4, 7, 11, 14}, 0.06f, 0.5f, r);
         }},
        {"on-gizmo-stat-upgraded", 0.5f,
         [](int r) {
             return Arpeggio({7, 12}, 0.05f, 0.4f, r);
         }},
        {"on-card-revealed", 0.6f,
         [](int r) {
             return Layered({{Synth::Glide(300, 1500, 0.35f, r, 4), 0},
                             {Synth::Mallet(Note(24), 0.5f, r), 0.3f}},
                            r);
         }},
        {"on-card-tick", 0.4f, [](int r) { return Synth::Mallet(Note(24), 0.08f, r, 3); }},
        {"on-resource-rewarded", 0.6f,
         [](int r) {
             return Arpeggio({12, 16, 19, 24}, 0.05f, 0.4f, r);
         }},
        {"on-add-bonus-time", 0.55f,
         [](int r) {
             return Arpeggio({0, 5, 9}, 0.06f, 0.4f, r);
         }},
        {"on-bonus-meter-increased", 0.5f,
         [](int r) { return Synth::Glide(400, 1000, 0.4f, r, 3); }},
        {"on-idle-gem-collect", 0.5f,
         [](int r) {
             return Arpeggio({19, 24, 28}, 0.04f, 0.3f, r);
         }},
        {"bumper-hit", 0.6f,
         [](int r) {
             return Layered({{Synth::Mallet(Note(-12), 0.2f, r, 2), 0},
                             {Synth::Noise(0.05f, r, 3000, 60, 5), 0}},
                            r);
         }},
        {"lazer-hit", 0.4f, [](int r) { return Synth::Glide(1600, 400, 0.12f, r, 10); }},
        {"ui-click-down", 0.35f,
         [](int r) {
             return Layered({{Synth::Noise(0.025f, r, 4000, 120, 17), 0},
                             {Synth::Glide(900, 700, 0.03f, r, 60), 0}},
                            r);
         }},
        {"ui-click-up", 0.3f, [](int r) { return Synth::Glide(1100, 1300, 0.03f, r, 60); }},
        {"ui-appear", 0.35f, [](int r) { return Synth::Glide(500, 1000, 0.15f, r, 8); }},
        {"typewriter", 0.2f, [](int r) { return Synth::Noise(0.015f, r, 5000, 200, 19); }},
        {"typewriter-tardigrade", 0.3f, [](int r) { return Synth::Glide(350, 300, 0.04f, r, 40); }},
        // Music: a soft chord that loops without a seam.
        {"main_loop", 0.2f,
         [](int r) {
             // LoopingPad takes frequencies, so the semitones are converted here, unlike those
             // given to Arpeggio or Chord.
             return Synth::LoopingPad({Note(-12), Note(-5), Note(4), Note(11)}, 8.0f, r, 0.25f);
         }},
    };
    return recipes;
}

// Recordings from semitone 0 (C4) to 36 (C7), every `step` semitones.
std::vector<AudioSample> Recordings(const std::string& prefix, int step) {
    std::vector<AudioSample> s;
    // The upper bound is included: a step of 6 gives seven recordings, 12 gives four (0, 12, 24,
    // 36). The step must be above 0 or the loop would not end.
    for (int semitones = 0; semitones <= 36; semitones += step)
        s.push_back({prefix + std::to_string(semitones), static_cast<float>(semitones)});
    return s;
}

}  // namespace

const std::vector<std::string_view>& GameSoundCueNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        // Follows the table's order, so a cue added there appears here without a second edit.
        for (const CueRecipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

const std::vector<AudioSample>& BounceSamplerRecordings() {
    static const std::vector<AudioSample> samples = Recordings("bounce-note-", 6);
    return samples;
}

const std::vector<AudioSample>& MutedBounceSamplerRecordings() {
    static const std::vector<AudioSample> samples = Recordings("bounce-muted-", 12);
    return samples;
}

void RegisterGameSounds(engine::AudioSystem& audio) {
    for (const CueRecipe& r : Recipes()) audio.RegisterCue(std::string(r.name), r.make, r.gain);
    for (const AudioSample& s : BounceSamplerRecordings()) {
        float f = Note(s.Semitones);
        // The lambda holds its own copy of `f`, so it can still be called after this pass of the
        // loop has ended.
        audio.RegisterCue(
            s.AudioId, [f](int rate) { return Synth::Mallet(f, 0.8f, rate); }, 0.5f);
    }
    for (const AudioSample& s : MutedBounceSamplerRecordings()) {
        float f = Note(s.Semitones);
        audio.RegisterCue(
            s.AudioId, [f](int rate) { return Synth::Mallet(f, 0.3f, rate, 3, 0.3f); }, 0.3f);
    }
}

}  // namespace game
