#pragma once
// The layout pass over one canvas. Rectangles that lay each other out form
// an island: a rectangle, the children its layout groups place, theirs, and
// so on; nothing outside an island reads what is laid out inside it except
// through the rectangles' sizes. Each island is laid out as a whole (sizes
// reported children first, then widths set parents first, then the same
// for heights), and only when something it reads changed: a rectangle's
// shape, parent, children, active flag, components or their settings, or a
// hand-set position of a child a group places. Islands are visited from
// the top down, so an island inside a rectangle that an upper island
// resized is laid out after it in the same pass.

#include <vector>

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out again the islands under `root` (its own included, with
    /// `root` as its top) where something changed since the last pass.
    /// Returns whether it laid out any.
    static bool Rebuild(RectTransform& root);

private:
    static bool HasChange(const RectTransform& node, bool isTop);
    static void Collect(RectTransform& node, std::vector<RectTransform*>& out);
    static void LayOut(const std::vector<RectTransform*>& nodes);
    static bool Visit(RectTransform& top);
    static bool Descend(RectTransform& member);
};

}  // namespace engine::ui
