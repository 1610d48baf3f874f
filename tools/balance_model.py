#!/usr/bin/env python3
"""Balance model of Mergeverse's first run.

Reads the shipped configuration text (assets/config.tsv), plays it with a
simple player through a schedule of short sessions and idle gaps, and prints
the time at which each object is first unlocked, the income at that point and
when the first Regenesis becomes available.

Not part of the build: run it by hand after changing the Objects, Settings or
Prestige sheets, and paste its tables into docs/balancing.md.

    python3 tools/balance_model.py [assets/config.tsv] [--days 4] [--markdown]

The player: each second of a session it promotes and zaps what is ready,
unlocks the next object when it can, and otherwise buys the copy that adds
the most income per Energy. Copies merge a few seconds after a full group
exists (dragging helps in a real session). Between sessions the universe
earns its idle rate for at most MaxTimeAway seconds, zaps keep charging, and
nothing merges. Powers, the bonus boost, ads, gems and gizmos are left out,
so the real game runs a little faster than this.
"""

import math
import sys

# The universe inside the walls, in universe units (the canvas is 1080 wide).
UNIVERSE_W = 1000.0
UNIVERSE_H = 1250.0
WALL_COOLDOWN = 0.4          # seconds between two paying bounces of one object
MERGE_DELAY = 3.0            # seconds a full group takes to meet and merge
TICK = 1.0


def read_sheets(path):
    text = open(path, encoding="utf-8").read()
    sheets = {}
    for piece in text.split("ConfigSheetName="):
        if not piece:
            continue
        name, _, table = piece.partition("\n")
        header, types, rows = None, None, []
        for line in table.splitlines():
            cells = line.split("\t")
            if header is None and line.startswith("Header"):
                header = [c.strip() for c in cells]
            elif types is None and line.startswith("Type"):
                types = cells
            elif line.startswith("TRUE"):
                rows.append({header[i]: cells[i] for i in range(1, min(len(cells), len(header))) if header[i]})
        sheets[name.strip()] = rows
    return sheets


def number(text):
    return float(text.replace(",", "")) if text.strip() else 0.0


class Kind:
    def __init__(self, row):
        self.id = int(row["Id"])
        self.merge_count = int(row["MergeCount"])
        self.speed = number(row["Speed"])
        self.unlock_cost = number(row["UnlockCost"])
        self.initial_cost = number(row["InitialCost"])
        self.cost_increase = number(row["CostIncrease"])
        self.max_bonus = int(row["MaxBonusCount"])
        self.max_time = number(row["MaxTime"])
        self.income = number(row["IncomeValue"])
        self.ratio = number(row["ScaleRatio"])
        self.width = number(row["Width"])
        self.max_count = int(row["MaxCount"])
        self.name = row.get("SpriteName", "")


class Item:
    """One store entry (StoreItemStateData plus its state)."""

    def __init__(self, kind):
        self.kind = kind
        self.purchases = 0
        self.merged = 0
        self.state = "Locked"
        self.ready_at = 0.0
        self.promoted = False

    def price(self):
        return self.kind.initial_cost * self.kind.cost_increase ** self.purchases


class Game:
    def __init__(self, sheets):
        s = {r["Name"]: r["Value"] for r in sheets["Settings"]}
        self.kinds = [Kind(r) for r in sheets["Objects"]]
        self.max_concurrent = int(s["MaxConcurrentObjects"])
        self.max_time_away = number(s["MaxTimeAway"])
        self.energy = number(s["StartingEnergy"])
        self.prestige = sheets["Prestige"][0]
        self.top = 0
        self.counts = [0] * len(self.kinds)
        self.items = {}
        self.next_merge = [0.0] * len(self.kinds)
        self.total_income = 0.0
        self.income_factor = 1.0
        self.merge_coins = 0
        self.first_merge_at = None
        self.unlocked_at = {0: 0.0}
        self.income_at_unlock = {0: 0.0}
        self.extend_store()
        self.items[0].state = "Normal"

    # The store window (ExtendStoreData).
    def promoted_count(self):
        return sum(1 for i in self.items.values() if i.promoted)

    def max_visible(self):
        return self.promoted_count() + self.max_concurrent - 1

    def extend_store(self):
        for k in self.kinds:
            if k.id <= self.max_visible() and k.id not in self.items:
                self.items[k.id] = Item(k)

    def absolute_scale(self):
        a = 1.0
        for k in self.kinds[: self.top + 1]:
            a *= k.ratio
        return a

    def bounce_rate(self, kind):
        speed = kind.speed / self.absolute_scale()
        rate = (2 / math.pi) * speed * (1 / UNIVERSE_W + 1 / UNIVERSE_H)
        return min(rate, 1 / WALL_COOLDOWN)

    def income_of(self, kind):
        return kind.income * self.bounce_rate(kind)

    def income_rate(self):
        return self.income_factor * sum(self.counts[k.id] * self.income_of(k) for k in self.kinds[: self.top + 1])

    def add_copy(self, kind_id):
        self.counts[kind_id] += 1

    def check_maxed(self, now):
        for item in self.items.values():
            if item.state == "Normal" and item.purchases + item.merged >= item.kind.max_count:
                item.state = "ZapCharging"
                item.ready_at = now + item.kind.max_time

    def zap_blocked(self, item):
        prev = self.items.get(item.kind.id - 1)
        return item.kind.id > 0 and prev is not None and not prev.promoted

    def step_store(self, now):
        for item in sorted(self.items.values(), key=lambda i: i.kind.id):
            if item.state == "ZapCharging" and now >= item.ready_at:
                item.state = "ReadyToZap"
            if item.state == "ReadyToZap" and not self.zap_blocked(item):
                for _ in range(item.kind.max_bonus):
                    self.add_copy(item.kind.id)
                m = item.kind.merge_count
                while m and self.counts[item.kind.id] % m:
                    self.add_copy(item.kind.id)
                item.state = "ReadyToPromote"
            if item.state == "ReadyToPromote":
                item.state = "Promoted"
                item.promoted = True
                self.extend_store()

    def step_merges(self, now):
        for k in self.kinds[: self.top]:
            if self.counts[k.id] >= k.merge_count and now >= self.next_merge[k.id]:
                self.counts[k.id] -= k.merge_count
                self.counts[k.id + 1] += 1
                self.merge_coins += 1
                if self.first_merge_at is None:
                    self.first_merge_at = now
                nxt = self.items.get(k.id + 1)
                if nxt is not None:
                    nxt.merged += 1
                self.next_merge[k.id] = now + MERGE_DELAY

    def step_player(self, now):
        nxt = self.top + 1
        rate = self.income_rate()
        if nxt < len(self.kinds) and nxt in self.items:
            item = self.items[nxt]
            if self.energy >= item.kind.unlock_cost:
                self.energy -= item.kind.unlock_cost
                self.top = nxt
                item.state = "Normal"
                self.unlocked_at[nxt] = now
                self.income_at_unlock[nxt] = rate
                return
            # Close to the next unlock: save for it rather than buy.
            if item.kind.unlock_cost <= self.energy + rate * 20:
                return
        while True:
            best, best_value = None, 0.0
            for item in self.items.values():
                if item.state != "Normal" or item.kind.id > self.top:
                    continue
                value = self.income_of(item.kind) / item.price()
                if item.price() <= self.energy and value > best_value:
                    best, best_value = item, value
            if best is None:
                return
            self.energy -= best.price()
            best.purchases += 1
            self.add_copy(best.kind.id)
            self.check_maxed(now)

    def play(self, start, seconds):
        t = start
        while t < start + seconds:
            self.step_store(t)
            self.step_player(t)
            self.step_merges(t)
            self.check_maxed(t)
            gain = self.income_rate() * TICK
            self.energy += gain
            self.total_income += gain
            t += TICK
        return t

    def away(self, seconds):
        gain = self.income_rate() * min(seconds, self.max_time_away)
        self.energy += gain
        self.total_income += gain

    def accrued_prestige(self):
        p = {k: number(v) for k, v in self.prestige.items()}
        T = self.total_income
        dn = p["ExpectedMaxDailyIncome"] * p["DaysToPrestige"]
        e = p["ErfModifier"]
        erf = p["ErfMaxBonus"] * T / math.sqrt((dn * dn) * (1 - e * e) / (e * e) + T * T) if T > 0 else 0
        expo = (T / p["ExponentialDivisor"]) ** p["ExponentialPower"]
        return p["ErfWeight"] * erf + p["ExponentialWeight"] * expo


# Normal play: a longer first session, then four short sessions a day.
def schedule(days):
    events = [("play", 0, 20 * 60)]
    day = 24 * 3600
    session_starts = [4.5 * 3600, 9 * 3600, 13.5 * 3600]  # after the 08:00 start
    for d in range(days):
        base = d * day
        for s in session_starts:
            events.append(("play", base + s, 8 * 60))
        events.append(("play", base + day, 8 * 60))  # next morning
    return events


def fmt_time(seconds):
    if seconds < 90:
        return f"{seconds:.0f} s"
    if seconds < 5400:
        return f"{seconds / 60:.1f} min"
    if seconds < 48 * 3600:
        return f"{seconds / 3600:.1f} h"
    return f"{seconds / 86400:.2f} d"


def fmt_num(x):
    if x < 1000:
        return f"{x:.3g}"
    exp = int(math.floor(math.log10(x)))
    return f"{x / 10 ** exp:.2f}e{exp}"


def main(argv):
    path = "assets/config.tsv"
    days = 4
    markdown = "--markdown" in argv
    args = []
    for i, a in enumerate(argv):
        if not a.startswith("--") and (i == 0 or argv[i - 1] not in ("--days", "--income-factor")):
            args.append(a)
    if "--days" in argv:
        days = int(argv[argv.index("--days") + 1])
    if args:
        path = args[0]
    sheets = read_sheets(path)
    g = Game(sheets)
    if "--income-factor" in argv:
        g.income_factor = float(argv[argv.index("--income-factor") + 1])
    t = 0.0
    prestige_at = None
    for kind, start, length in schedule(days):
        if start > t:
            g.away(start - t)
            t = start
        t = g.play(t, length)
        if "--trace" in argv:
            print("  after session at %-8s top %2d  energy %s  total %s  accrued %.3f  promoted %d" % (
                fmt_time(start), g.top, fmt_num(g.energy), fmt_num(g.total_income), g.accrued_prestige(),
                g.promoted_count()))
        if prestige_at is None and g.accrued_prestige() > number(g.prestige["TierMaxProfitMultiplier"]):
            prestige_at = t
    if markdown:
        print("| Id | Object | Unlocked after | Income then (Energy/s) |")
        print("|---|---|---|---|")
    for k in sorted(g.unlocked_at):
        name = sheets["Objects"][k].get("Note") or sheets["Objects"][k].get("SpriteName", "")
        line = (k, name, fmt_time(g.unlocked_at[k]), fmt_num(g.income_at_unlock[k]))
        if markdown:
            print("| %d | %s | %s | %s |" % line)
        else:
            print("%3d %-14s %10s  %s/s" % line)
    print()
    print("first merge after:", fmt_time(g.first_merge_at) if g.first_merge_at is not None else "never")
    print("total income:", fmt_num(g.total_income), " accrued prestige:", round(g.accrued_prestige(), 3))
    print("first Regenesis available after:", fmt_time(prestige_at) if prestige_at else "not within the run")
    print("merge coins:", g.merge_coins)


if __name__ == "__main__":
    main(sys.argv[1:])
