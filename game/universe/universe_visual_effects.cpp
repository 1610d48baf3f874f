/*
 * Shows the universe's one-shot feedback with pooled objects and passes haptics and HUD requests
 * on to their managers. A popup is taken from the pool, placed, moved inside the bounds by
 * KeepInside and then started with AnimateAndFade. A glow or burst is placed, tracked and given a
 * tween keyed on its transform, whose completion recycles it; ClearDoodads ends both kinds early.
 * Sprite-group fades work apart from these and scale the alpha a sprite had when first touched.
 * Universe has to be set before Awake, which publishes this component to the manager.
 */
#include "game/universe/universe_visual_effects.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/numbers/double_extension.h"
#include "game/ui/haptics_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/fading_text.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/screen_flash.h"
#include "game/universe/universe_manager.h"
#include "game/universe/wall.h"

namespace game {
namespace {

// The enumerator's value is used unchecked as the slot in groupRoots_, so it has to stay within 0
// to 3.
size_t IndexOf(SpriteGroup group) {
    return static_cast<size_t>(group);
}

// Everything of a pooled doodad animates on its transform, so one kill stops it all.
engine::TweenTarget DoodadTarget(engine::GameObject& object) {
    return engine::TweenTarget(object.transform());
}

void SetAlpha(engine::SpriteRenderer& sprite, float alpha) {
    sprite.color = sprite.color.WithAlpha(alpha);
}

engine::ParticleSystem* ParticlesOf(engine::GameObject& effect, const char* child) {
    engine::Transform* t = effect.transform().Find(child);
    return t != nullptr ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void UniverseVisualEffects::Awake() {
    if (Universe != nullptr) Universe->Effects = this;
}

void UniverseVisualEffects::OnDestroy() {
    // Another component may have registered itself since, and its registration must survive.
    // Falling back to None keeps Effects non-null for callers that use it without a check.
    if (Universe != nullptr && Universe->Effects == this)
        Universe->Effects = &UniverseEffects::None();
}

void UniverseVisualEffects::SetSpriteGroupRoot(SpriteGroup group, engine::Transform* root) {
    groupRoots_[IndexOf(group)] = root;
}

int UniverseVisualEffects::LiveEnergyPopups() const {
    int n = 0;
    // An entry can stay in the deque after its popup has gone inactive, so the deque's size is not
    // the number on screen.
    for (const auto& popup : energyPopups_)
        if (popup && popup->gameObject().activeSelf()) ++n;
    return n;
}

engine::GameObject* UniverseVisualEffects::Take(const ObjectTemplate& objectTemplate,
                                                engine::Transform* parent) {
    if (ObjectPool::Instance == nullptr || !objectTemplate.build || parent == nullptr)
        return nullptr;
    return &ObjectPool::Instance->Take(objectTemplate, parent);
}

void UniverseVisualEffects::Track(engine::GameObject& object) {
    liveDoodads_.emplace_back(&object);
}

void UniverseVisualEffects::Recycle(engine::GameObject& object) {
    // A tween left running would go on changing the object after its reuse, and its completion
    // would recycle it a second time.
    engine::Tweens::Kill(DoodadTarget(object));
    liveDoodads_.erase(std::remove_if(liveDoodads_.begin(), liveDoodads_.end(),
                                      [&](const engine::Ref<engine::GameObject>& r) {
                                          return !r || r.Get() == &object;
                                      }),
                       liveDoodads_.end());
    if (ObjectPool::Instance != nullptr)
        ObjectPool::Instance->Recycle(object);
    else
        object.scene().Destroy(object);
}

void UniverseVisualEffects::LightImpact() {
    if (Haptics != nullptr) Haptics->LightImpact();
}

void UniverseVisualEffects::Impact(float intensity, float light, float medium, float heavy) {
    if (Haptics != nullptr) Haptics->Impact(intensity, light, medium, heavy);
}

bool UniverseVisualEffects::ReducedMotion() const {
    const UIManager* hud = Hud();
    return hud != nullptr && hud->ReducedMotion();
}

void UniverseVisualEffects::FlashScreen(engine::Color color, float duration) {
    if (Flash != nullptr && !ReducedMotion())
        Flash->DoFlashEffect(color, duration, engine::Ease::Linear);
}

void UniverseVisualEffects::SetObjectDraggingMode(bool dragging) {
    if (UIManager* hud = Hud()) hud->ObjectDraggingMode(dragging);
}

void UniverseVisualEffects::TypeUpperRightText(const std::string& text, float secondsPerLetter) {
    if (UIManager* hud = Hud()) hud->TypeUpperRightText(text, secondsPerLetter);
}

UIManager* UniverseVisualEffects::Hud() const {
    return Universe != nullptr && Universe->game != nullptr ? Universe->game->UIManager : nullptr;
}

// Adds the amount to a popup already on screen where it can, and otherwise takes a new one. New
// popups go to the back, so the deque runs from oldest to newest.
void UniverseVisualEffects::ShowEnergyText(const MergeableObject& object) {
    // Retire the oldest popups first, so the newest always has a place.
    const bool reduced = ReducedMotion();
    // With 14 entries one is retired, leaving 13, and the push at the end makes 14 again.
    // Destroyed or inactive entries at the front go whatever the size; those behind a live one
    // wait until it leaves.
    while (!energyPopups_.empty() &&
           (static_cast<int>(energyPopups_.size()) >= kMaxEnergyPopups || !energyPopups_.front() ||
            !energyPopups_.front()->gameObject().activeSelf())) {
        FadingText* oldest = energyPopups_.front().Get();
        energyPopups_.pop_front();
        if (oldest != nullptr && oldest->gameObject().activeSelf()) oldest->Recycle();
    }
    const MergeableObject::EnergyText& values = object.energyFadingText;
    // A popup that would land on one still showing adds its amount to it
    // instead: a busy corner shows one growing sum, not a stack of numbers.
    // With reduced motion a few popups at most: past them, the newest sums all.
    const bool full = reduced && LiveEnergyPopups() >= kReducedMotionEnergyPopups;
    // Newest first. When full is set, the first live popup with a text takes the amount wherever
    // it lies: with three showing under reduced motion, a fourth amount joins the newest.
    for (auto it = energyPopups_.rbegin(); it != energyPopups_.rend(); ++it) {
        FadingText* shown = it->Get();
        if (shown == nullptr || !shown->gameObject().activeSelf() || shown->Text == nullptr)
            continue;
        const engine::Transform& t = shown->transform();
        const float size = shown->Text->scaledFontSize();  // as large as the text size draws it
        const engine::Rect place =
            Footprint(values.localPosition, values.scale, "+" + values.text, size);
        if (!full && !Overlaps(place, Footprint(t.localPosition(), t.localScale().x,
                                                shown->Text->text, size)))
            continue;
        shown->Amount += values.amount;
        const std::string sum = "+" + DoubleExtension::ToLetterSuffix(shown->Amount);
        for (engine::ui::Text* text : shown->TargetText) text->text = sum;
        // The sum can be wider than the text it replaces, so the popup is fitted again before it
        // is animated.
        KeepInside(*shown);
        shown->AnimateAndFade();
        return;
    }
    engine::GameObject* popup = Take(EnergyTextTemplate, PopupRoot);
    if (popup == nullptr) return;
    auto* text = popup->GetComponent<FadingText>();
    if (text == nullptr) return;
    // A pooled popup may still carry the sum of its last use, so the amount is assigned, not
    // added.
    text->Amount = values.amount;
    for (engine::ui::Text* t : text->TargetText) t->text = "+" + values.text;
    popup->transform().SetLocalPosition(values.localPosition);
    popup->transform().SetLocalScale(engine::Vec2{values.scale, values.scale});
    // KeepInside measures the text, scale and position set above, so it has to come after them.
    KeepInside(*text);
    text->AnimateAndFade();
    energyPopups_.emplace_back(text);
}

// Five letters at font size 40 and scale 1 give a width of 5 * 40 * 0.6 + 24 = 144 and a height of
// 40 + 12 = 52, centred on the position.
engine::Rect UniverseVisualEffects::Footprint(engine::Vec2 at, float scale, const std::string& text,
                                              float fontSize) {
    // Estimated from the letters (the new popup has no laid-out text yet),
    // the same way for both popups compared.
    // A little room around each, so that two sums never read as one number.
    const float height = fontSize * scale + kPopupMargin;
    const float width =
        static_cast<float>(text.size()) * fontSize * 0.6f * scale + 2 * kPopupMargin;
    return {at.x - width / 2, at.y - height / 2, width, height};
}

bool UniverseVisualEffects::Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

void UniverseVisualEffects::KeepInside(FadingText& popup) const {
    if (popup.Text == nullptr || popup.transform().parent() == nullptr) return;
    engine::Transform& t = popup.transform();
    // The text's extent about the popup's centre, in the popup's parent's units.
    const float scale = t.localScale().x;
    const float half = popup.Text->preferredWidth() * 0.5f * scale + kPopupMargin;
    // The text may sit beside the popup's own centre. Its offset is in the popup's units, hence
    // the scale, and is taken off both limits so that the text, not the centre, stops at the edge.
    const float offset = popup.Text->transform().localPosition().x * scale;
    const float halfHeight = popup.Text->scaledFontSize() * 0.5f * scale + kPopupMargin;
    // The popup canvas sits on the doodad root with no offset or scale of its own.
    engine::Vec2 p = t.localPosition();
    // A text 200 wide at scale 1 with no offset has half = 112, so with the default bounds its
    // centre is held between -428 and 428.
    const float left = PopupBounds.xMin() + half - offset;
    const float right = PopupBounds.xMax() - half - offset;
    // A text wider than the bounds gives left > right, and std::clamp is undefined for reversed
    // limits, so x then stays as it was. The height below is guarded the same way.
    if (left <= right) p.x = std::clamp(p.x, left, right);
    // Risen to the top of its path it still lies inside the universe, clear
    // of the HUD above it and of the open store below.
    const float floor =
        Universe != nullptr ? Universe->FloorY(PopupBounds.yMin()) : PopupBounds.yMin();
    const float low = floor + halfHeight;
    const float high = PopupBounds.yMax() - halfHeight - FadingText::kRise;
    if (low <= high) p.y = std::clamp(p.y, low, high);
    t.SetLocalPosition(p);
}

void UniverseVisualEffects::ShowMergeCoinText(engine::Vec2 worldPosition) {
    engine::GameObject* popup = Take(MergeCoinTextTemplate, PopupRoot);
    if (popup == nullptr) return;
    popup->transform().SetPosition(worldPosition);
    popup->transform().SetLocalScale(engine::Vec2{1, 1});
    if (auto* text = popup->GetComponent<FadingText>()) {
        KeepInside(*text);
        text->AnimateAndFade();
    }
}

void UniverseVisualEffects::ShowLockedMergeHint(engine::Vec2 worldPosition,
                                                const std::string& text) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Hints inside the interval are dropped, not queued. The first one passes because lastHintAt_
    // starts far in the past.
    if (now - lastHintAt_ < kHintInterval) return;
    engine::GameObject* popup = Take(HintTextTemplate, PopupRoot);
    if (popup == nullptr) return;
    // Noted only once a popup was obtained, so a failed Take does not use up the interval.
    lastHintAt_ = now;
    popup->transform().SetPosition(worldPosition);
    popup->transform().SetLocalScale(engine::Vec2{1, 1});
    if (auto* hint = popup->GetComponent<FadingText>()) {
        for (engine::ui::Text* t : hint->TargetText) t->text = text;
        KeepInside(*hint);
        hint->AnimateAndFade();
    }
}

void UniverseVisualEffects::ShowMergeEffect(const MergeableObject& merged) {
    engine::GameObject* burst = Take(MergeEffectTemplate, DoodadRoot);
    if (burst == nullptr) return;
    burst->transform().SetPosition(merged.transform().position());
    // An object 40 wide is treated as 90, which gives spark speeds of 180 to 450 and sizes of 16.2
    // to 36.
    const float w = std::max(merged.MinRelativeWidth(), kMinBurstWidth);
    const engine::Color color = merged.Config.SpriteColor;
    const engine::Color bright = engine::Color::Lerp(color, engine::Color::White(), 0.55f);
    // Unsigned multiplication wraps, so neighbouring ids get seeds far apart: id 1 gives
    // 2654435762, id 2 gives 1013904227. The same id repeats its seed.
    const uint32_t seed = static_cast<uint32_t>(merged.InstanceId) * 2654435761u + 1u;
    if (engine::ParticleSystem* sparks = ParticlesOf(*burst, "Sparks")) {
        // Sparks fly out to about two widths and slow down.
        sparks->Clear();
        sparks->SetSeed(seed);
        sparks->startSpeedMin = w * 2.0f;
        sparks->startSpeedMax = w * 5.0f;
        sparks->startSizeMin = w * 0.18f;
        sparks->startSizeMax = w * 0.4f;
        sparks->shapeRadius = w * 0.25f;
        sparks->startColor = bright;
        sparks->endColor = color.WithAlpha(0);
        sparks->Emit(ReducedMotion() ? kMergeSparks / 2 : kMergeSparks);
    }
    if (engine::ParticleSystem* ring = ParticlesOf(*burst, "Ring")) {
        // One ring that grows from the object's size to three and a half times it.
        ring->Clear();
        ring->startSizeMin = ring->startSizeMax = w;
        ring->startColor = bright;
        ring->endColor = color.WithAlpha(0);
        ring->Emit(1);
    }
    Track(*burst);
    // This tween changes nothing and serves as a timer. Keyed on the burst's transform, it is
    // cancelled when ClearDoodads recycles the burst before its time is up.
    engine::Tweens::Value(DoodadTarget(*burst), 0, 1, kMergeEffectLifetime, [](float) {
    }).OnComplete([this, burst] { Recycle(*burst); });
}

void UniverseVisualEffects::ShowCreateEffect(engine::GameObject& effect,
                                             const MergeableObject& object) {
    if (DressCreateEffect) DressCreateEffect(effect, object);
}

void UniverseVisualEffects::ShowWallGlow(const Wall& wall) {
    engine::GameObject* glow = Take(WallHitTemplate, DoodadRoot);
    if (glow == nullptr) return;
    glow->transform().SetPosition(wall.Glow.worldPosition);
    glow->transform().SetLocalScale(engine::Vec2{wall.Glow.size, wall.Glow.size});
    auto* sprite = glow->GetComponentInChildren<engine::SpriteRenderer>();
    if (sprite == nullptr) return;
    // An earlier use may have left the sprite faded out, so it is made opaque before the first
    // tween step.
    SetAlpha(*sprite, 1);
    Track(*glow);
    engine::Tweens::Value(DoodadTarget(*glow), 1, 0, Wall::kGlowFadeTime, [sprite](float a) {
        SetAlpha(*sprite, a);
    }).OnComplete([this, glow] { Recycle(*glow); });
}

void UniverseVisualEffects::ClearDoodads() {
    for (const auto& popup : energyPopups_)
        if (popup && popup->gameObject().activeSelf()) popup->Recycle();
    energyPopups_.clear();
    // Coin and hint popups are kept in no list, so they are found through their parent.
    if (PopupRoot != nullptr) {
        std::vector<FadingText*> texts;
        PopupRoot->gameObject().GetComponentsInChildren(texts);
        for (FadingText* t : texts) t->Recycle();
    }
    // Recycle erases from liveDoodads_, which would invalidate a loop running over it, so the loop
    // walks a copy.
    std::vector<engine::Ref<engine::GameObject>> live = liveDoodads_;
    for (const auto& ref : live)
        if (engine::GameObject* o = ref.Get()) Recycle(*o);
}

void UniverseVisualEffects::FadeSprites(SpriteGroup group, float alpha, float duration) {
    if (group == SpriteGroup::Doodads && alpha <= 0 && duration <= 0) {
        // Popups and bursts of the old scale have no place in the new one.
        ClearDoodads();
        return;
    }
    engine::Transform* root = groupRoots_[IndexOf(group)];
    if (root == nullptr) return;
    // Sprites gone since (an obstacle set replaced at a prestige) are forgotten.
    faded_.erase(std::remove_if(faded_.begin(), faded_.end(),
                                [](const FadedSprite& f) { return !f.sprite; }),
                 faded_.end());
    std::vector<engine::SpriteRenderer*> sprites;
    root->gameObject().GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites) {
        // Scaled from the rest alpha, not the current one: a sprite resting at 0.4 goes to 0 with
        // alpha 0 and back to 0.4 with alpha 1, where scaling the current value would leave it at
        // 0.
        const float to = RestAlphaOf(*sprite) * alpha;
        engine::TweenTarget target(sprite, *sprite);
        // A fade still running on this sprite would fight the new one, or overwrite the alpha set
        // at once below.
        engine::Tweens::Kill(target);
        if (duration <= 0) {
            SetAlpha(*sprite, to);
            continue;
        }
        engine::Tweens::To<float>(
            target, [sprite] { return sprite->color.a; },
            [sprite](float a) { SetAlpha(*sprite, a); }, to, duration);
    }
}

// The first call for a sprite records its current alpha, so it must come before any fade writes to
// it, as it does in FadeSprites. Later calls return the recorded value, even in the middle of a
// fade.
float UniverseVisualEffects::RestAlphaOf(engine::SpriteRenderer& sprite) {
    for (const FadedSprite& f : faded_)
        if (f.sprite.Get() == &sprite) return f.restAlpha;
    // First touched now, so what it shows now is its own alpha.
    faded_.push_back({&sprite, sprite.color.a});
    return sprite.color.a;
}

}  // namespace game
