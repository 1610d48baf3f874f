#pragma once
// Builds the usual UI elements in code, each as a small hierarchy of
// objects with the components wired up: canvases, rectangles, images,
// texts, buttons with a label, sliders, toggles, scroll views with a
// masked viewport, input fields. Every element is anchored at its
// parent's centre with the given position and size; change anchors after.

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class UIBuilder {
public:
    explicit UIBuilder(Scene& scene) : scene_(scene) {}

    /// A root canvas of the reference size.
    Canvas& CreateCanvas(const std::string& name,
                         const std::string& sortingLayer = SortingLayers::kDefault,
                         int sortingOrder = 0);
    RectTransform& CreateRect(const std::string& name, Transform& parent, Vec2 position, Vec2 size);
    /// A rectangle that fills its parent, `inset` in from every edge.
    RectTransform& CreateStretched(const std::string& name, Transform& parent, float inset = 0);
    /// A picture; a sprite with a border is cut in nine.
    Image& CreateImage(const std::string& name, Transform& parent, const Sprite* sprite,
                       Color color, Vec2 position, Vec2 size);
    Text& CreateText(const std::string& name, Transform& parent, const std::string& text,
                     float fontSize, Color color, TextAnchor alignment, Vec2 position, Vec2 size);
    /// A button: its background image (the target graphic) and a centred label child named "Label".
    Button& CreateButton(const std::string& name, Transform& parent, const std::string& label,
                         const Sprite* sprite, Color color, Vec2 position, Vec2 size,
                         float fontSize = 44);
    /// The same with a button class of the caller's (one derived from Button).
    template <class B>
    B& CreateButtonAs(const std::string& name, Transform& parent, const std::string& label,
                      const Sprite* sprite, Color color, Vec2 position, Vec2 size,
                      float fontSize = 44) {
        Image& background = CreateImage(name, parent, sprite, color, position, size);
        B& button = background.gameObject().template AddComponent<B>();
        button.targetGraphic = &background;
        AddButtonLabel(background, label, size, fontSize);
        return button;
    }
    /// A horizontal slider: background, "Fill Area/Fill" and "Handle Slide Area/Handle".
    Slider& CreateSlider(const std::string& name, Transform& parent, const Sprite* bar,
                         const Sprite* knob, Color track, Color fill, Vec2 position, Vec2 size);
    Toggle& CreateToggle(const std::string& name, Transform& parent, const Sprite* box,
                         const Sprite* check, Vec2 position, float size);
    /// A scroll view: a "Viewport" child with a rect mask and a "Content"
    /// child anchored to its upper left, as large as the viewport to begin with.
    ScrollRect& CreateScrollView(const std::string& name, Transform& parent, Vec2 position,
                                 Vec2 size, bool horizontal, bool vertical);
    /// An input field: background, "Placeholder", "Text" and "Caret" children.
    InputField& CreateInputField(const std::string& name, Transform& parent, const Sprite* sprite,
                                 const std::string& placeholder, Vec2 position, Vec2 size,
                                 float fontSize = 44);

    /// The content rectangle of a scroll view made here.
    static RectTransform& ContentOf(ScrollRect& scroll);

private:
    Text& AddButtonLabel(Image& background, const std::string& label, Vec2 size, float fontSize);
    Scene& scene_;
};

}  // namespace engine::ui
