#!/usr/bin/env python3
"""Writes the worth of the levels into content/README.md, counted from the level templates.

It reads every level template (its kind and, for differences, its hint markers) and the price list
from the game's rules table (src/core/game_rules.h, through tools/game_rules.py), and tables what
the levels pay at best and with one wrong answer each. What a player really earns and buys, with
raids, adventures and videos, is measured by play with tools/economy.py, whose table follows this
one. Run it after changing levels:

    python3 tools/balance.py          # rewrites the table in content/README.md
    python3 tools/balance.py --print  # prints it only
"""

import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import game_rules  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "Prefabs" / "Levels"
README = ROOT / "content" / "README.md"
BEGIN, END = "<!-- balance table: written by tools/balance.py -->", "<!-- end of the balance table -->"

# The game's rules, as the game itself has them.
RULES = game_rules.load()
SHIP_COUNT = RULES["kShipImprovementCount"]
CREW = RULES["kCrew"]


def source_numbers():
    """The price list and the raid loot's lowest and highest draw."""
    return RULES["kImprovementPrices"], RULES["kLootMin"], RULES["kLootMaxExclusive"] - 1


def level_worths():
    """(level, kind, worth) for every template Level 1, Level 2 ... until the first missing one."""
    out = []
    n = 1
    while (LEVELS / f"Level {n}.xml").exists():
        root = ET.parse(LEVELS / f"Level {n}.xml").getroot()
        ctrl = root.find("LevelController")
        kind = ctrl.get("levelType")
        worth = 10 * len(ctrl.get("hints", "").split()) if kind == "differences" else 30
        out.append((n, kind, worth))
        n += 1
    return out


def penalty(worth):
    """30 % of the worth, an exact half to the even neighbour (Python's round does just that)."""
    return round(worth * 0.3)


def one_mistake(kind, worth):
    return worth if kind == "memoCard" else worth - penalty(worth)


def table():
    prices, _, _ = source_numbers()
    levels = level_worths()
    total_price = sum(prices)
    lines = [BEGIN, "",
             f"Computed from the {len(levels)} level templates and the price list by",
             "`tools/balance.py`; do not edit by hand. \"One mistake\" is one wrong answer on every level that",
             "can have one (a memory game cannot); \"with videos\" doubles every win.", "",
             "| Levels | Kinds (D M P C) | Best | One mistake | One mistake, with videos | Running total |",
             "| --- | --- | --- | --- | --- | --- |"]
    running = 0
    blocks = [(a, min(a + 9, len(levels))) for a in range(1, len(levels) + 1, 10)]
    for a, b in blocks:
        part = [x for x in levels if a <= x[0] <= b]
        kinds = " ".join(str(sum(1 for x in part if x[1] == k)) for k in ("differences", "mathematical", "puzzle", "memoCard"))
        best = sum(w for _, _, w in part)
        one = sum(one_mistake(k, w) for _, k, w in part)
        running += 2 * one
        lines.append(f"| {a}-{b} | {kinds} | {best} | {one} | {2 * one} | {running} |")
    best = sum(w for _, _, w in levels)
    one = sum(one_mistake(k, w) for _, k, w in levels)
    lines += [f"| all | | {best} | {one} | {2 * one} | |", ""]

    lines += [f"Everything on sale ({SHIP_COUNT} ship improvements and {len(CREW)} crew members) costs {total_price} "
              "coins. What the levels pay comes on top of raids and adventures; the table below measures it all by play.",
              "", END]
    return "\n".join(lines)


def main():
    text = table()
    if "--print" in sys.argv:
        print(text)
        return
    readme = README.read_text(encoding="utf-8")
    if BEGIN in readme:
        a, b = readme.index(BEGIN), readme.index(END) + len(END)
        readme = readme[:a] + text + readme[b:]
    else:
        readme = readme.rstrip("\n") + "\n\n## Balance\n\n" + text + "\n"
    README.write_text(readme, encoding="utf-8")
    print("balance: the worth table written")


if __name__ == "__main__":
    main()
