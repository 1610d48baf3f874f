#!/usr/bin/env python3
"""Writes the formula-made parts of assets/config.tsv: the Objects sheet from
the chain below and a few growth rules, the object-N and
object-description-N rows of the Locale sheet, and the GizmoLevels sheet
(docs/balancing.md explains the rules). Not part of the build.

    python3 tools/config_sheets.py --write assets/config.tsv

rewrites those parts in place and leaves every other line alone; then rerun
tools/balance_model.py and the tests. "objects", "object-texts" or
"gizmo-levels" instead of "--write FILE" print one part.
"""

import math
import re
import sys

# Id order is size order. Real diameters in metres; sources in docs/balancing.md.
CHAIN = [
    ("Proton", 1.68e-15, "obj-particle", "#FF5A5A", "A heavy little bundle of three quarks. Every atom's heart holds at least one."),
    ("Helium nucleus", 3.35e-15, "obj-nucleus", "#FFD24D", "Two protons and two neutrons, glued tight: the alpha particle."),
    ("Carbon nucleus", 4.94e-15, "obj-nucleus", "#7FD1FF", "Forged in dying stars from three helium nuclei. You are made of these."),
    ("Iron nucleus", 7.48e-15, "obj-nucleus", "#C98BFF", "The most tightly bound nucleus there is. Stars cannot burn past it."),
    ("Lead nucleus", 1.10e-14, "obj-nucleus", "#8CF28C", "208 nucleons in perfectly closed shells: doubly magic."),
    ("Hydrogen atom", 1.06e-10, "obj-atom", "#5AC8FA", "One proton, one electron, and ten thousand times wider than its nucleus."),
    ("Water molecule", 2.75e-10, "obj-molecule", "#2E5BFF", "Two hydrogens hugging an oxygen at 104.5 degrees."),
    ("Buckyball", 1.0e-9, "obj-molecule", "#FFD84D", "Sixty carbon atoms folded into a football."),
    ("DNA helix", 2.0e-9, "obj-molecule", "#FF6FB5", "Two strands, four letters, and every recipe for life."),
    ("Haemoglobin", 6.5e-9, "obj-molecule", "#E0413C", "The protein that carries oxygen in your blood, four irons at a time."),
    ("Ribosome", 2.5e-8, "obj-crystal", "#B5F25C", "The cell's protein factory, reading genes one letter at a time."),
    ("Rhinovirus", 3.0e-8, "obj-virus", "#38E0C0", "The tiny troublemaker behind most common colds."),
    ("HIV", 1.2e-7, "obj-virus", "#FF8A3D", "A retrovirus that writes itself into its host's genes."),
    ("Mimivirus", 4.0e-7, "obj-virus", "#A07CFF", "A giant among viruses, big enough to be mistaken for a bacterium."),
    ("E. coli", 2.0e-6, "obj-cell", "#9BE564", "A gut bacterium that can double its numbers every twenty minutes."),
    ("Red blood cell", 7.8e-6, "obj-cell", "#FF4D4D", "A squishy disc that laps your body about once a minute."),
    ("Human egg cell", 1.2e-4, "obj-cell", "#FFE3A3", "The largest cell in the human body, just visible to the eye."),
    ("Tardigrade", 5.0e-4, "obj-creature", "#C9B18A", "A water bear. Survives boiling, freezing, and outer space. Hello!"),
    ("Snowflake", 2.0e-3, "obj-crystal", "#DDF4FF", "Six arms of ice, every one grown in the same cloud."),
    ("Ant", 5.0e-3, "obj-creature", "#B0623B", "Lifts many times its own weight and never works alone."),
    ("Honeybee", 1.5e-2, "obj-creature", "#FFC21A", "Dances to tell its sisters where the flowers are."),
    ("Mouse", 9.0e-2, "obj-creature", "#A8A8B8", "Small, quick and curious about everything in the kitchen."),
    ("Cat", 4.6e-1, "obj-creature", "#FF9E57", "Knocks small things off tables to test the law of gravity."),
    ("Human", 1.7, "obj-creature", "#F5D7B8", "Curious enough to measure everything in this universe."),
    ("Blue whale", 25.0, "obj-creature", "#3D7BD9", "The largest animal that has ever lived."),
    ("Great Pyramid", 230.0, "obj-rock", "#E8C872", "Two million stone blocks, stacked 4,500 years ago."),
    ("Asteroid Bennu", 490.0, "obj-rock", "#8C8C8C", "A loose rubble pile that a spacecraft touched and sampled."),
    ("Halley's Comet", 1.1e4, "obj-rock", "#B8E0FF", "A dirty snowball that swings past the Sun every 76 years."),
    ("Phobos", 2.25e4, "obj-moon", "#A67C5B", "A lumpy moon of Mars, falling ever closer to it."),
    ("Ceres", 9.39e5, "obj-moon", "#9FA6B2", "The largest body in the asteroid belt: a dwarf planet."),
    ("The Moon", 3.4748e6, "obj-moon", "#E6E6E6", "Our companion, always showing us the same face."),
    ("Mars", 6.779e6, "obj-planet", "#E2583E", "The red planet, home of the tallest volcano we know."),
    ("Earth", 1.2742e7, "obj-planet", "#3FA7F5", "The only planet known to play merge games."),
    ("Neptune", 4.9244e7, "obj-gas-giant", "#7A4BF5", "An ice giant with the fastest winds in the Solar System."),
    ("Jupiter", 1.3982e8, "obj-gas-giant", "#C98A55", "Holds more than twice the mass of all other planets together."),
    ("The Sun", 1.3927e9, "obj-star", "#FFD23F", "A million Earths would fit inside our star."),
    ("Arcturus", 3.54e10, "obj-star", "#FF6A00", "An orange giant, one of the brightest stars in the night sky."),
    ("Betelgeuse", 1.06e12, "obj-star", "#E8283C", "A red supergiant that could swallow the orbit of Jupiter."),
    ("Crab Nebula", 1.04e17, "obj-nebula", "#7AE0FF", "What is left of a star that exploded in the year 1054."),
    ("Orion Nebula", 2.27e17, "obj-nebula", "#FF7AD9", "A stellar nursery where new suns are born."),
    ("Omega Centauri", 1.42e18, "obj-nebula", "#FFF1B8", "Ten million old stars packed into one glittering ball."),
    ("Large Magellanic Cloud", 3.05e20, "obj-galaxy", "#B7A6FF", "A small galaxy orbiting our own."),
    ("Milky Way", 9.5e20, "obj-galaxy", "#FFFFFF", "Our home galaxy: a few hundred billion stars in a spiral."),
    ("Andromeda Galaxy", 1.44e21, "obj-galaxy", "#FFC7A6", "Our big neighbour, heading for a collision with the Milky Way."),
    ("Local Group", 9.5e22, "obj-cluster", "#7CF2C4", "The Milky Way, Andromeda and dozens of smaller galaxies."),
    ("Virgo Supercluster", 1.04e24, "obj-cluster", "#FF9AA8", "A hundred galaxy groups around the great Virgo Cluster."),
    ("Laniakea Supercluster", 4.9e24, "obj-cluster", "#F4F4FF", "Our cosmic home: a hundred thousand galaxies on one flow."),
]

# Wall scales, one per object, cycling; each gets a root a fifth above the last.
SCALES = [
    [0, 2, 4, 7, 9],          # major pentatonic
    [0, 3, 5, 7, 10],         # minor pentatonic
    [0, 4, 7, 11, 14],        # major seventh with the ninth
    [0, 2, 3, 7, 8],          # hirajoshi
    [0, 3, 7, 10, 14],        # minor ninth
]

RATIO = 1.6            # universe scale change per unlock
BASE_WIDTH = 120.0     # the newest object's width in universe units
BASE_SPEED = 400.0     # the newest object's speed in universe units per second
INCOME_GROWTH = 3.0    # IncomeValue of the next object / this one
PRICE_GROWTH = 3.3     # InitialCost of the next object / this one
FIRST_PRICE = 5.0      # InitialCost of the first object
UNLOCK_FIRST = 40.0    # UnlockCost of object 1
UNLOCK_GROWTH = 4.4    # UnlockCost of the next object / this one, early on
UNLOCK_GROWTH_LATE = 3.3  # ... easing to this by the last object
UNLOCK_EASE_FROM = 24     # the first object whose step starts to ease
CHARGE_FIRST = 20.0    # MaxTime (zap charge, seconds) of object 1
CHARGE_GROWTH = 1.5    # MaxTime of the next object / this one
CHARGE_MAX = 8 * 3600  # no zap charges longer than a night
import os
for _name in list(globals()):
    if _name.isupper() and _name in os.environ:
        globals()[_name] = float(os.environ[_name])


def g(x):
    """A number as a designer would type it: six significant digits at most."""
    text = f"{x:.6g}"
    return re.sub(r"e\+?(-?)0*(\d)", r"e\1\2", text)


def nice(x):
    """Rounds a price to two significant digits, as a designer would."""
    if x < 10:
        return round(x)
    e = 10 ** (math.floor(math.log10(x)) - 1)
    return round(x / e) * e


def unlock_cost(k):
    """Each unlock costs UNLOCK_GROWTH times the last; from UNLOCK_EASE_FROM on
    the step eases toward the income growth so that the far end of the chain
    stays within reach of later runs."""
    cost = UNLOCK_FIRST
    last = len(CHAIN) - 1
    for i in range(2, k + 1):
        ease = min(1.0, max(0.0, (i - UNLOCK_EASE_FROM) / (last - UNLOCK_EASE_FROM)))
        cost *= UNLOCK_GROWTH + (UNLOCK_GROWTH_LATE - UNLOCK_GROWTH) * ease
    return cost


def row(k):
    name, diameter, sprite, color, _ = CHAIN[k]
    scale = RATIO ** k
    income = INCOME_GROWTH ** k
    initial = nice(FIRST_PRICE * PRICE_GROWTH ** k)
    cost_increase = 1.18
    unlock = 0 if k == 0 else nice(unlock_cost(k))
    max_count = min(25, 10 + k)
    max_time = 15 if k == 0 else min(CHARGE_MAX, nice(CHARGE_FIRST * CHARGE_GROWTH ** (k - 1)))
    max_bonus = 6 + k // 3
    first_gems = 2 + k // 4
    again_gems = 1 if k % 5 == 0 else 0
    semis = [s + (7 * k) % 12 for s in SCALES[k % len(SCALES)]]
    cells = [
        "TRUE", str(k), "3", str(k + 1), g(BASE_SPEED * scale), g(scale * scale), g(unlock), g(initial),
        g(cost_increase), str(max_bonus), g(max_time), g(income), "1" if k == 0 else g(RATIO),
        g(BASE_WIDTH * scale), "FALSE" if k == 0 else "TRUE", ",".join(str(s) for s in semis),
        str(max_count), str(first_gems), str(again_gems), g(diameter), sprite, "1", color, name,
    ]
    return "\t".join(cells)


def object_text_lines():
    lines = []
    for k, (name, _, _, _, _) in enumerate(CHAIN):
        lines.append("\t".join(["TRUE", f"object-{k}", "None", "None", "None", name]))
    for k, (_, _, _, _, description) in enumerate(CHAIN):
        lines.append("\t".join(["TRUE", f"object-description-{k}", "None", "None", "None", description]))
    return lines


# Gizmo levels 1 to 10: each stat is (level 1 value, change per level);
# stats a kind does not use stay neutral (1 for factors, 0 for times).
GIZMOS = [
    # type, rarity factor for card and coin prices, stats
    ("Bumper", 1, {"Force": (1.0, 0.1), "CooldownTime": (3.0, -0.2)}),
    ("Lazer", 2, {"Size": (1.0, 0.05), "EnergyMultiplier": (2.0, 0.5), "ActiveTime": (2.0, 0.25),
                  "CooldownTime": (6.0, -0.35)}),
    ("DirectionalWall", 1, {"Size": (1.0, 0.1)}),
    ("ArcSlicer", 3, {"Size": (1.0, 0.05), "Speed": (1.0, 0.1), "EnergyMultiplier": (2.5, 0.6),
                      "ActiveTime": (3.0, 0.3), "CooldownTime": (5.0, -0.3)}),
    ("SpeedPad", 1, {"Size": (1.0, 0.08), "Speed": (1.5, 0.1)}),
    ("Slide", 1, {"Force": (1.0, 0.12)}),
    ("EnergyBox", 2, {"EnergyMultiplier": (3.0, 1.0), "CooldownTime": (4.0, -0.3)}),
    ("Flywheel", 2, {"Mass": (1.0, 0.1), "Force": (1.0, 0.1), "Speed": (1.0, 0.08)}),
    ("PulseLazer", 2, {"Speed": (1.0, 0.08), "EnergyMultiplier": (2.0, 0.4), "CooldownTime": (3.0, -0.2)}),
    ("SonicPulse", 3, {"Speed": (1.0, 0.08), "Mass": (1.0, 0.1), "EnergyMultiplier": (2.0, 0.5),
                       "CooldownTime": (4.0, -0.25)}),
    ("Seeker", 3, {"Speed": (1.0, 0.08), "Force": (1.0, 0.1), "ActiveTime": (1.0, 0.1),
                   "CooldownTime": (8.0, -0.5)}),
]
CARD_COSTS = [2, 4, 8, 14, 24, 40, 64, 100, 150, 0]       # cards to leave each level
COIN_COSTS = [10, 25, 50, 100, 180, 300, 480, 750, 1100, 0]  # Merge Coins to leave it
MAX_COUNTS = [1, 1, 2, 2, 2, 3, 3, 3, 4, 4]                 # gizmos of the kind placed at once
STATS = ["Force", "CooldownTime", "ActiveTime", "Size", "Speed", "EnergyMultiplier", "Mass"]
NEUTRAL = {"CooldownTime": 0.0, "ActiveTime": 0.0}


def gizmo_level_lines():
    lines = ["ConfigSheetName=GizmoLevels",
             "\t".join(["Header", "GizmoType", "CardCost", "UpgradeCost", "MaxCount", "Level"] + STATS),
             "\t".join(["Type", "GizmoType", "int", "int", "int", "int"] + ["float"] * len(STATS))]
    for kind, rarity, stats in GIZMOS:
        for level in range(1, 11):
            i = level - 1
            # Rarer cards come fewer to a crate, so they are needed fewer to a level.
            cards = math.ceil(CARD_COSTS[i] / rarity)
            coins = COIN_COSTS[i] * (1 + (rarity - 1) // 2)
            values = []
            for stat in STATS:
                first, step = stats.get(stat, (NEUTRAL.get(stat, 1.0), 0.0))
                values.append(g(round(first + step * i, 3)))
            lines.append("\t".join(["TRUE", kind, str(cards), str(coins), str(MAX_COUNTS[i]), str(level)] + values))
    return lines


def object_lines():
    lines = ["ConfigSheetName=Objects"]
    lines.append("\t".join(["Header", "Id", "MergeCount", "MergedId", "Speed", "Mass", "UnlockCost", "InitialCost",
                            "CostIncrease", "MaxBonusCount", "MaxTime", "IncomeValue", "ScaleRatio", "Width",
                            "StartLocked", "Semitones", "MaxCount", "FirstUnlockGemBonus", "UnlockGemBonus",
                            "RealDiameter", "SpriteName", "SpriteScale", "SpriteColor", "Note"]))
    lines.append("\t".join(["Type", "int", "int", "int", "double", "double", "double", "double", "double", "int",
                            "float", "double", "float", "double", "bool", "float[]", "int", "int", "int", "double",
                            "string", "float", "Color", ""]))
    lines += [row(k) for k in range(len(CHAIN))]
    return lines


def rewrite(path):
    """Replaces the Objects and GizmoLevels sheets and the object texts of
    the Locale sheet in `path`; every other line stays as it is."""
    text = open(path, encoding="utf-8").read()
    marker = "ConfigSheetName="
    pieces = [marker + p for p in text.split(marker) if p]
    out = []
    for piece in pieces:
        name = piece[len(marker):].split("\n", 1)[0]
        if name == "Objects":
            out.append("\n".join(object_lines()) + "\n")
        elif name == "GizmoLevels":
            out.append("\n".join(gizmo_level_lines()) + "\n")
        elif name == "Locale":
            kept = [l for l in piece.rstrip("\n").split("\n")
                    if not re.match(r"TRUE\tobject-(description-)?\d+\t", l)]
            type_line = next(i for i, l in enumerate(kept) if l.startswith("Type"))
            kept[type_line + 1:type_line + 1] = object_text_lines()
            out.append("\n".join(kept) + "\n")
        else:
            out.append(piece)
    open(path, "w", encoding="utf-8").write("".join(out))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--write":
        rewrite(sys.argv[2])
        return
    what = sys.argv[1] if len(sys.argv) > 1 else "objects"
    lines = {"objects": object_lines, "object-texts": object_text_lines, "gizmo-levels": gizmo_level_lines}[what]()
    print("\n".join(lines))


if __name__ == "__main__":
    main()
