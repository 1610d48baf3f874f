/*
 * The steps are kept as a macro that takes another macro, X, and applies it to each name and
 * number, so the list is written once and can be expanded in whatever form is needed. The enum
 * below is made from it, and other code compares a saved step with its enumerators. The numbers
 * run from 0 to 72 without a gap, so putting a step between two others would mean renumbering and
 * would change what stored values mean. Each entry but the last ends in a backslash; a line
 * comment inside the list would swallow the entries after it.
 */
#pragma once

#include <cstdint>

#include "game/util/enum_traits.h"

namespace game {

/// The tutorial's steps: 1 to 47 the introduction, 48 to 72 the side
/// tutorials. Stored in saves and compared by range, so the numbers are fixed.
#define MV_TUTORIAL_STATES(X)           \
    X(Disabled, 0)                      \
    X(TutorialStart, 1)                 \
    X(WaitForFade, 2)                   \
    X(IntroText1, 3)                    \
    X(IntroText2, 4)                    \
    X(WaitforTardigradeDistantFlyby, 5) \
    X(QuestionTardigrade, 6)            \
    X(WaitForTardigradeNearFlyby, 7)    \
    X(WaitForTardigradeZoomAtCamera, 8) \
    X(DialogTardigrade1, 9)             \
    X(DialogPlayer2, 10)                \
    X(DialogTardigrade3, 11)            \
    X(DialogTardigrade4, 12)            \
    X(DialogPlayer5, 13)                \
    X(DialogTardigrade6, 14)            \
    X(DialogTardigrade9, 15)            \
    X(WaitForBigBang, 16)               \
    X(ShowEnergyDisplay, 17)            \
    X(EnergyIntroText, 18)              \
    X(ButtonIntroText, 19)              \
    X(ShowPurchaseButtons, 20)          \
    X(WaitForFirstIncome, 21)           \
    X(ObserveIncome, 22)                \
    X(MakeMoreText, 23)                 \
    X(WaitForDrag, 24)                  \
    X(DragSummaryText, 25)              \
    X(ShowMergeCurrencyDisplay, 26)     \
    X(MergeCurrencyIntroText, 27)       \
    X(WaitForMoneyText, 28)             \
    X(OnZoomAndWait, 29)                \
    X(OnZoomOutText, 30)                \
    X(WaitForMerges, 31)                \
    X(WaitForMergesAndManipulate, 32)   \
    X(WaitUntilGizmoTabSelected, 33)    \
    X(WaitUntilGizmoAdded, 34)          \
    X(AboutGizmoText, 35)               \
    X(WaitUntilPowerTabSelected, 36)    \
    X(WaitUntilPowerActivated, 37)      \
    X(WaitUntilNoPowerupsActive, 38)    \
    X(PowerPraise, 39)                  \
    X(PressBonusIncomeButton, 40)       \
    X(ActivateBonusIncome, 41)          \
    X(WaitCloseBonusIncomeDialog, 42)   \
    X(Explain2xIncome, 43)              \
    X(ExplainLongTermGoal, 44)          \
    X(ExplainPushPermissionIos, 45)     \
    X(WaitForPrivacyConsent, 46)        \
    X(TutorialEnd, 47)                  \
    X(ExplainZapStart, 48)              \
    X(ExplainZap1, 49)                  \
    X(WaitForZapping, 50)               \
    X(ExplainZap3, 51)                  \
    X(WaitForPromotion, 52)             \
    X(ExplainZap4, 53)                  \
    X(ExplainZapEnd, 54)                \
    X(RandomOfferStart, 55)             \
    X(RandomOffer1, 56)                 \
    X(RandomOffer2, 57)                 \
    X(RandomOffer3, 58)                 \
    X(RandomOfferEnd, 59)               \
    X(PrestigeReadyStart, 60)           \
    X(PrestigeReady1, 61)               \
    X(PrestigeReady2, 62)               \
    X(PrestigeReady3, 63)               \
    X(PrestigeReadyEnd, 64)             \
    X(FirstPrestigeStart, 65)           \
    X(FirstPrestigeIntro, 66)           \
    X(FirstPrestigeBonusIncome, 67)     \
    X(FirstPrestigeMakeObject, 68)      \
    X(FirstPrestigeWaitForIncome, 69)   \
    X(FirstPrestigeObserveIncome, 70)   \
    X(FirstPrestigeMotivation, 71)      \
    X(FirstPrestigeIntroEnd, 72)
// The list macro is passed by its bare name, without arguments, so that the enum macro can supply
// its own X. BonusIncomeDialog shows how the result is used: it compares the player's stored step
// with ActivateBonusIncome (41). On a match the gem purchase costs 0 and the ad button is
// disabled; at 40 or 42 the normal rules apply.
MV_DESCRIBED_ENUM(TutorialState, int32_t, MV_TUTORIAL_STATES);

}  // namespace game
