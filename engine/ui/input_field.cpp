/*
 * Keeps the text of a one-line field and shows it through the linked text, placeholder and caret.
 * Typed text and Backspace both end in SetText, which cleans and limits the value, stores it,
 * refreshes the parts and then raises onValueChanged. Selecting the object turns focus on and
 * deselecting turns it off, and focus decides whether input is accepted and whether LateUpdate
 * blinks the caret.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/time.h"
#include "engine/ui/event_system.h"

namespace engine::ui {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so masking the top two bits
// tells them apart.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string InputField::Limited(std::string value) const {
    // Control characters never belong in a one-line field.
    std::string clean;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    if (characterLimit <= 0) return clean;
    int count = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        // Only lead bytes count, so the cut falls between characters. With a limit of 2, "éab"
        // (four bytes) stops at the b and keeps the three bytes of "éa".
        if (!IsContinuation(static_cast<unsigned char>(clean[i])) && ++count > characterLimit)
            return clean.substr(0, i);
    }
    return clean;
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = Limited(std::move(value));
    Show();
}

void InputField::SetText(std::string value) {
    std::string limited = Limited(std::move(value));
    // Compared after limiting, so typing into a full field changes nothing and raises no event.
    if (limited == text_) return;
    text_ = std::move(limited);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ProcessText(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    // Typed text goes at the end; there is no insertion point inside the text.
    SetText(text_ + utf8);
}

void InputField::ProcessKey(platform::Key key) {
    if (!focused_) return;
    if (key == platform::Key::Backspace && !text_.empty()) {
        // Steps back to the lead byte of the last character so Backspace never leaves half of one:
        // for "aé" end goes from 2 to 1 and "a" remains.
        size_t end = text_.size() - 1;
        while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
        SetText(text_.substr(0, end));
    } else if (key == platform::Key::Return || key == platform::Key::Escape) {
        // A selected field gives up the selection through the event system, so both agree on who
        // has focus; otherwise the edit is ended here directly.
        if (EventSystem::current() != nullptr &&
            EventSystem::current()->currentSelectedGameObject() == &gameObject())
            EventSystem::current()->SetSelectedGameObject(nullptr);
        else
            OnDeselect();
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable() || EventSystem::current() == nullptr) return;
    EventSystem::current()->SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (!IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::realtimeSinceStartup();
    Show();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Without this check a deselect with no edit under way would raise onEndEdit.
    if (!focused_) return;
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->text = text_;
        // What the user types is shown literally, not read as markup.
        t->richText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::LateUpdate() {
    Graphic* c = caret.Get();
    if (c == nullptr) return;
    // Time since focus, wrapped to one blink, so the caret starts visible; the lower bound keeps
    // fmod from dividing by zero. At a rate of 1 it shows for the first half of each second.
    const float phase =
        std::fmod(Time::realtimeSinceStartup() - focusTime_, std::max(caretBlinkRate, 0.05f));
    const bool visible = focused_ && phase < caretBlinkRate * 0.5f;
    c->SetEnabled(visible);
    Text* t = textComponent.Get();
    auto* caretRect = dynamic_cast<RectTransform*>(&c->transform());
    if (!visible || t == nullptr || caretRect == nullptr || caretRect->parent() == nullptr) return;
    // After the last character, on the text's first line.
    const TextLayout& layout = t->GetLayout();
    RectTransform* textRect = t->rectTransform();
    if (textRect == nullptr) return;
    Rect r = textRect->rect();
    float x = r.xMin();
    if (!layout.glyphs.empty())
        x = layout.glyphs.back().pen.x + layout.glyphs.back().advance;
    else if (t->alignment == TextAnchor::MiddleCenter || t->alignment == TextAnchor::UpperCenter ||
             t->alignment == TextAnchor::LowerCenter)
        x = r.Center().x;
    Vec2 world = textRect->TransformPoint({x + 2, r.Center().y});
    caretRect->SetPosition(world);
}

}  // namespace engine::ui
