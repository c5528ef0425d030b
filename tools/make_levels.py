#!/usr/bin/env python3
"""Writes every numbered level: its template content/Prefabs/Levels/Level N.xml and its pictures
under content/Sprites/Levels (with the manifests differences.json, puzzles.json and README.md),
from the descriptions in tools/levels.py. Standard library only; run it from anywhere:

    python3 tools/make_levels.py

Deterministic; the output is committed, so run it again after changing the descriptions or the
drawings. It owns only the files it writes (listed in tools/manifests/make_levels.txt).
"""

import json
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import art_levels  # noqa: E402
import art_riddles  # noqa: E402
import art_scenes_finale  # noqa: E402
import art_scenes_islands  # noqa: E402
import art_scenes_late  # noqa: E402
import art_scenes_port  # noqa: E402
import font_metrics  # noqa: E402
import generated  # noqa: E402
import level_xml  # noqa: E402
from art_lib import ALLOWED, BLACK, SPRITES, WHITE, Doc, circle  # noqa: E402
from levels import LEVELS  # noqa: E402

PREFABS = Path(__file__).resolve().parent.parent / "content" / "Prefabs" / "Levels"
# The hint marker: a ring dark outside and bright inside, so it stands out on pale skies and on
# dark caves alike, with a clear middle that leaves the difference itself in view.
HINT_MARKER = "Sprites/Levels/hint_marker"
EVAL_SIGNS = {"×": "*", "÷": "/", "−": "-"}


def require(ok, level, what):
    """Stops the run with the level's number and what is wrong with its description."""
    if not ok:
        raise SystemExit(f"tools/levels.py, level {level}: {what}")


def evaluate(tokens, values=None):
    """The value of a sum written with the game's signs; icons stand for their values."""
    text = " ".join(str(values[t]) if values and t in values else EVAL_SIGNS.get(t, t) for t in tokens)
    result = eval(text, {"__builtins__": {}})  # our own table, digits and signs only
    return result


def check_sum(level, e):
    """The right option is the one answer of the sum; the other three differ from it."""
    if "sum" in e:
        text = e["sum"]
        require(text.endswith(" = ?"), level, "a sum ends in ' = ?'")
        answer = evaluate(text[:-4].replace("(", "( ").replace(")", " )").split())
    else:
        values = e["values"]
        for row in e["rows"][:-1]:
            eq = row.index("=")
            require(evaluate(row[:eq], values) == int(row[eq + 1]), level, f"the row {' '.join(row)} does not hold")
        last = e["rows"][-1]
        require(last[-2:] == ["=", "?"], level, "the last row ends in '= ?'")
        answer = evaluate(last[:-2], values)
    require(answer == int(answer), level, f"the answer {answer} is not a whole number")
    options = e["options"]
    require(len(options) == 4 and len(set(options)) == 4, level, "four different options")
    require(options[e["correct"]] == answer, level, f"the right option is {options[e['correct']]}, the answer {answer}")


# The sum's label box on the question panel (level_xml.mathematical) and the sizes tried for it.
SUM_BOX_WIDTH = 880
SUM_SIZES = (110, 100, 90, 84, 76, 70, 64, 58)


def sum_size(level, text):
    """The largest size at which the sum stands on one line of its box, measured in the game's bold
    font: a sum that wraps leaves its "?" alone on a line of its own."""
    for size in SUM_SIZES:
        if font_metrics.text_width(text, size) <= SUM_BOX_WIDTH:
            return size
    raise SystemExit(f"tools/levels.py, level {level}: the sum {text!r} is too long for one line")


def write_level(level, e, diff_manifest, puzzle_manifest):
    kind = e["kind"]
    if kind == "differences":
        what, spots = draw_differences(level, e)
        diff_manifest[str(level)] = {
            "scene": what, "left": f"Sprites/Levels/Level {level}/left", "right": f"Sprites/Levels/Level {level}/right",
            "size": [art_levels.W, art_levels.H],
            "differences": [{"x": x, "y": y, "r": r, "description": d} for x, y, r, d in spots]}
        return level_xml.differences(level, what, spots, HINT_MARKER)
    if kind == "mathematical":
        check_sum(level, e)
        options = [str(o) for o in e["options"]]
        if "sum" in e:
            question = ("sum", e["sum"], e.get("size") or sum_size(level, e["sum"]))
        else:
            question = ("rows",) + tuple(e.get("layout", default_layout(len(e["rows"])))) + (e["rows"],)
        return level_xml.mathematical(level, e["note"], question, options, e["correct"], e["anim"])
    if kind == "puzzle":
        text, correct, described, options = draw_riddle(level, e)
        puzzle_manifest[str(level)] = {
            "riddle": text, "correct": correct, "question": described, "options": options,
            "question_picture": f"Sprites/Levels/Level {level}/question",
            "option_pictures": [f"Sprites/Levels/Level {level}/option_{i}" for i in range(4)]}
        if level in art_riddles.CARDS:
            # "x y w h" of each card, ";" between them, in the question's own 900x500.
            puzzle_manifest[str(level)]["cards"] = "; ".join(" ".join(str(v) for v in c)
                                                             for c in art_riddles.CARDS[level])
        return level_xml.puzzle(level, text, correct, e["anim"])
    if kind == "memoCard":
        return level_xml.memo_card(level, e["note"])
    raise SystemExit(f"level {level}: unknown kind {kind}")


def default_layout(rows):
    step = 130 if rows <= 4 else 120
    return (500, 10, 350 - ((rows - 1) * step + 120) // 2, step)


# The modules of the later levels' hand-drawn scenes; each holds its own SCENES table.
LATER_SCENES = (art_scenes_late, art_scenes_port, art_scenes_islands, art_scenes_finale)


def later_scenes():
    """Every later scene by name with its drawing table; a name used twice (also by one of the first
    levels' scenes) stops the run, since each scene is drawn for one level only."""
    tables, seen = {}, set(art_levels.SCENES)
    for module in LATER_SCENES:
        clash = seen & set(module.SCENES)
        if clash:
            raise SystemExit(f"{module.__name__}.py: scenes named twice: {sorted(clash)}")
        seen |= set(module.SCENES)
        tables.update({name: module.SCENES for name in module.SCENES})
    return tables


def draw_differences(level, e):
    later = later_scenes()
    if "scene" in e and e["scene"] in later:
        return art_levels.draw_differences(level, e["scene"], later[e["scene"]])
    require("scene" in e, level, "a differences level names its drawn `scene`")
    require(e["scene"] in art_levels.SCENES, level, f"no scene is called {e['scene']!r}")
    return art_levels.draw_differences(level, e["scene"])


def draw_riddle(level, e):
    if e["riddle"] in art_levels.RIDDLES:
        return art_levels.draw_riddle(level, e["riddle"])
    return art_riddles.draw_riddle(level, e["riddle"], e)


def check_kinds():
    """No kind of level comes more than twice in a row."""
    numbers = sorted(LEVELS)
    require(numbers == list(range(1, len(numbers) + 1)), numbers[-1], "the levels are numbered 1, 2, 3 ... without a gap")
    for n in numbers[2:]:
        kinds = {LEVELS[n - k]["kind"] for k in range(3)}
        require(len(kinds) > 1, n, f"levels {n - 2} to {n} are all {LEVELS[n]['kind']}")


def readme(diff_manifest, puzzle_manifest):
    lines = ["# Level pictures", "",
             "Written by `tools/make_levels.py` from the level descriptions in `tools/levels.py`, together with",
             "the level templates; change those and run the generator rather than editing these files.", "",
             "## Spot the differences (Level N/left, right)", "",
             "480x640 each. `right` differs from `left` in the places listed in `differences.json`: circles in",
             "the picture's own 480x640 coordinates (centre x, y and a radius r that covers the changed thing),",
             "in a fixed order, apart from each other. Every change alters a shape or a brightness, never a",
             "hue alone.", ""]
    for level, entry in diff_manifest.items():
        lines += [f"Level {level}, {entry['scene']}:", ""]
        lines += [f"{i + 1}. ({d['x']}, {d['y']}) r {d['r']}: {d['description']}" for i, d in enumerate(entry["differences"])]
        lines.append("")
    lines += ["## Picture riddles (Level N/question, option_0 to option_3)", "",
              "question 900x500, options 300x300; `puzzles.json` names the right option.", ""]
    for level, entry in puzzle_manifest.items():
        lines += [f"Level {level}, {entry['riddle']} ({entry['question']}):", ""]
        lines += [f"- option_{i}: {w}{' (right)' if i == entry['correct'] else ''}" for i, w in enumerate(entry["options"])]
        lines.append("")
    generated.write_text(SPRITES / "Levels" / "README.md", "\n".join(lines))


def hint_marker():
    d = Doc(100, 100)
    d.add(circle(50, 50, 42, "none", BLACK, 14), circle(50, 50, 42, "none", "#ffe600", 6),
          circle(50, 50, 34, "none", WHITE, 2.5), circle(50, 50, 49.5, "none", WHITE, 1.5))
    d.save("Levels/hint_marker")


def check_pictures():
    """Every level picture keeps to what the game's rasteriser draws, and holds no text."""
    for f in sorted((SPRITES / "Levels").rglob("*.svg")):
        root = ET.parse(f).getroot()
        for node in root.iter():
            tag = node.tag.split("}")[-1]
            if tag not in ALLOWED:
                raise SystemExit(f"{f.relative_to(SPRITES)}: element <{tag}> is not drawn by the game")


def main():
    check_kinds()
    hint_marker()
    diff_manifest, puzzle_manifest = {}, {}
    for level in sorted(LEVELS):
        xml = write_level(level, LEVELS[level], diff_manifest, puzzle_manifest)
        generated.write_text(PREFABS / f"Level {level}.xml", xml)
    for name, manifest in (("differences.json", diff_manifest), ("puzzles.json", puzzle_manifest)):
        generated.write_text(SPRITES / "Levels" / name, json.dumps(manifest, indent=2, ensure_ascii=False) + "\n")
    readme(diff_manifest, puzzle_manifest)
    removed = generated.finish("make_levels")
    check_pictures()
    print(f"make_levels: {len(LEVELS)} levels written, {removed} stale files removed")


if __name__ == "__main__":
    main()
