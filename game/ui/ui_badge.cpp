/*
 * Writes a count into the badge's label as decimal digits, zero included.
 */
#include "game/ui/ui_badge.h"

#include <string>

#include "engine/ui/text.h"

namespace game {

void UIBadge::SetCount(int32_t count) {
    if (Text != nullptr) Text->text = std::to_string(count);
}

}  // namespace game
