/*
 * Goes through the manager's objects and draws one tinted, additive glow at each visible object
 * whose group has at least two members.
 */
#include "game/universe/glue_renderer.h"

#include "engine/render/render_context.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {

void GlueRenderer::Draw(engine::RenderContext& context) {
    if (manager == nullptr || glowSprite == nullptr) return;
    engine::SpriteStyle style;
    style.blend = platform::BlendMode::Additive;
    for (const MergeableObject* o : manager->AllObjects) {
        if (o->GroupedObjects == nullptr || o->GroupedObjects->size() < 2) continue;
        const engine::Transform& t = o->transform();
        // Sized from the world scale, so an object 10 world units wide gets a glow 19 wide.
        const float size = t.lossyScale().x * kGlowSize;
        if (!context.IsVisible(t.position(), size)) continue;
        style.color = o->Config.SpriteColor.WithAlpha(kGlowAlpha);
        context.DrawSprite(glowSprite, {t.position(), {size, size}, 0}, style);
    }
}

}  // namespace game
