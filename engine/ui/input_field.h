#pragma once
// A one-line text input: a tap focuses it, typed text goes in (up to the
// character limit), Backspace removes the last character, Return or a tap
// elsewhere ends the edit. The placeholder shows while it is empty; a
// blinking caret while it is focused.

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "platform/backend.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
public:
    /// Weak references to the parts (the builder makes them).
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;
    /// Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    /// Seconds of one caret blink.
    float caretBlinkRate = 1.0f;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }

    /// Typed text (UTF-8) and editing keys while focused; the UI system sends them.
    void ProcessText(const std::string& utf8);
    void ProcessKey(platform::Key key);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void LateUpdate() override;

private:
    void Show();
    std::string Limited(std::string value) const;

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace engine::ui
