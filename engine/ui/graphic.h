#pragma once
// Base of every visible UI element: something drawn in its rectangle, in
// the order of the canvas's hierarchy (later children in front), and a
// target the pointer can hit.

#include "engine/object.h"
#include "engine/render/render_context.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether the pointer can hit this element (and so block what is behind it).
    bool raycastTarget = true;
    Material material = Material::Default;
    /// Multiplies `color`; controls set it for their pressed and disabled looks.
    Color tint = Color::White();

    /// The element's rect transform; null when the object has a plain transform.
    RectTransform* rectTransform() const { return transform().AsRectTransform(); }
    /// Draws the element; the context is in canvas units.
    virtual void DrawGraphic(RenderContext& context) = 0;
    /// Whether the canvas point lies on the element (its rectangle by default).
    virtual bool Raycast(Vec2 canvasPoint) const;

protected:
    /// `color` times `tint`.
    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    /// Where a rectangle of local space lies in the canvas.
    Placement PlacementOf(const Rect& local) const;
};

}  // namespace engine::ui
