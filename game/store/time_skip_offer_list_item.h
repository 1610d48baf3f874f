#pragma once
// A time skip for sale: the universe earns the skipped time at once (the idle
// dialog pays it out) and the whole screen flashes.

#include "engine/math.h"
#include "game/store/store_list_item_base.h"

namespace game {

class TimeSkipOfferListItem : public StoreListItemBase {
public:
    /// The screen's flash after a purchase (a scene value).
    engine::Color TimeSkipFlashEffectColor = engine::Color::White();
    /// Seconds the flash takes to fade.
    static constexpr float kFlashSeconds = 1.5f;

    /// Puts the skip's length into the title ("Skip {0}").
    void Coldboot() override;
    void OnClick() override;
};

}  // namespace game
