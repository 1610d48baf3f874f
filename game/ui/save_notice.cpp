/*
 * Waits for a non-empty message, shows it once and counts down in unscaled time; shown_ stays set,
 * so later messages are ignored.
 */
#include "game/ui/save_notice.h"

#include "engine/time.h"
#include "engine/ui/text.h"

namespace game {

void SaveNotice::Update() {
    if (!shown_) {
        if (Message == nullptr || Message->empty()) return;
        shown_ = true;
        remaining_ = kSeconds;
        Text->text = *Message;
        Panel->SetActive(true);
        return;
    }
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) Panel->SetActive(false);
}

}  // namespace game
