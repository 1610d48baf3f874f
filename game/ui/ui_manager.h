#pragma once

#include "game/core/base_manager.h"

namespace game {

class IdleIncomeDialog;

/// The UI root: the HUD, and the way to every dialog.
class UIManager : public BaseManager {
public:
    game::IdleIncomeDialog* IdleIncomeDialog = nullptr;
};

}  // namespace game
