#pragma once
// A picture in a UI rectangle: a sprite (or plain colour without one),
// stretched, cut in nine (panels keep their corners), or filled part-way
// horizontally, vertically or radially (progress bars, cooldown rings).

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/settings_watch.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
    /// 0 bottom, 1 right, 2 top, 3 left (where the filled arc starts).
    enum FillOrigin { kOriginLeftOrBottom = 0, kOriginRight = 1, kOriginTop = 2, kOriginLeft = 3 };

    /// Not owned; null draws the colour alone.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// 0..1 of the picture shown (Filled).
    float fillAmount = 1;
    /// Radial360: the arc grows clockwise from its origin.
    bool fillClockwise = true;
    /// Simple: keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;
    /// Sliced: scales the border (2 halves the corners).
    float pixelsPerUnitMultiplier = 1;

    /// Sizes the rectangle to the sprite.
    void SetNativeSize();

    void DrawGraphic(RenderContext& context) override;

    float preferredWidth() const override { return sprite != nullptr ? sprite->WorldSize().x : -1; }
    float preferredHeight() const override {
        return sprite != nullptr ? sprite->WorldSize().y : -1;
    }
    /// Another sprite, or one of another size.
    bool TakeLayoutChange() override {
        return watch_.Changed({sprite, sprite != nullptr ? sprite->WorldSize() : Vec2{}});
    }

private:
    struct Measured {
        const Sprite* sprite;
        Vec2 size;
        bool operator==(const Measured&) const = default;
    };
    SettingsWatch<Measured> watch_;

    void DrawRadial(RenderContext& context, const Rect& rect, const SpriteStyle& style);
};

}  // namespace engine::ui
