#pragma once
// The layout pass over one canvas: sizes reported children first, then
// widths set parents first, then the same for heights.

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out every active layout group and fitter under `root`.
    static void Rebuild(RectTransform& root);
};

}  // namespace engine::ui
