#pragma once
// The root of a UI: a rect transform of the reference size (1080 x 1920 by
// default) fitted into the letterboxed screen. Its elements are drawn in
// hierarchy order (parents before children, earlier siblings first), with
// canvas groups fading branches and rect masks clipping them. A canvas is
// itself a renderer: it sorts among the world's sprites by its sorting
// layer and order, so a background canvas can sit behind the universe and
// the HUD in front of it. A canvas inside another draws as part of it unless
// it overrides the sorting.

#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Graphic;

class Canvas : public Renderer {
public:
    Canvas();
    ~Canvas() override;

    /// A nested canvas that sorts on its own instead of in its parent's order.
    bool overrideSorting = false;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    /// No canvas above it.
    bool isRootCanvas() const;

    bool IsDrawnAlone() const override;
    void Draw(RenderContext& context) override;

    /// A graphic that can take the pointer, with what lies over it in the
    /// hierarchy: the clip of the masks above it and the groups' settings.
    struct Target {
        Graphic* graphic;
        Rect clip;
        bool clipped;
        CanvasGroup::State group;
    };
    /// This canvas's pointer targets in drawing order (the last is in front).
    void CollectTargets(std::vector<Target>& out) const;

    /// Every active canvas of `scene` that draws alone, back to front (by
    /// sorting layer, order, then hierarchy order). Canvases are kept in a
    /// list of their own, so this does not walk the scene.
    static void CollectSorted(Scene& scene, std::vector<Canvas*>& out);

private:
    void DrawNode(GameObject& object, RenderContext& context, bool isRoot) const;
    void CollectNode(GameObject& object, CanvasGroup::State group, bool clipped, Rect clip,
                     bool isRoot, std::vector<Target>& out) const;
};

}  // namespace engine::ui
