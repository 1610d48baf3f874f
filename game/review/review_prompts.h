#pragma once
// The privacy dialog and the review dialog, made ready once. What shows them
// (the tutorial's privacy step, the first prestige's lesson, the developer
// tools, scripted play) reaches them here.

#include "engine/object.h"

namespace game {

class PrivacyDialog;
class ReviewDialog;

class ReviewPrompts : public engine::Component {
public:
    // Set with the scene.
    game::PrivacyDialog* PrivacyDialog = nullptr;
    game::ReviewDialog* ReviewDialog = nullptr;

    /// Wires and hides both dialogs, once; showing one first does it too.
    void Initialize();
    void Start() override { Initialize(); }
    void ShowPrivacyDialog();
    void ShowReviewDialog();

private:
    bool initialized = false;
};

}  // namespace game
