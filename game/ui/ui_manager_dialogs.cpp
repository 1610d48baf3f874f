// The UI manager's open dialogs and the desktop keys: which dialog is on top,
// what the back key closes, the number keys that pick the tabs, and the keys
// that move a focus through the buttons.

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

engine::Transform* UIManager::FocusRoot() const {
    if (BaseDialog* top = TopDialog()) return &top->transform();
    // A screen of the dialog root that is no dialog (the crate opening) takes
    // the whole screen while it shows.
    if (DialogRoot != nullptr)
        for (auto it = DialogRoot->children().rbegin(); it != DialogRoot->children().rend(); ++it)
            if ((*it)->gameObject().activeSelf()) return *it;
    return UICanvasRoot;
}

void UIManager::Update() {
    using platform::Key;
    if (engine::Input::GetKeyDown(Key::Escape)) OnBackPressed();
    for (int place = 1; place <= 5; ++place)
        if (engine::Input::GetKeyDown(static_cast<Key>('0' + place))) OnTabKeyPressed(place);

    // Keyboard play: the focus stays within the dialog on top (or the HUD).
    engine::Transform* root = FocusRoot();
    if (root == nullptr) return;
    Focus.Refresh(*root);
    if (engine::Input::GetKeyDown(Key::Tab)) Focus.Move(*root, !engine::Input::GetKey(Key::Shift));
    if (engine::Input::GetKeyDown(Key::Return) || engine::Input::GetKeyDown(Key::Space))
        Focus.Press();
    const struct {
        Key key;
        engine::Vec2 direction;
    } arrows[] = {
        {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    for (const auto& arrow : arrows)
        if (engine::Input::GetKeyDown(arrow.key)) Focus.Scroll(*root, arrow.direction);
}

}  // namespace game
