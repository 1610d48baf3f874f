/*
 * Opens the object info dialog from store cards and checks what it shows and when it lets go of a
 * card. A card passes itself to the dialog, which takes title, price, description and income from
 * it and follows later changes of the Energy balance. The description comes from the locale, with
 * the merge recipe as the fallback, so RemoveText takes a text out to reach that branch.
 */
#include "game/store/object_info_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/power_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/store/store_fixture.h"

namespace {

using storetest::StoreTest;

class ObjectInfoDialogTest : public StoreTest {
protected:
    game::ObjectInfoDialog& dialog = *g.UIManager->ObjectInfoDialog;

    /// Drops a text from the locale, as a configuration without it would.
    void RemoveText(const std::string& id) {
        auto& rows = g.Config->LocaleConfigList;
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const game::LocaleConfig& r) { return r.Id == id; }),
                   rows.end());
        // The rows are edited in place, so the event is what tells the game that its texts have
        // changed.
        g.EventManager->onConfigUpdated.Raise();
    }
};

TEST_F(ObjectInfoDialogTest, AFirstUnlockShowsTheUnlockButtonOverAShorterDescription) {
    ASSERT_FALSE(dialog.IsShowing());
    g.SetEnergy(5);
    Item(1).ShowObjectInfoDialog();
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.TitleText->text, Item(1).ObjectConfig.Name());
    EXPECT_TRUE(dialog.UnlockButton->gameObject().activeSelf());
    // The button is there but asleep: the unlock costs 100 and the balance is 5.
    EXPECT_FALSE(dialog.UnlockButton->interactable());
    EXPECT_EQ(dialog.UnlockButtonText->text, "100");
    EXPECT_EQ(dialog.DescriptionArea->sizeDelta().y,
              game::ObjectInfoDialog::kDescriptionHeightWithUnlock);
    EXPECT_EQ(dialog.ObjectImage->material, engine::Material::Grayscale)
        << "never unlocked and not affordable";
    EXPECT_FLOAT_EQ(dialog.ObjectImage->color.a, 1)
        << "the kind's own colour, not the locked card's";
    g.SetEnergy(100);
    // The dialog is not opened again between the two checks, so it has to react to the balance
    // change by itself.
    EXPECT_TRUE(dialog.UnlockButton->interactable()) << "the button wakes as the Energy arrives";

    // A kind already unlocked: no button, the longer description; income with every multiplier.
    g.PowerManager->IncomeMultiplier = 3;
    Item(0).ShowObjectInfoDialog();
    EXPECT_FALSE(dialog.UnlockButton->gameObject().activeSelf());
    EXPECT_EQ(dialog.DescriptionArea->sizeDelta().y, game::ObjectInfoDialog::kDescriptionHeight);
    // The figure already includes the multiplier of 3 set above.
    EXPECT_EQ(dialog.IncomeText->text, "30");
    EXPECT_EQ(dialog.DiameterText->text, ".5\nMeters");
    EXPECT_EQ(dialog.IncomeCaptionText->text, "per bounce");
}

TEST_F(ObjectInfoDialogTest, TheDescriptionIsTheKindsOwnTextOrItsMergeRecipe) {
    Item(2).ShowObjectInfoDialog();
    EXPECT_EQ(dialog.DescriptionText->text,
              "Forged in dying stars from three helium nuclei. You are made of these.");
    RemoveText("object-description-2");
    Item(2).ShowObjectInfoDialog();
    // The recipe names the count, the kind one step below and the kind itself; here three of kind
    // 1 make one of kind 2.
    EXPECT_EQ(dialog.DescriptionText->text, "Merge 3 Helium nucleus to make 1 Carbon nucleus.");
    RemoveText("object-description-0");
    Item(0).ShowObjectInfoDialog();
    // With no kind below, the count is 0 and the name is empty, which leaves two spaces in the
    // text.
    EXPECT_EQ(dialog.DescriptionText->text, "Merge 0  to make 1 Proton.")
        << "nothing comes before the first kind";
}

TEST_F(ObjectInfoDialogTest, ACardThatGoesAwayClosesTheDialog) {
    Item(1).ShowObjectInfoDialog();
    store.RebuildStoreItems();
    hg.Frames(1);
    // The rebuild replaces the card the dialog was opened for. After a frame the dialog's next
    // update finds it gone and closes instead of reading a dead card.
    dialog.UpdateDisplay();
    EXPECT_FALSE(dialog.IsShowing());
    dialog.OnUnlockButtonClicked();  // nothing to unlock any more
    // A late click without a card must be harmless, so kind 0 is still the highest one unlocked.
    EXPECT_EQ(player.HighestCurrentObjectIdUnlocked, 0);
}

}  // namespace
