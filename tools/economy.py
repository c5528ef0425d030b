#!/usr/bin/env python3
"""Measures the game's economy by play: the autoplay bot plays the whole game once per seed (with
its mistakes, hints, videos, raids and adventures), and this tallies what it earned and bought.

    python3 tools/economy.py                      # 12 seeds, prints the tables
    python3 tools/economy.py --write              # and puts them into content/README.md
    python3 tools/economy.py --game build/doubloon-bay --seeds 24

It needs a built game (default build/doubloon-bay). Each run starts on a fresh progress file that
the game removes at its end. The bot watches a win's or a raid's double-coins video now and then,
and a repair or a hint video when it has to; "offered" counts every winner panel and raid loot,
each of which offers a video.
"""

import argparse
import re
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
README = ROOT / "content" / "README.md"
BEGIN, END = "<!-- economy table: written by tools/economy.py -->", "<!-- end of the economy table -->"
BANDS = [(1, 10), (11, 20), (21, 30), (31, 40), (41, 50), (51, 60), (61, 72)]
ALL_IMPROVEMENTS = 16

WIN = re.compile(r"^(adventure \()?level (\d+) \w+\)?: won, .*?\+(\d+) coins( \(doubled for a video\))?")
RAID = re.compile(r"^  raid loot: (\d+) coins( \(doubled for a video\))?")
BUY = re.compile(r"^  buys (.+) for (\d+) coins")
VIDEO = re.compile(r"^  (watches a video for|repairs the ship for a video)")
END_LINE = re.compile(r"^autoplay: (.*)")


def play(game, seed):
    """One game by the bot; returns its tally."""
    run = subprocess.run([str(game), "--headless", "--autoplay", "--seed", str(seed)], capture_output=True,
                         text=True, timeout=600)
    tally = dict(seed=seed, coins={band: 0 for band in BANDS}, levels=0, adventures=0, bought=[], watched=0,
                 offered=0, raids=0, outcome="", code=run.returncode)
    level = 0  # the regular level last played: adventures and raids count toward its band
    for line in run.stdout.splitlines():
        if m := WIN.match(line):
            adventure, number, coins, doubled = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4)
            if adventure:
                tally["adventures"] += 1
            else:
                level = number
                tally["levels"] = max(tally["levels"], number)
            tally["offered"] += 1
            tally["watched"] += bool(doubled)
            tally["coins"][band_of(max(level, 1))] += coins
        elif m := RAID.match(line):
            tally["raids"] += 1
            tally["offered"] += 1
            tally["watched"] += bool(m.group(2))
            tally["coins"][band_of(max(level, 1))] += int(m.group(1))
        elif m := BUY.match(line):
            tally["bought"].append((m.group(1), int(m.group(2)), level))
        elif VIDEO.match(line):
            tally["watched"] += 1
            tally["offered"] += 1
        elif m := END_LINE.match(line):
            tally["outcome"] = m.group(1)
    return tally


def band_of(level):
    for lo, hi in BANDS:
        if lo <= level <= hi:
            return lo, hi
    return BANDS[-1]


def tables(tallies):
    seeds = [t["seed"] for t in tallies]
    out = [f"Measured by `tools/economy.py`: the autoplay bot played the whole game once for each of the seeds "
           f"{seeds[0]} to {seeds[-1]}; do not edit by hand. Coins are what it earned in each band of levels "
           "(the levels' wins, the adventures and the raid loot while it played them), before spending.", "",
           "| Levels | " + " | ".join(f"seed {s}" for s in seeds) + " | mean |",
           "| --- |" + " --- |" * (len(seeds) + 1)]
    for band in BANDS:
        values = [t["coins"][band] for t in tallies]
        out.append(f"| {band[0]}-{band[1]} | " + " | ".join(str(v) for v in values) +
                   f" | {round(statistics.mean(values))} |")
    totals = [sum(t["coins"].values()) for t in tallies]
    out.append("| all | " + " | ".join(str(v) for v in totals) + f" | {round(statistics.mean(totals))} |")
    out += ["", "| Seed | Improvements bought | The last one at level | Videos watched / offered | Adventures | Raids |",
            "| --- | --- | --- | --- | --- | --- |"]
    complete = 0
    for t in tallies:
        n = len(t["bought"])
        complete += n >= ALL_IMPROVEMENTS and t["bought"][-1][2] <= 72
        last = t["bought"][-1][2] if t["bought"] else "-"
        out.append(f"| {t['seed']} | {n} of {ALL_IMPROVEMENTS} | {last} | {t['watched']} / {t['offered']} "
                   f"({round(100 * t['watched'] / max(1, t['offered']))} %) | {t['adventures']} | {t['raids']} |")
    out += ["", f"Everything bought by level 72 in {complete} of {len(tallies)} seeds."]
    return "\n".join(out), complete


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=str(ROOT / "build" / "doubloon-bay"))
    parser.add_argument("--seeds", type=int, default=12)
    parser.add_argument("--write", action="store_true", help="put the tables into content/README.md")
    args = parser.parse_args()
    if not Path(args.game).exists():
        raise SystemExit(f"economy: no game at {args.game} (build it first, or name it with --game)")
    tallies = [play(args.game, seed) for seed in range(1, args.seeds + 1)]
    for t in tallies:
        if t["code"] != 0:
            print(f"economy: seed {t['seed']}: the bot did not finish (exit {t['code']}): {t['outcome']}",
                  file=sys.stderr)
    text, _ = tables(tallies)
    print(text)
    if args.write:
        readme = README.read_text(encoding="utf-8")
        if BEGIN not in readme or END not in readme:
            raise SystemExit(f"economy: content/README.md has no {BEGIN} ... {END} block")
        head, rest = readme.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        README.write_text(head + BEGIN + "\n\n" + text + "\n\n" + END + tail, encoding="utf-8")
    return 0 if all(t["code"] == 0 for t in tallies) else 1


if __name__ == "__main__":
    sys.exit(main())
