/*
 * Books earned Energy by source, as a total for the run and as hourly amounts for a chart. Amounts
 * come in through the record methods, which divide boosted or idle income among its causes and
 * pass each share to Add; Add finds the source's entry after moving the hours on. The readers work
 * on the same saved data without changing it, and turn stored keys back into sources. Hours follow
 * the trusted network clock.
 */
#include "game/economy/energy_breakdown.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/config/config.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/power_manager.h"
#include "game/gizmos/gizmo_type.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/time/time_manager.h"

namespace game {
namespace {

constexpr double kSecondsPerHour = 3600;

// These letters are written into the stored keys, so they must stay distinct and unchanged:
// FromKey takes the first kind whose letter matches, and a changed letter would orphan entries
// already saved.
char KeyLetter(EnergySourceKind kind) {
    switch (kind) {
        case EnergySourceKind::Bounce:
            return 'b';
        case EnergySourceKind::Gizmo:
            return 'g';
        case EnergySourceKind::Projectile:
            return 's';
        case EnergySourceKind::Power:
            return 'p';
        case EnergySourceKind::BonusBoost:
            return 'x';
        case EnergySourceKind::IdleIncome:
            return 'i';
        case EnergySourceKind::TimeSkip:
            return 't';
        case EnergySourceKind::Reward:
            return 'r';
        case EnergySourceKind::Developer:
            return 'd';
    }
    return '?';
}

// Kinds that need a number to tell their sources apart: an object id for bounces, a gizmo type for
// the other two. Key and FromKey must agree on this, so both ask here.
bool HasId(EnergySourceKind kind) {
    return kind == EnergySourceKind::Bounce || kind == EnergySourceKind::Gizmo ||
           kind == EnergySourceKind::Projectile;
}

// An old hour's text: four significant digits are plenty for a bar.
std::string HourText(double value) {
    if (value == 0) return "0";
    char buffer[32];
    // 123456 is stored as "1.235e+05", so hours that have passed are slightly rounded, while run
    // totals keep full precision.
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}

double HourValue(const std::string& text) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unreadable or infinite text counts as an hour of nothing, so one bad entry can't spoil a
    // chart or a sort.
    return ec == std::errc() && std::isfinite(value) ? value : 0;
}

// A kind's name from its enumeration name: "PulseLazer" -> "Pulse Lazer".
std::string Spaced(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') out += ' ';
        out += name[i];
    }
    return out;
}

void SortLargestFirst(std::vector<EnergyBreakdown::Total>& totals) {
    // Stable, so sources with equal amounts keep the order they have in the record and don't swap
    // places between reads.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const auto& a, const auto& b) { return a.Energy > b.Energy; });
}

}  // namespace

// ---------------------------------------------------------------- sources

std::string EnergySource::Key() const {
    // Gives "b3" for bounces of object 3 and plain "p" for powers.
    std::string key(1, KeyLetter(Kind));
    if (HasId(Kind)) key += std::to_string(Id);
    return key;
}

std::optional<EnergySource> EnergySource::FromKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    for (EnergySourceKind kind : EnumValues<EnergySourceKind>()) {
        if (KeyLetter(kind) != key[0]) continue;
        if (!HasId(kind)) {
            // A kind without a number must be its letter alone: "p" is read, "p1" is refused.
            if (key.size() != 1) return std::nullopt;
            return EnergySource::Of(kind);
        }
        int32_t id = 0;
        const char* end = key.data() + key.size();
        auto [ptr, ec] = std::from_chars(key.data() + 1, end, id);
        // The number must fill the rest of the key: "b" and "b3x" are both refused, "b3" gives id
        // 3.
        if (ec != std::errc() || ptr != end || key.size() < 2) return std::nullopt;
        return EnergySource{kind, id};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- breakdown

EnergyBreakdown::EnergyBreakdown() : own(std::make_unique<EnergyBreakdownData>()) {}

EnergyBreakdown::~EnergyBreakdown() = default;

// Divides an amount that already includes both multipliers. The unboosted part is earned / (p *
// b), and the extra is shared by the logarithms, which treats two multiplying boosts evenly
// whatever their order. With 80 earned, power 4 and bonus 2, the source gets 10 and the extra is
// 70; log 4 is twice log 2, so power gets about 46.67 and bonus about 23.33.
EnergyBreakdown::Split EnergyBreakdown::SplitBoost(double earned, double power, double bonus) {
    // A multiplier below 1 or not finite counts as no boost; this also keeps both logarithms at 0
    // or more.
    const double p = std::isfinite(power) ? std::max(power, 1.0) : 1.0;
    const double b = std::isfinite(bonus) ? std::max(bonus, 1.0) : 1.0;
    Split split;
    // With both at 1 the logarithms are 0 and the shares below would be 0 / 0.
    if (p * b <= 1) {
        split.Source = earned;
        return split;
    }
    const double extra = earned - earned / (p * b);
    const double lp = std::log(p);
    const double lb = std::log(b);
    split.Power = extra * lp / (lp + lb);
    split.Bonus = extra - split.Power;
    // The rest, so that the three add up to what was earned.
    split.Source = earned - split.Power - split.Bonus;
    return split;
}

// The saved record when there is one, else a private one, so recording works without a loaded
// game. It is looked up on each call, so amounts booked before a save is present stay in the
// private record.
EnergyBreakdownData& EnergyBreakdown::Data() {
    if (game != nullptr && game->PersistenceManager != nullptr &&
        game->PersistenceManager->GameData != nullptr)
        return game->PersistenceManager->GameData->EnergyBreakdownData;
    return *own;
}

// Shares the lookup above; the cast changes nothing, and callers get a const reference.
const EnergyBreakdownData& EnergyBreakdown::Data() const {
    return const_cast<EnergyBreakdown*>(this)->Data();
}

int32_t EnergyBreakdown::CurrentHour() const {
    const TimeManager* time = game != nullptr ? game->TimeManager : nullptr;
    // Before the first time check the network clock reads 0: count into the
    // saved hour rather than throw the day away.
    if (time == nullptr || time->TrustedNetworkTimestamp() < TimeManager::kOldestValidTimestamp)
        return Data().Hour;
    // Whole hours since the Unix epoch: 1694217600 / 3600 = 470616. Network time is used, not game
    // time, so skipping time doesn't push the chart ahead.
    return static_cast<int32_t>(std::floor(time->TrustedNetworkTimestamp() / kSecondsPerHour));
}

// Closes the hours between the record's hour and `hour` for every source. In EarlierHours the last
// text is always the hour just before data.Hour, and History relies on that to date the entries.
void EnergyBreakdown::Roll(int32_t hour) {
    EnergyBreakdownData& data = Data();
    // A clock that went back keeps counting into the newest hour.
    if (hour <= data.Hour) return;
    const int32_t steps = hour - data.Hour;
    // One less than the window, because the current hour is held in ThisHour.
    const size_t keep = kHistoryHours - 1;
    for (EnergySourceData& s : data.Sources) {
        std::vector<std::string>& earlier = s.EarlierHours;
        // After so long a gap nothing stored is still in the window. Clearing also avoids adding a
        // zero for each hour of what may be a very long gap.
        if (steps >= kHistoryHours) {
            earlier.clear();
        } else {
            // From hour 100 to 103, steps is 3: this stores hour 100, the next line adds two zeros
            // for 101 and 102, and 103 starts empty.
            earlier.push_back(HourText(s.ThisHour));
            earlier.insert(earlier.end(), static_cast<size_t>(steps - 1), "0");
            if (earlier.size() > keep)
                earlier.erase(earlier.begin(),
                              earlier.begin() + static_cast<std::ptrdiff_t>(earlier.size() - keep));
        }
        s.ThisHour = 0;
        // Leading hours of nothing say nothing.
        auto first = std::find_if(earlier.begin(), earlier.end(),
                                  [](const std::string& t) { return HourValue(t) != 0; });
        // Cutting at the front is harmless to the dating, since positions are counted from the
        // end.
        earlier.erase(earlier.begin(), first);
    }
    // A source of nothing, this run and this day, leaves the save.
    std::erase_if(data.Sources, [](const EnergySourceData& s) {
        // A source with a run total stays even when its hours are empty, or the run's sum would
        // shrink.
        return s.RunTotal == 0 && s.ThisHour == 0 && s.EarlierHours.empty();
    });
    data.Hour = hour;
}

EnergySourceData& EnergyBreakdown::Entry(EnergySource source) {
    // Rolls before searching: rolling may remove entries, and ThisHour must already belong to the
    // current hour when the caller adds to it. The returned reference holds only until the next
    // call, which may move the vector's elements.
    Roll(CurrentHour());
    EnergyBreakdownData& data = Data();
    const std::string key = source.Key();
    for (EnergySourceData& s : data.Sources)
        if (s.Source == key) return s;
    EnergySourceData& added = data.Sources.emplace_back();
    added.Source = key;
    return added;
}

void EnergyBreakdown::Add(EnergySource source, double amount) {
    // Written this way round so that NaN is dropped along with zero and negative amounts; a single
    // NaN would spoil the totals for good.
    if (!(amount > 0)) return;
    EnergySourceData& s = Entry(source);
    s.RunTotal += amount;
    s.ThisHour += amount;
}

void EnergyBreakdown::RecordBoosted(EnergySource source, double earned, bool byPower) {
    if (!(earned > 0)) return;
    // Income made by a power itself belongs to it whole, so no multiplier is split off.
    if (byPower) {
        Add(EnergySource::Of(EnergySourceKind::Power), earned);
        return;
    }
    // The multipliers are read now, not when the Energy was earned, so this has to be called while
    // those that raised `earned` still apply. A manager that isn't there counts as 1.
    const double power = game != nullptr && game->PowerManager != nullptr
                             ? game->PowerManager->IncomeMultiplier
                             : 1.0;
    const double bonus = game != nullptr && game->BonusIncomeManager != nullptr
                             ? game->BonusIncomeManager->IncomeMultiplier()
                             : 1.0;
    const Split split = SplitBoost(earned, power, bonus);
    // Shares of 0, as without any boost, are dropped by Add and create no entry.
    Add(source, split.Source);
    Add(EnergySource::Of(EnergySourceKind::Power), split.Power);
    Add(EnergySource::Of(EnergySourceKind::BonusBoost), split.Bonus);
}

void EnergyBreakdown::Record(EnergySource source, double earned) {
    Add(source, earned);
}

void EnergyBreakdown::NoteSkippedIncome(double amount) {
    // Only gathers the sum; nothing is booked under a source until RecordIdleClaim divides the
    // claim.
    if (amount > 0) Data().SkippedIncome += amount;
}

void EnergyBreakdown::RecordIdleClaim(double earned, double unclaimed) {
    EnergyBreakdownData& data = Data();
    // Skipped income can't exceed what was waiting to be claimed; the inner max keeps the upper
    // bound from falling below the lower one, which clamp requires.
    const double skipped = std::clamp(data.SkippedIncome, 0.0, std::max(unclaimed, 0.0));
    // Cleared on every claim, even one with nothing unclaimed, so that old skips don't count
    // towards the next.
    data.SkippedIncome = 0;
    // A proportion, because the amount paid may differ from the amount that waited: 25 skipped of
    // 100 unclaimed is a quarter, so a claim paying 200 books 50 as time skips and 150 as idle
    // income.
    const double share = unclaimed > 0 ? skipped / unclaimed : 0;
    const double fromSkips = earned * share;
    Add(EnergySource::Of(EnergySourceKind::TimeSkip), fromSkips);
    Add(EnergySource::Of(EnergySourceKind::IdleIncome), earned - fromSkips);
}

double EnergyBreakdown::RunTotal(EnergySource source) const {
    const std::string key = source.Key();
    // Searches without Entry, so asking about a source that has earned nothing neither adds it nor
    // moves the hours.
    for (const EnergySourceData& s : Data().Sources)
        if (s.Source == key) return s.RunTotal;
    return 0;
}

double EnergyBreakdown::RunTotal() const {
    double total = 0;
    // Sums every entry, including those whose key can't be read; RunTotals leaves these out, so
    // its rows may add up to less.
    for (const EnergySourceData& s : Data().Sources) total += s.RunTotal;
    return total;
}

std::vector<EnergyBreakdown::Total> EnergyBreakdown::RunTotals() const {
    std::vector<Total> totals;
    for (const EnergySourceData& s : Data().Sources) {
        std::optional<EnergySource> source = EnergySource::FromKey(s.Source);
        if (source && s.RunTotal > 0) totals.push_back({*source, s.RunTotal});
    }
    SortLargestFirst(totals);
    return totals;
}

std::vector<EnergyBreakdown::Hour> EnergyBreakdown::History() const {
    const EnergyBreakdownData& data = Data();
    // The hours move on when something is earned; read as of now, a quiet
    // spell shows as the empty hours it was.
    const int32_t now = std::max(CurrentHour(), data.Hour);
    // Slots run from oldest to newest and all exist, even when empty, so a caller gets
    // kHistoryHours entries whatever was earned.
    std::vector<Hour> hours(kHistoryHours);
    for (int i = 0; i < kHistoryHours; ++i)
        hours[static_cast<size_t>(i)].Index = now - (kHistoryHours - 1 - i);
    auto put = [&](int32_t index, EnergySource source, double value) {
        // An amount for `now` lands in the last slot, one for the hour before in the slot ahead of
        // it. Hours that have left the window since the last roll come out negative and are
        // skipped.
        const int32_t slot = index - (now - (kHistoryHours - 1));
        if (slot < 0 || slot >= kHistoryHours || !(value > 0)) return;
        hours[static_cast<size_t>(slot)].Sources.push_back({source, value});
    };
    for (const EnergySourceData& s : data.Sources) {
        std::optional<EnergySource> source = EnergySource::FromKey(s.Source);
        if (!source) continue;
        put(data.Hour, *source, s.ThisHour);
        const int32_t count = static_cast<int32_t>(s.EarlierHours.size());
        // Dates run back from data.Hour: with three texts and hour 100, they belong to 97, 98 and
        // 99.
        for (int32_t i = 0; i < count; ++i)
            put(data.Hour - (count - i), *source,
                HourValue(s.EarlierHours[static_cast<size_t>(i)]));
    }
    for (Hour& hour : hours) SortLargestFirst(hour.Sources);
    return hours;
}

// Names for display: the configured name where there is one, else a text built from the type or
// id, so a source whose row has gone from the config can still be shown.
std::string EnergyBreakdown::SourceName(EnergySource source) const {
    const Config* config = game != nullptr ? game->Config : nullptr;
    auto gizmoName = [&](int32_t type) {
        if (config != nullptr)
            for (const GizmoConfig& row : config->GizmoConfigList)
                if (static_cast<int32_t>(row.GizmoType) == type && !row.Name.empty())
                    return row.Name;
        // Reached without a config, without a matching row, or when the row's name is empty.
        return Spaced(EnumName(static_cast<GizmoType>(type)));
    };
    switch (source.Kind) {
        case EnergySourceKind::Bounce:
            if (config != nullptr)
                for (const ObjectConfig& row : config->ObjectConfigList)
                    if (row.Id == source.Id) return row.Name() + " bounces";
            return "Bounces of kind " + std::to_string(source.Id);
        case EnergySourceKind::Gizmo:
            return gizmoName(source.Id);
        case EnergySourceKind::Projectile:
            return gizmoName(source.Id) + " shots";
        case EnergySourceKind::Power:
            return "Powers";
        case EnergySourceKind::BonusBoost:
            return "Bonus boost";
        case EnergySourceKind::IdleIncome:
            return "Idle income";
        case EnergySourceKind::TimeSkip:
            return "Time skips";
        case EnergySourceKind::Reward:
            return "Rewards";
        case EnergySourceKind::Developer:
            return "Developer tools";
    }
    return "Other";
}

// Lists sources from the config and fixed sets, whatever has been earned, so the result is the
// same for every save with the same config. Gizmo types are named by hand, four as direct sources
// and three through their shots; a new type doesn't appear here by itself.
std::vector<EnergySource> EnergyBreakdown::AllSources(const Config& config) {
    std::vector<EnergySource> all;
    for (const ObjectConfig& row : config.ObjectConfigList)
        all.push_back(EnergySource::Bounce(row.Id));
    for (GizmoType type :
         {GizmoType::Lazer, GizmoType::ArcSlicer, GizmoType::EnergyBox, GizmoType::EnergyBeam})
        all.push_back(EnergySource::Gizmo(static_cast<int32_t>(type)));
    for (GizmoType type : {GizmoType::PulseLazer, GizmoType::SonicPulse, GizmoType::Seeker})
        all.push_back(EnergySource::Projectile(static_cast<int32_t>(type)));
    for (EnergySourceKind kind :
         {EnergySourceKind::Power, EnergySourceKind::BonusBoost, EnergySourceKind::IdleIncome,
          EnergySourceKind::TimeSkip, EnergySourceKind::Reward, EnergySourceKind::Developer})
        all.push_back(EnergySource::Of(kind));
    return all;
}

// Built from ids and enumeration names rather than configured names, so renaming an object or
// gizmo in the config leaves its column alone.
std::string EnergyBreakdown::ColumnName(EnergySource source) {
    // Worked out for every kind but used only by the two gizmo kinds, whose Id is a gizmo type.
    const std::string gizmo = EnumName(static_cast<GizmoType>(source.Id));
    switch (source.Kind) {
        case EnergySourceKind::Bounce:
            return "energy_bounce_" + std::to_string(source.Id);
        case EnergySourceKind::Gizmo:
            return "energy_gizmo_" + gizmo;
        case EnergySourceKind::Projectile:
            return "energy_shots_" + gizmo;
        case EnergySourceKind::Power:
            return "energy_powers";
        case EnergySourceKind::BonusBoost:
            return "energy_bonus_boost";
        case EnergySourceKind::IdleIncome:
            return "energy_idle_income";
        case EnergySourceKind::TimeSkip:
            return "energy_time_skips";
        case EnergySourceKind::Reward:
            return "energy_rewards";
        case EnergySourceKind::Developer:
            return "energy_developer";
    }
    return "energy_other";
}

void EnergyBreakdown::ResetAfterPrestige() {
    EnergyBreakdownData& data = Data();
    // Assigns through the reference, so the saved record itself is emptied: run totals, hourly
    // history and any skipped income not yet claimed.
    data = EnergyBreakdownData{};
    // Starts the empty record at the present hour, so the next amount finds no gap to roll over.
    data.Hour = CurrentHour();
}

}  // namespace game
