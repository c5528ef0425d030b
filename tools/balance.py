#!/usr/bin/env python3
"""Works out the game's balance from the content and writes it into content/README.md.

It reads every level template (its kind and, for differences, its hint markers) and the game's
rules (prices, unlocks, raid loot and rest) from their one table, src/core/game_rules.h, through
tools/game_rules.py, then plays a typical player through all levels: one wrong answer on every level that can have
one, every win doubled by its video, a raid whenever the ship may sail, improvements bought as
soon as they are affordable. Run it after changing levels:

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

# The player the table assumes.
LEVELS_A_DAY = 8          # levels won per day of play (a sitting of about half an hour)

# The game's rules, as the game itself has them.
RULES = game_rules.load()
SHIP_OPENS_AT = RULES["kImprovementsLevel"]       # the improvements open with this level's message
RAIDS_AT_SHIP = RULES["kRaidsShipImprovements"]   # this ship improvement unlocks raids and the crew
ADVENTURES_FROM = RULES["kAdventuresLevel"]
ADVENTURES_A_DAY = RULES["kAdventuresPerDay"]
SHIP_COUNT = RULES["kShipImprovementCount"]
CREW = RULES["kCrew"]
CREW_LOOT_SHARE = RULES["kCrewLootShare"]
REST_DAYS = RULES["kRestHours"] / 24
REST_DAYS_WITH_BOATSWAIN = RULES["kRestHoursWithBoatswain"] / 24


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


def simulate(levels, prices, loot_lo, loot_hi):
    """The typical player, level by level. Returns the purchase log and the totals."""
    loot_mean = (loot_lo + loot_hi) / 2
    coins = 0.0
    ship = 0
    crew = set()
    bought = []          # (name, price, level)
    raids = raid_coins = 0
    next_raid = None     # the day the ship may sail again
    for n, kind, worth in levels:
        coins += 2 * one_mistake(kind, worth)
        day = n / LEVELS_A_DAY
        while next_raid is not None and next_raid <= day:
            next_raid += REST_DAYS_WITH_BOATSWAIN if CREW[3] in crew else REST_DAYS
            loot = loot_mean
            for member in (CREW[1], CREW[2]):  # the cutthroat's and the thug's share
                if member in crew:
                    loot += int(loot * CREW_LOOT_SHARE)
            coins += 2 * loot   # doubled by the video; a damaged ship is repaired by a video too
            raid_coins += 2 * loot
            raids += 1
        # The menu after level n shows level n + 1; buy what can be bought, ship first.
        while n + 1 >= SHIP_OPENS_AT:
            if ship < SHIP_COUNT and coins >= prices[ship]:
                coins -= prices[ship]
                ship += 1
                bought.append((f"ship improvement {ship}", prices[ship - 1], n + 1))
                if ship == RAIDS_AT_SHIP:
                    next_raid = day
                continue
            if ship >= RAIDS_AT_SHIP:
                offers = sorted((prices[SHIP_COUNT + i], m) for i, m in enumerate(CREW) if m not in crew)
                if offers and coins >= offers[0][0]:
                    coins -= offers[0][0]
                    crew.add(offers[0][1])
                    bought.append((offers[0][1], offers[0][0], n + 1))
                    continue
            break
    return bought, coins, raids, raid_coins


def table():
    prices, loot_lo, loot_hi = source_numbers()
    levels = level_worths()
    total_price = sum(prices)
    lines = [BEGIN, "",
             f"Computed from the {len(levels)} level templates, the price list and the raid loot by",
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

    bought, left, raids, raid_coins = simulate(levels, prices, loot_lo, loot_hi)
    days = len(levels) / LEVELS_A_DAY
    adventure_days = (len(levels) - ADVENTURES_FROM + 1) / LEVELS_A_DAY
    mean_worth = sum(2 * one_mistake(k, w) for _, k, w in levels) / len(levels)
    adventures = int(ADVENTURES_A_DAY * adventure_days * mean_worth)
    lines += [f"Raids and adventures, for a player who wins {LEVELS_A_DAY} levels a day ({days:g} days for all):",
              "",
              "| Source | How counted | Coins |",
              "| --- | --- | --- |",
              f"| raids | one every {RULES['kRestHours']} hours from ship improvement {RAIDS_AT_SHIP} "
              f"({RULES['kRestHoursWithBoatswain']} with the boatswain), loot {loot_lo} to "
              f"{loot_hi} (mean, plus the cutthroat's and the thug's {CREW_LOOT_SHARE:.0%} each), doubled by the video, repairs by video; "
              f"{raids} raids | {int(raid_coins)} |",
              f"| adventures | not counted for the typical player; {ADVENTURES_A_DAY} a day from level {ADVENTURES_FROM} "
              f"would add about | "
              f"{adventures} |",
              f"| everything | {SHIP_COUNT} ship improvements and {len(CREW)} crew members | {total_price} |", ""]
    last = bought[-1][2] if len(bought) == len(prices) else None
    lines += ["Improvements the typical player (one mistake a level, videos, raids) can buy, in the order bought:",
              "", "| Improvement | Price | Bought at level |", "| --- | --- | --- |"]
    lines += [f"| {what} | {price} | {at} |" for what, price, at in bought]
    lines += ["",
              (f"Everything is bought by level {last} with {int(left)} coins left over." if last else
               f"Only {len(bought)} of {len(prices)} improvements are bought by the last level; {int(left)} coins left."),
              "", END]
    return "\n".join(lines), last


def main():
    text, last = table()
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
    print(f"balance: everything bought by level {last}" if last else "balance: not everything can be bought")


if __name__ == "__main__":
    main()
