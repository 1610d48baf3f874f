/*
 * Assembles UI elements from scene objects: CreateRect makes the object, CreateImage and
 * CreateText add a graphic to it, and the larger builders combine these and hand the parts to the
 * controlling component. That component sits on the same object as the background image, or on the
 * root rectangle for a scroll view, and the other parts are its descendants. Children are first
 * made with placeholder positions and sizes, then given their real anchors and offsets. The
 * returned references are to components owned by their objects, not by the builder.
 */
#include "engine/ui/ui_builder.h"

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {

Canvas& UIBuilder::CreateCanvas(const std::string& name, const std::string& sortingLayer,
                                int sortingOrder) {
    GameObject& o = scene_.CreateObjectWith<RectTransform>(name);
    auto& rt = o.transformAs<RectTransform>();
    // UISystem::UpdateLayout puts a root canvas with no parent rectangle back to this size, so a
    // different size set on one does not last.
    rt.SetSizeDelta(Screen::ReferenceSize());
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.SetSortingLayerName(sortingLayer);
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& UIBuilder::CreateRect(const std::string& name, Transform& parent, Vec2 position,
                                     Vec2 size) {
    GameObject& o = scene_.CreateObjectWith<RectTransform>(name, &parent);
    auto& rt = o.transformAs<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

RectTransform& UIBuilder::CreateStretched(const std::string& name, Transform& parent, float inset) {
    RectTransform& rt = CreateRect(name, parent, {}, {});
    // Anchors go first because the offsets are measured from them: with the corners pinned to the
    // parent's, an inset of 10 in a 200 by 100 parent leaves 180 by 80, and the rectangle follows
    // when the parent is resized.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({inset, inset});
    rt.SetOffsetMax({-inset, -inset});
    return rt;
}

Image& UIBuilder::CreateImage(const std::string& name, Transform& parent, const Sprite* sprite,
                              Color color, Vec2 position, Vec2 size) {
    RectTransform& rt = CreateRect(name, parent, position, size);
    Image& image = rt.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    // Only a sprite with a border is sliced, which keeps its corners unstretched; others keep the
    // Image's default type.
    if (sprite != nullptr && !sprite->Border().IsZero()) image.type = Image::Type::Sliced;
    return image;
}

Text& UIBuilder::CreateText(const std::string& name, Transform& parent, const std::string& text,
                            float fontSize, Color color, TextAnchor alignment, Vec2 position,
                            Vec2 size) {
    RectTransform& rt = CreateRect(name, parent, position, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    // Texts don't take the pointer, so a label does not come between the pointer and the button or
    // field behind it. Set it again on a text that must be hit itself.
    t.raycastTarget = false;
    return t;
}

Button& UIBuilder::CreateButton(const std::string& name, Transform& parent,
                                const std::string& label, const Sprite* sprite, Color color,
                                Vec2 position, Vec2 size, float fontSize) {
    // Shares the template with callers that bring their own button class, so both get the same
    // target graphic and label.
    return CreateButtonAs<Button>(name, parent, label, sprite, color, position, size, fontSize);
}

Text& UIBuilder::AddButtonLabel(Image& background, const std::string& label, Vec2 size,
                                float fontSize) {
    Text& text = CreateText("Label", background.transform(), label, fontSize, Color::White(),
                            TextAnchor::MiddleCenter, {}, size);
    text.fontStyle = platform::FontStyle::Bold;
    auto& labelRect = text.transform();
    // The label is stretched over the background, and a size delta of zero then means exactly as
    // large as it. This replaces the fixed size given above, so the label keeps filling a button
    // that is resized later.
    static_cast<RectTransform&>(labelRect).SetAnchors({0, 0}, {1, 1});
    static_cast<RectTransform&>(labelRect).SetSizeDelta({0, 0});
    return text;
}

Slider& UIBuilder::CreateSlider(const std::string& name, Transform& parent, const Sprite* bar,
                                const Sprite* knob, Color track, Color fill, Vec2 position,
                                Vec2 size) {
    Image& background = CreateImage(name, parent, bar, track, position, size);
    Slider& slider = background.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = CreateStretched("Fill Area", background.transform());
    Image& fillImage = CreateImage("Fill", fillArea, bar, fill, {}, {});
    auto& fillRect = static_cast<RectTransform&>(fillImage.transform());
    // Both anchors lie on the left edge, so the fill starts with no width and the full height of
    // its area. Its width then comes from moving the right anchor: at x = 0.5 it covers half.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    RectTransform& handleArea = CreateStretched("Handle Slide Area", background.transform());
    // The knob is a square half as high again as the bar: a bar 20 high gets a knob of 30 by 30,
    // standing out 5 above and below when centred.
    Image& handle =
        CreateImage("Handle", handleArea, knob, Color::White(), {}, {size.y * 1.5f, size.y * 1.5f});
    slider.fillRect = &fillImage.gameObject();
    slider.handleRect = &handle.gameObject();
    // The target graphic is the knob, not the bar that carries the Slider.
    slider.targetGraphic = &handle;
    return slider;
}

Toggle& UIBuilder::CreateToggle(const std::string& name, Transform& parent, const Sprite* box,
                                const Sprite* check, Vec2 position, float size) {
    Image& background = CreateImage(name, parent, box, Color::White(), position, {size, size});
    Toggle& toggle = background.gameObject().AddComponent<Toggle>();
    // The mark covers 80 percent of the box, so a box of 50 gets a mark of 40. It is the part
    // Toggle enables and disables, while the box stays visible as the target graphic.
    Image& mark = CreateImage("Checkmark", background.transform(), check,
                              Color::FromBytes(40, 160, 90), {}, {size * 0.8f, size * 0.8f});
    mark.raycastTarget = false;
    toggle.targetGraphic = &background;
    toggle.graphic = &mark;
    return toggle;
}

ScrollRect& UIBuilder::CreateScrollView(const std::string& name, Transform& parent, Vec2 position,
                                        Vec2 size, bool horizontal, bool vertical) {
    RectTransform& root = CreateRect(name, parent, position, size);
    ScrollRect& scroll = root.gameObject().AddComponent<ScrollRect>();
    RectTransform& viewport = CreateStretched("Viewport", root);
    viewport.gameObject().AddComponent<RectMask2D>();
    // An invisible image, so the whole view takes the pointer, gaps included.
    Image& catcher = viewport.gameObject().AddComponent<Image>();
    catcher.color = Color::Clear();
    RectTransform& content = CreateRect("Content", viewport, {}, size);
    // Anchor and pivot both sit at the upper left, so position zero puts the content's corner on
    // the viewport's, and a larger size then grows right and down. The position is set last, once
    // both are in place.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.viewport = &viewport.gameObject();
    scroll.content = &content.gameObject();
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    return scroll;
}

// The scroll view must have its content assigned, as CreateScrollView does; the reference is
// followed without a check.
RectTransform& UIBuilder::ContentOf(ScrollRect& scroll) {
    return scroll.content->transformAs<RectTransform>();
}

InputField& UIBuilder::CreateInputField(const std::string& name, Transform& parent,
                                        const Sprite* sprite, const std::string& placeholder,
                                        Vec2 position, Vec2 size, float fontSize) {
    Image& background = CreateImage(name, parent, sprite, Color::White(), position, size);
    InputField& field = background.gameObject().AddComponent<InputField>();
    // The side margin follows the field's height: a field 80 high has an inset of 20, and the size
    // delta of -40 makes its texts that much narrower than the background. Placeholder and text
    // use the same rectangle settings, so typed text starts where the hint did.
    const float inset = size.y * 0.25f;
    Text& hint = CreateText("Placeholder", background.transform(), placeholder, fontSize,
                            Color(0.5f, 0.5f, 0.55f, 0.8f), TextAnchor::MiddleLeft, {}, {});
    static_cast<RectTransform&>(hint.transform()).SetAnchors({0, 0}, {1, 1});
    static_cast<RectTransform&>(hint.transform()).SetSizeDelta({-2 * inset, 0});
    hint.wrap = false;
    Text& text = CreateText("Text", background.transform(), "", fontSize, Color(0.1f, 0.1f, 0.15f),
                            TextAnchor::MiddleLeft, {}, {});
    static_cast<RectTransform&>(text.transform()).SetAnchors({0, 0}, {1, 1});
    static_cast<RectTransform&>(text.transform()).SetSizeDelta({-2 * inset, 0});
    // Without wrapping, a long entry stays on one line and runs past the rectangle's width; only a
    // newline in the text would start another.
    text.wrap = false;
    // A caret without a sprite, 4 units wide and a little taller than the font size: 48.4 at size
    // 44.
    Image& caret = CreateImage("Caret", background.transform(), nullptr, Color(0.1f, 0.1f, 0.15f),
                               {}, {4, fontSize * 1.1f});
    caret.raycastTarget = false;
    // Starts hidden, since a new field is not being edited yet.
    caret.SetEnabled(false);
    field.targetGraphic = &background;
    field.textComponent = &text;
    field.placeholder = &hint;
    field.caret = &caret;
    return field;
}

}  // namespace engine::ui
