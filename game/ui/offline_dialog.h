#pragma once
// The notice for a game that can trust no clock: the time servers did not
// answer and the device clock has moved too far from the last network time
// to stand in for it. No time away counts until a server answers again.

#include "game/ui/base_dialog.h"

namespace game {

class OfflineDialog : public BaseDialog {
public:
    /// Subscribes to the failed network time, then hides as every dialog does.
    void ColdBoot() override;
    void Show() override;
    void Hide() override;
    void OnNetworkTimeFailed();

private:
    /// Only a notice the player saw ends an offline session.
    bool shown = false;
};

}  // namespace game
