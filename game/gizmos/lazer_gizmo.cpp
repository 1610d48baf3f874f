#include "game/gizmos/lazer_gizmo.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "game/gizmos/gizmo_parts.h"
#include "game/universe/mergeable_object.h"

namespace game {

void LazerGizmo::Initialize() {
    Gizmo::Initialize();
    if (DisplayOnly)
        SetState(GizmoState::Active);
    else
        InitializeCooling();
    // Resuming into a state shows or hides the beam without an entry step.
    if (Beam != nullptr) Beam->SetActive(State() == GizmoState::Active);
}

void LazerGizmo::OnUpdate() {
    Gizmo::OnUpdate();
    const float length = GizmoLevelConfig.Size;
    if (Beam != nullptr) Beam->transform().SetLocalScale(engine::Vec2{1, length});
    Size = {BaseSize.x, BaseSize.y * length};
}

void LazerGizmo::SetBeam(engine::GameObject& beam) {
    Beam = &beam;
    std::vector<engine::SpriteRenderer*> pictures;
    beam.GetComponentsInChildren(pictures, true);
    for (engine::SpriteRenderer* picture : pictures)
        beamPictures.push_back({picture, picture->color});
    auto& relay = beam.AddComponent<GizmoTriggerRelay>();
    relay.onEnter = [this](engine::Collider& other) { OnBeamEnter(other); };
    relay.onExit = [this](engine::Collider& other) { OnBeamExit(other); };
}

void LazerGizmo::OnBeamEnter(engine::Collider& other) {
    MergeableObject* object = ZoneObjectList::ObjectOf(other);
    if (object == nullptr) return;
    // One payment per entry: a second collider of the same object, or the
    // object lying still in the beam, adds nothing.
    if (!inBeam.Add(*object) || State() != GizmoState::Active) return;
    object->ProduceEnergy(GizmoLevelConfig.EnergyMultiplier,
                          EnergySource::Gizmo(static_cast<int32_t>(Type())));
    engine::Audio::PlayCue("lazer-hit");
}

void LazerGizmo::OnBeamExit(engine::Collider& other) {
    if (MergeableObject* object = ZoneObjectList::ObjectOf(other)) inBeam.Remove(*object);
}

void LazerGizmo::EnterState() {
    const bool on = State() == GizmoState::Active;
    // A hidden beam hears no exits: whatever was in it comes in afresh next time.
    if (!on) inBeam.Clear();
    if (Beam != nullptr) Beam->SetActive(on);
}

void LazerGizmo::UpdateLazer() {
    if (Beam == nullptr || !Beam->activeSelf()) return;
    // A flicker of the beam's brightness, so a lit beam reads as live. Only
    // the colour: the alpha belongs to the universe's fades.
    const float pulse = 0.85f + 0.15f * std::sin(engine::Time::time() * 18.0f);
    for (const BeamPicture& p : beamPictures) {
        const engine::Color c = p.color;
        p.renderer->color =
            engine::Color(c.r * pulse, c.g * pulse, c.b * pulse, p.renderer->color.a);
    }
}

}  // namespace game
