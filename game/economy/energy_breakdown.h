#pragma once
// Where the run's Energy comes from. Every place that adds Energy tells the
// breakdown once, with its source: a wall bounce of an object kind, a gizmo
// kind, a gizmo's shots, idle income, skipped time, a reward, a developer
// tool. A gain made under the income power or the bonus boost gives the
// extra those multipliers added to "Powers" and "Bonus boost" (SplitBoost),
// so the parts add up to what the balance gained. The Regenesis multiplier
// is the run's own footing, not a boost: its part stays with the source.
//
// The figures live in the save tree (GameStateData::EnergyBreakdownData):
// this run's total per source and the last 24 hours, hour by hour, for the
// statistics chart. Saving and loading therefore need nothing of their own;
// Regenesis clears them with the run's other figures.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/base_manager.h"
#include "game/util/enum_traits.h"

namespace game {

struct Config;
struct EnergyBreakdownData;
struct EnergySourceData;

#define MV_ENERGY_SOURCE_KINDS(X) \
    X(Bounce, 0)                  \
    X(Gizmo, 1)                   \
    X(Projectile, 2)              \
    X(Power, 3)                   \
    X(BonusBoost, 4)              \
    X(IdleIncome, 5)              \
    X(TimeSkip, 6)                \
    X(Reward, 7)                  \
    X(Developer, 8)
MV_DESCRIBED_ENUM(EnergySourceKind, int32_t, MV_ENERGY_SOURCE_KINDS);

/// One source of Energy: a kind, and for bounces the object kind's id, for
/// gizmos and their shots the gizmo kind (its GizmoType value).
struct EnergySource {
    EnergySourceKind Kind = EnergySourceKind::Bounce;
    int32_t Id = 0;

    static EnergySource Bounce(int32_t objectId) { return {EnergySourceKind::Bounce, objectId}; }
    static EnergySource Gizmo(int32_t gizmoType) { return {EnergySourceKind::Gizmo, gizmoType}; }
    static EnergySource Projectile(int32_t gizmoType) {
        return {EnergySourceKind::Projectile, gizmoType};
    }
    static EnergySource Of(EnergySourceKind kind) { return {kind, 0}; }

    /// The save's short key: "b3" (bounces of kind 3), "g11" (a gizmo kind),
    /// "s14" (its shots), and one letter for the others: "p" powers, "x" the
    /// bonus boost, "i" idle income, "t" skipped time, "r" rewards, "d"
    /// developer tools.
    std::string Key() const;
    /// The source a key names; none for a key this build does not know.
    static std::optional<EnergySource> FromKey(std::string_view key);

    bool operator==(const EnergySource&) const = default;
};

class EnergyBreakdown : public BaseManager {
public:
    EnergyBreakdown();
    ~EnergyBreakdown() override;

    /// Hours of history the chart shows, the newest included.
    static constexpr int kHistoryHours = 24;

    /// A boosted gain cut into what the source made and what each multiplier added.
    struct Split {
        double Source = 0;
        double Power = 0;
        double Bonus = 0;
    };
    /// `earned` made at the power income multiplier `power` and the bonus
    /// boost multiplier `bonus`: the source keeps earned / (power × bonus),
    /// and the extra is shared between the two in proportion to the
    /// logarithm of each, so the order in which they apply does not matter
    /// (at x2 and x2 each gets half of the extra three quarters). A
    /// multiplier of 1 or less adds nothing. The three parts add up to `earned`.
    static Split SplitBoost(double earned, double power, double bonus);

    /// One source's figures.
    struct Total {
        EnergySource Source;
        double Energy = 0;
    };
    /// One hour of the chart.
    struct Hour {
        /// Whole hours of network time since 1970.
        int32_t Index = 0;
        /// Every source that earned in the hour, largest first.
        std::vector<Total> Sources;
    };

    /// A gain of `source` made at the current income multipliers (a bounce,
    /// a gizmo, a shot). `byPower`: it was paid only because a running power
    /// lifted the object's bounce cooldown, so all of it is the power's.
    void RecordBoosted(EnergySource source, double earned, bool byPower = false);
    /// A gain of `source` alone (a reward, a developer tool).
    void Record(EnergySource source, double earned);
    /// Skipped time added `amount` to the unclaimed idle income.
    void NoteSkippedIncome(double amount);
    /// The unclaimed idle income (`unclaimed` before the claim) paid out as
    /// `earned`: skipped time's part goes to "Time skips", the rest to "Idle income".
    void RecordIdleClaim(double earned, double unclaimed);

    /// This run's total of `source`.
    double RunTotal(EnergySource source) const;
    /// This run's total of every source.
    double RunTotal() const;
    /// This run's totals, largest first.
    std::vector<Total> RunTotals() const;
    /// The last kHistoryHours hours, oldest first, ending with the current one.
    std::vector<Hour> History() const;

    /// "Moon bounces", "Lazer", "Pulse Lazer shots", "Powers", ...
    std::string SourceName(EnergySource source) const;

    /// Every source `config` can pay from, in a fixed order: the object
    /// kinds' bounces by id, the gizmo kinds that pay on touch, the kinds
    /// that fire shots, then powers, bonus boost, idle income, time skips,
    /// rewards and developer tools (the simulator's columns).
    static std::vector<EnergySource> AllSources(const Config& config);
    /// A source's column name: "energy_bounce_3", "energy_gizmo_Lazer",
    /// "energy_shots_PulseLazer", "energy_powers", "energy_bonus_boost",
    /// "energy_idle_income", "energy_time_skips", "energy_rewards", "energy_developer".
    static std::string ColumnName(EnergySource source);

    /// Clears the run's figures (Regenesis).
    void ResetAfterPrestige();

    /// The figures: the save tree's, or the breakdown's own in a scene without one.
    EnergyBreakdownData& Data();
    const EnergyBreakdownData& Data() const;

private:
    /// The entry of `source`, made when missing; the hours rolled on to now first.
    EnergySourceData& Entry(EnergySource source);
    void Add(EnergySource source, double amount);
    /// Moves the hours on to `hour`.
    void Roll(int32_t hour);
    /// The current hour of network time; the saved hour while the clock is not set.
    int32_t CurrentHour() const;

    std::unique_ptr<EnergyBreakdownData> own;
};

}  // namespace game
