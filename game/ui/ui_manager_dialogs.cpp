// The UI manager's open dialogs and the desktop keys: which dialog is on top,
// what the back key closes, and the number keys that pick the tabs.

#include <algorithm>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "game/ui/base_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/ui_manager.h"

namespace game {

void UIManager::OnDialogShown(BaseDialog& dialog) {
    // Shown again while open, it moves to the top, as it is drawn.
    OnDialogHidden(dialog);
    openDialogs.emplace_back(&dialog);
}

void UIManager::OnDialogHidden(BaseDialog& dialog) {
    std::erase_if(openDialogs, [&dialog](const engine::Ref<BaseDialog>& open) {
        return !open || open.Get() == &dialog;
    });
}

BaseDialog* UIManager::TopDialog() const {
    for (auto it = openDialogs.rbegin(); it != openDialogs.rend(); ++it)
        if (BaseDialog* dialog = it->Get(); dialog != nullptr && dialog->IsShowing()) return dialog;
    return nullptr;
}

int UIManager::OpenDialogCount() const {
    return static_cast<int>(std::count_if(
        openDialogs.begin(), openDialogs.end(),
        [](const engine::Ref<BaseDialog>& open) { return open && open->IsShowing(); }));
}

void UIManager::OnBackPressed() {
    if (BaseDialog* top = TopDialog()) {
        top->OnBack();
        return;
    }
    // Only the plain game view ends the game, and only once the player says so.
    if (QuitDialog != nullptr)
        QuitDialog->Show();
    else
        QuitDialog::QuitNow();
}

void UIManager::OnTabKeyPressed(int place) {
    if (BottomTabs == nullptr || TopDialog() != nullptr) return;
    if (place < 1 || place > static_cast<int>(BottomTabs->Tabs.size())) return;
    BottomTab& tab = *BottomTabs->Tabs[static_cast<size_t>(place - 1)];
    if (tab.TabContent != nullptr && !tab.TabContent->activeInHierarchy()) return;
    if (tab.IsLocked()) {
        if (!tab.LockedHint.empty()) ShowTabHint(tab);
        return;
    }
    if (auto* button = tab.gameObject().GetComponent<engine::ui::Button>())
        button->onClick.Invoke();
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(platform::Key::Escape)) OnBackPressed();
    for (int place = 1; place <= 5; ++place)
        if (engine::Input::GetKeyDown(static_cast<platform::Key>('0' + place)))
            OnTabKeyPressed(place);
}

}  // namespace game
