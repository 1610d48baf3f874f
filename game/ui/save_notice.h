#pragma once
// A message about the save shown over the game for a few seconds after
// start-up: that a stored copy could not be read and where it was kept.

#include <string>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component {
public:
    /// Seconds the message stays (real time, so a paused game still shows it).
    static constexpr float kSeconds = 12;

    /// The message to show; empty: nothing. Not owned; read until it is shown.
    const std::string* Message = nullptr;
    /// Shown while the message is; starts hidden.
    engine::GameObject* Panel = nullptr;
    engine::ui::Text* Text = nullptr;

    void Update() override;

    bool IsShowing() const { return remaining_ > 0; }

private:
    bool shown_ = false;
    float remaining_ = 0;
};

}  // namespace game
