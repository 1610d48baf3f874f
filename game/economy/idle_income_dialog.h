#pragma once

#include <string>

#include "engine/object.h"

namespace game {

class Game;

/// Not built yet: nothing is shown (Show only counts); the resume pays idle income at once.
class IdleIncomeDialog : public engine::Component {
public:
    Game* game = nullptr;

    /// One-time set-up (resume sequence, step 8).
    void Initialize() { coldBoot = false; }
    virtual void Show() { ++TimesShown; }

    std::string AwayText;
    bool ClaimForGemsButtonShown = true;
    bool ClaimForAdButtonShown = true;
    bool ClaimButtonShown = true;
    int TimesShown = 0;

protected:
    bool coldBoot = true;
};

}  // namespace game
