#!/usr/bin/env python3
"""Writes every Doubloon Bay picture (SVG) under content/Sprites but the level pictures (those are
tools/make_levels.py's, written with their level templates), and the picture catalogue
content/Sprites/README.md. Standard library only; run it from anywhere:

    python3 tools/make_art.py

The output is committed, so run it again after changing any tools/art_*.py file. It owns only the
files it writes (listed in tools/manifests/make_art.txt): a picture made by hand stays.
"""

import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import art_app_icon  # noqa: E402
import art_cards  # noqa: E402
import art_scenes  # noqa: E402
import art_ui  # noqa: E402
import generated  # noqa: E402
from art_lib import ALLOWED, SPRITES  # noqa: E402


def check_all():
    count = 0
    for f in sorted(SPRITES.rglob("*.svg")):
        root = ET.parse(f).getroot()
        for node in root.iter():
            tag = node.tag.split("}")[-1]
            if tag not in ALLOWED:
                raise SystemExit(f"{f.relative_to(SPRITES)}: element <{tag}> is not drawn by the game")
        if not root.get("viewBox"):
            raise SystemExit(f"{f.relative_to(SPRITES)}: no viewBox")
        count += 1
    return count


def readme():
    lines = [
        "# Pictures",
        "",
        "Every picture here is written by `tools/make_art.py` (with the `tools/art_*.py` modules it uses);",
        "edit the generators and run `python3 tools/make_art.py` rather than editing the SVG files. The",
        "pictures keep to what the game's SVG rasteriser draws: paths, basic shapes, groups with",
        "transforms, solid paint, opacity and gradients in user space or percentages; no text, filters,",
        "masks, clip paths, style sheets or external references. Sizes below are the viewBox in pixels.",
        "",
        "Palette: sea #1b6f8a, deep navy #0d2b45, sand #e8c98f, parchment #f3e2b3, wood #8a5a2b,",
        "dark wood #5a3716, gold #f2c230, red #c0392b, white; outlines in dark brown #3b2412.",
        "",
    ]

    def table(title, descriptions, prefix):
        rows = [(k, v) for k, v in sorted(descriptions.items()) if k.startswith(prefix)]
        if not rows:
            return
        lines.extend([f"## {title}", "", "| picture | size | what it shows |", "| --- | --- | --- |"])
        for k, (what, w, h) in rows:
            lines.append(f"| {k} | {w}x{h} | {what} |")
        lines.append("")

    table("Interface (UI/)", art_ui.DESCRIPTIONS, "UI/")
    lines.append("Buttons and panels are drawn at their reference size and look right when stretched a little;")
    lines.append("`panel` and `panel_wide` keep their text area inside a wooden frame about 40 px wide.")
    lines.append("")
    table("Particles (Effects/)", art_ui.DESCRIPTIONS, "Effects/")
    table("Backgrounds (UI/)", art_scenes.DESCRIPTIONS, "UI/")
    table("Story messages (Messages/)", art_scenes.DESCRIPTIONS, "Messages/")
    table("Raids (Raids/)", art_scenes.DESCRIPTIONS, "Raids/")
    table("Ship stages (Ship/)", art_scenes.DESCRIPTIONS, "Ship/")
    table("Crew (Crew/)", art_scenes.DESCRIPTIONS, "Crew/")

    lines.extend(["## Memory cards (Memory cards/Level N/)", "",
                  "200x200 each, named 00 to 07 so that listing a folder by name gives the order below. Each",
                  "picture sits on its own tinted disc (00 red, 01 orange, 02 yellow, 03 green, 04 teal, 05 blue,",
                  "06 purple, 07 pink), so any six of a set differ in colour as well as in shape; the shapes alone",
                  "tell every picture of a set apart, for players who cannot tell the tints apart.", "",
                  "| set | 00 | 01 | 02 | 03 | 04 | 05 | 06 | 07 |", "| --- |" + " --- |" * 8])
    for folder, names in art_cards.describe().items():
        lines.append(f"| {folder} | " + " | ".join(names) + " |")
    lines.append("")

    lines.extend(["## Levels (Levels/)", "",
                  "The pictures of the differences levels and the picture riddles are written by",
                  "`tools/make_levels.py` with their level templates; `Levels/README.md` lists them.", ""])
    generated.write_text(SPRITES / "README.md", "\n".join(lines))


def main():
    art_ui.build()
    art_ui.save(art_app_icon.build(), "app_icon", "the application's icon: the window's, and the desktop's once installed")
    art_scenes.build()
    art_cards.build()
    readme()
    # A renamed picture leaves no stale file behind; pictures this generator never wrote stay.
    removed = generated.finish("make_art")
    n = check_all()
    print(f"make_art: pictures written, {removed} stale files removed, {n} pictures checked under content/Sprites")


if __name__ == "__main__":
    main()
