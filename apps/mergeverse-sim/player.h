#pragma once
// The simulated player: its hands (Hands: the calls a finger makes on the
// store cards and dialogs, and real drags through the pointer) and its
// habits (Strategy: which of those it does, and how often). Every step is a
// small function of its own, so a strategy is a choice of steps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
}
namespace game {
class Game;
class MergeableObject;
}  // namespace game

namespace sim {

/// What the hands did, for the summary.
struct HandCounts {
    long long unlocks = 0;
    long long purchases = 0;
    long long zaps = 0;
    long long promotions = 0;
    long long drags = 0;
    long long missedDrags = 0;  ///< the finger came down on nothing it could hold
    long long idleClaims = 0;
    long long bonusClaims = 0;
    long long gizmosBought = 0;
    long long gizmoUpgrades = 0;
    long long powersFired = 0;
    long long powerSkips = 0;  ///< cooldowns skipped (only those that cost nothing)
    long long regenesis = 0;
    long long levelUps = 0;  ///< level-up dialogs accepted
    long long freeCrates = 0;
    long long cratesOpened = 0;  ///< crate openings tapped through
};

class Hands {
public:
    /// `frame` runs one frame of play (and the simulation's bookkeeping);
    /// false when the game has quit.
    Hands(game::Game& game, engine::Engine& engine, std::function<bool()> frame)
        : game_(game), engine_(engine), frame_(std::move(frame)) {}

    game::Game& Game() { return game_; }
    bool Frames(int n);

    /// The idle income dialog's plain claim, when it is showing. True when it paid.
    bool ClaimIdleIncome();
    /// The bonus boost's gem button, only when it costs nothing.
    bool CollectFreeBonus();
    /// Zaps every charged card and promotes every zapped one.
    int ZapAndPromote();
    /// Unlocks the next kind when the player has its price.
    bool UnlockNext();
    /// Seconds of income until the player has the next unlock's price (0
    /// when it has it; a day when there is no next kind or no income yet).
    double SecondsToNextUnlock() const;
    /// Buys one lot of the card with the most income per Energy it can pay
    /// for; false when none is affordable.
    bool BuyBestIncomePerEnergy();
    /// Drags one lone object onto a partner of its kind (a kind that can
    /// merge), as a finger does; false when no pair is there to drag.
    bool DragToPartner();

    /// Upgrades every kind whose cards and Merge Coins allow it (the Cards
    /// tab's buttons), then buys one gizmo: the cheapest kind the shop sells
    /// now, a kind not yet placed first, put down at a free spot of the
    /// placement frame. False when it did neither.
    bool PlaceOrUpgradeGizmos();
    /// Fires every Ready power slot, and skips a cooldown when the skip is
    /// free. The number of slots it tapped.
    int FirePowers();
    /// When a Regenesis is possible: opens its dialog, taps its button, plays
    /// the sequence out, accepts the level-up and taps through any crate it
    /// brought. False when none was possible.
    bool TakeRegenesisWhenItPays();
    /// The level-up dialog's accept button, when it is showing, then the
    /// opening of a crate it granted. True when it accepted.
    bool AcceptLevelUp();
    /// Taps a crate opening through to its end, when one is showing.
    bool TapThroughCrate();
    /// Takes the free crates the store has now (its own once crates are for
    /// sale, the daily deal's), each opened and tapped through.
    int TakeFreeCrates();

    const HandCounts& Counts() const { return counts_; }

private:
    void Pointer(int type, engine::Vec2 canvas);
    /// Frames until `done` holds, at most `seconds` of them; false when the game quit.
    bool FramesUntil(const std::function<bool()>& done, double seconds);
    bool UpgradeGizmos();
    bool BuyGizmo();
    bool Drag(game::MergeableObject& mover, game::MergeableObject& target);

    game::Game& game_;
    engine::Engine& engine_;
    std::function<bool()> frame_;
    HandCounts counts_;
};

/// A player's habits: what it does at the start of a session and at each
/// decision during it.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual void SessionStart(Hands& hands) = 0;
    virtual void Decide(Hands& hands) = 0;
};

/// The names MakeStrategy knows, for the help.
const std::vector<std::string>& StrategyNames();
/// engaged, idle or nodrag; null for another name.
std::unique_ptr<Strategy> MakeStrategy(const std::string& name);

}  // namespace sim
