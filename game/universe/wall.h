#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace game {

class MergeableObject;
struct ObjectConfig;

/// One of the universe's four walls. An object that bounces off it produces
/// Energy (at most once per cooldown), and the wall glows where it was hit and
/// plays a note: the wall picks the scale step, the object's kind the octave.
class Wall : public engine::Component {
public:
    /// The glow of the latest hit, for the renderer: it starts at alpha 1 and
    /// fades to 0 over `kGlowFadeTime` real seconds.
    struct GlowValues {
        bool shown = false;
        engine::Vec2 worldPosition;
        float size = 0;
    };

    static constexpr float kGlowFadeTime = 0.6f;
    /// Notes played by the bounce sampler before the walls move a step up
    /// (and as many again before they move back).
    static constexpr int kNotesPerShift = 48;

    /// Notes the bounce sampler has played, across all walls; lives for the process.
    static inline int32_t NoteOffset = 0;

    engine::Collider* Collider = nullptr;
    engine::Ref<MergeableObject> other;
    GlowValues Glow;
    /// Glow size for an object of the best kind unlocked.
    float energyGlowSize = 150;
    float energyGlowSizeLastHit = 0;
    std::vector<float> semitones;
    int32_t noteOffset = 0;
    float octave = 0;
    float selectedNote = 0;
    bool playedNote = false;

    /// The config of the best kind unlocked.
    static const ObjectConfig& topConfig();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ShowEnergyEffect(MergeableObject& target, engine::Vec2 worldPosition);
    void PlayNote(const MergeableObject& target);
};

}  // namespace game
