/*
 * Runs one round-trip check over the name tables of the game's enums. The typed suite compiles the
 * same test body once for each enum in the type list, and the body walks that enum's kEntries,
 * going from number to name and back again. An enum is covered only if it is in that list.
 */
#include "game/util/enum_traits.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "game/core/game_layer.h"
#include "game/core/resource_type.h"
#include "game/economy/power_type.h"
#include "game/files/data_file_manager.h"
#include "game/gizmos/gizmo_type.h"
#include "game/locale/locale_enums.h"
#include "game/obstacles/translator.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/store/object_store_list_item_state.h"
#include "game/store/offer_type.h"
#include "game/tutorial/tutorial_state.h"
#include "game/ui/bottom_tabs.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/universe_manager.h"

namespace {

// Needs no state; it exists to carry the enum type into the typed suite.
template <class E>
class DescribedEnumTest : public ::testing::Test {};

using DescribedEnums =
    ::testing::Types<game::BottomTabs::TabName, game::DataFileId, game::DialogTrigger,
                     game::GameLayer, game::GizmoStatType, game::GizmoType, game::LocaleContext,
                     game::LocaleLanguage, game::MergeableObjectState,
                     game::ObjectStoreListItemState, game::OfferType, game::PersistenceManagerState,
                     game::PowerState, game::PowerType, game::ResourceType, game::ReviewDialogState,
                     game::SkipTimeIdleDialogBehavior, game::SpriteSortingLayer,
                     game::TranslatorType, game::TutorialState, game::UniverseState>;
TYPED_TEST_SUITE(DescribedEnumTest, DescribedEnums);

// Sheets and log texts carry the names, saves the numbers: every value has to
// come back from both, and print under its own name.
TYPED_TEST(DescribedEnumTest, EveryValueReadsBackFromItsNameAndNumber) {
    using E = TypeParam;
    for (const game::EnumEntry& entry : game::EnumInfo<E>::kEntries) {
        const E value = static_cast<E>(entry.value);
        // Also rules out two names for one number: if two entries both held 3, the lookup could
        // return only one of their names and the other entry would fail.
        EXPECT_EQ(game::EnumName(value), entry.name);
        EXPECT_EQ(game::EnumParse<E>(entry.name), value) << entry.name;
        // The same parser has to accept the decimal number as text, the form in which a value has
        // no name to go by.
        EXPECT_EQ(game::EnumParse<E>(std::to_string(entry.value)), value) << entry.name;
    }
    EXPECT_EQ(game::EnumValues<E>().size(), std::size(game::EnumInfo<E>::kEntries));
}

}  // namespace
