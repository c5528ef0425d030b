"""Composed picture riddles: a shadow to match, a row that repeats, a square where every row and
every column holds each thing once, a crowd to count, a thing in a mirror, a group to complete.
Each draws a 900x500 question and four 300x300 options; exactly one option answers the question,
and the riddle's words in the manifest say why. A wrong option differs from the right one in one
property (a count, a turn, a family) and is never also right: no option is a thing's own shadow
turned over, and no mirror riddle offers a second reflection.
"""

import random
import re

from art_composed import a, fitted_radius, icon, name
from art_lib import *  # noqa: F401,F403
from art_levels import table_bg, write_riddle

SHADOW = "#1e2a38"
# The cards of each riddle's question that hold one thing each, (x, y, w, h) by level: the
# generator lists them in puzzles.json, and a test checks that no drawing spills over its card.
CARDS = {}


def silhouette(item):
    """The drawing in one flat dark colour: its shadow."""
    item = re.sub(r'(fill|stroke)="#[0-9a-fA-F]{6}"', lambda m: f'{m.group(1)}="{SHADOW}"', item)
    return re.sub(r'(fill|stroke)="url\(#[^)]*\)"', lambda m: f'{m.group(1)}="{SHADOW}"', item)


def mirrored(item):
    return g(item, transform="scale(-1 1)")


def question_mark(x, y, s=1.0):
    """A question mark drawn as a shape (the pictures hold no text)."""
    d = "M-24,-28 Q-24,-58 0,-58 Q26,-58 26,-32 Q26,-14 4,-4 Q0,0 0,14"
    return g(path(d, "none", INK, 22), path(d, "none", GOLD, 12), circle(0, 42, 13, GOLD, INK, 5),
             transform=tr(x, y, s))


def parchment_bg(d, w, h):
    return [rect(0, 0, w, h, d.lin([(0, "#fbf0cf"), (1, PARCH_DARK)], 0, 0, 0, h)),
            rect(14, 14, w - 28, h - 28, "none", WOOD_DARK, 6, rx=18)]


# --- which shadow ------------------------------------------------------------------------------------

def shadow_riddle(level, desc):
    """`thing` in colour; the options are its shadow and the shadows of `others` (an entry "mirror"
    stands for the thing's own shadow turned the other way)."""
    thing, others, correct = desc["thing"], desc["others"], desc["correct"]
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 500, d.lin([(0, "#bfe8c4"), (1, "#7cc6a0")], 0, 0, 0, 500)))
    d.add(ellipse(450, 450, 200, 22, "#1e2a38", opacity="0.25"))
    d.add(icon(thing, 450, 250, 210))
    drawings = []
    for o in others:
        if o == "mirror":
            drawings.append((f"the {name(thing)}'s shadow turned the other way", mirrored(silhouette(icon(thing, 0, 0, 115)))))
        else:
            drawings.append((f"the shadow of {a(o)}", silhouette(icon(o, 0, 0, 115))))
    drawings.insert(correct, (f"the {name(thing)}'s shadow", silhouette(icon(thing, 0, 0, 115))))
    write_riddle(level, d, drawings, lambda item: [g(item, transform=tr(150, 150))])
    return (f"which shadow is the {name(thing)}'s", correct, f"{a(thing)} in colour on a green field",
            [w for w, _ in drawings])


# --- what comes next -----------------------------------------------------------------------------------

def sequence_riddle(level, desc):
    """A row of things repeating `pattern` (letters name the things), then a question mark; the
    right option is the thing that continues the row."""
    pattern, things, shown, extra, correct = desc["pattern"], desc["things"], desc["shown"], desc["extra"], desc["correct"]
    row = [things[ord(pattern[i % len(pattern)]) - ord("A")] for i in range(shown)]
    answer = things[ord(pattern[shown % len(pattern)]) - ord("A")]
    n = shown + 1
    cell = 860 // n
    d = Doc(900, 500)
    d.add(parchment_bg(d, 900, 500))
    x0 = (900 - cell * n) // 2
    for i in range(n):
        cx = x0 + cell * i + cell // 2
        d.add(rect(cx - cell // 2 + 6, 150, cell - 12, 200, CREAM, WOOD_DARK, 4, rx=14))
        CARDS.setdefault(level, []).append((cx - cell // 2 + 6, 150, cell - 12, 200))
        if i < shown:
            # sized by the thing's own measured extent, so a wide fish stays on its card as a tall key does
            d.add(icon(row[i], cx, 250, min(fitted_radius(row[i], cell - 34, 150), 90)))
        else:
            d.add(question_mark(cx, 250, min(1.0, cell / 150)))
    d.add(polyline([(60, 400), (840, 400)], WOOD_DARK, 6), poly([(840, 384), (872, 400), (840, 416)], WOOD_DARK))
    wrong = [t for t in things if t != answer] + list(extra)
    wrong = wrong[:3]
    options = [(a(t), icon(t, 150, 150, 115)) for t in wrong]
    options.insert(correct, (f"{a(answer)}, which continues the row", icon(answer, 150, 150, 115)))
    write_riddle(level, d, options, lambda item: [item])
    words = ", ".join(name(t) for t in row)
    return ("which thing comes next in the row", correct, f"a row that repeats: {words}, then a question mark",
            [w for w, _ in options])


# --- the square --------------------------------------------------------------------------------------

def latin_square(size, seed):
    rng = random.Random(seed)
    rows = [[(r + c) % size for c in range(size)] for r in range(size)]
    rng.shuffle(rows)
    cols = list(range(size))
    rng.shuffle(cols)
    return [[row[c] for c in cols] for row in rows]


def square_riddle(level, desc):
    """Every row and column of the square holds each thing once; one place shows a question mark."""
    things, extra, correct, seed = desc["things"], desc["extra"], desc["correct"], desc.get("seed", level)
    size = len(things)
    grid = latin_square(size, seed)
    rng = random.Random(seed + 1)
    hole = (rng.randrange(size), rng.randrange(size))
    answer = things[grid[hole[0]][hole[1]]]
    cell = 440 // size
    d = Doc(900, 500)
    d.add(table_bg(d, 900, 500))
    x0, y0 = 450 - cell * size // 2, 250 - cell * size // 2
    d.add(rect(x0 - 14, y0 - 14, cell * size + 28, cell * size + 28, PARCH, INK, 5, rx=16))
    for r in range(size):
        for c in range(size):
            cx, cy = x0 + c * cell + cell // 2, y0 + r * cell + cell // 2
            d.add(rect(cx - cell // 2 + 4, cy - cell // 2 + 4, cell - 8, cell - 8, CREAM, WOOD_DARK, 3, rx=10))
            CARDS.setdefault(level, []).append((cx - cell // 2 + 4, cy - cell // 2 + 4, cell - 8, cell - 8))
            if (r, c) == hole:
                d.add(question_mark(cx, cy, cell / 160))
            else:
                d.add(icon(things[grid[r][c]], cx, cy, cell // 2 - 8))
    wrong = ([t for t in things if t != answer] + list(extra))[:3]
    options = [(a(t), icon(t, 150, 150, 115)) for t in wrong]
    options.insert(correct, (f"{a(answer)}, the one thing its row and column still lack", icon(answer, 150, 150, 115)))
    write_riddle(level, d, options, lambda item: [item])
    return ("which thing belongs in the empty place of the square", correct,
            f"a {size} by {size} square of " + ", ".join(name(t) for t in things) +
            ", each once in every row and column, one place empty", [w for w, _ in options])


# --- how many ------------------------------------------------------------------------------------------

def count_places(n, seed, x0, y0, w, h, cols=4, rows=3):
    """`n` places for things scattered over a box: cells of a grid chosen by the seed, each nudged."""
    rng = random.Random(seed)
    cells = rng.sample([(c, r) for r in range(rows) for c in range(cols)], n)
    cw, ch = w / cols, h / rows
    return [(x0 + cw * (c + 0.5) + rng.uniform(-cw * 0.12, cw * 0.12),
             y0 + ch * (r + 0.5) + rng.uniform(-ch * 0.12, ch * 0.12), rng.randint(-20, 20)) for c, r in cells]


def counted_card(thing, k):
    """An option card holding `k` of `thing` in neat rows of three."""
    rows = (k + 2) // 3
    items = []
    for i in range(k):
        r, c = divmod(i, 3)
        in_row = min(3, k - 3 * r)
        x = 150 + (c - (in_row - 1) / 2) * 84
        y = 150 + (r - (rows - 1) / 2) * 84
        items.append(icon(thing, x, y, fitted_radius(thing, 70, 70)))
    return items


def count_riddle(level, desc):
    """A crowd of `thing` among other things; the right card holds as many of `thing` as the crowd.
    The wrong cards hold one more, one fewer and two more: only the count differs."""
    thing, n, others, correct = desc["thing"], desc["count"], desc["others"], desc["correct"]
    d = Doc(900, 500)
    d.add(parchment_bg(d, 900, 500))
    d.add(rect(40, 40, 560, 420, CREAM, WOOD_DARK, 4, rx=18))
    places = count_places(n + len(others), level, 50, 50, 540, 400)
    kinds = [thing] * n + list(others)
    random.Random(level + 7).shuffle(kinds)
    for (x, y, turn), kind in zip(places, kinds):
        d.add(icon(kind, x, y, fitted_radius(kind, 110, 110), turn))
    # "as many as": the counted thing, an equals sign, and the card to find.
    d.add(icon(thing, 660, 250, fitted_radius(thing, 70, 70)))
    d.add(rect(700, 236, 36, 9, INK, rx=3), rect(700, 256, 36, 9, INK, rx=3))
    d.add(rect(750, 150, 120, 200, CREAM, WOOD_DARK, 4, rx=14), question_mark(810, 250, 0.8))
    CARDS.setdefault(level, []).append((40, 40, 560, 420))
    counts = [n + 1, n - 1, n + 2]
    options = [(f"a card of {k} {name(thing)}s", counted_card(thing, k)) for k in counts]
    options.insert(correct, (f"a card of {n} {name(thing)}s, as many as in the crowd", counted_card(thing, n)))
    write_riddle(level, d, options, lambda items: items)
    return (f"which card holds as many {name(thing)}s as the picture", correct,
            f"{n} {name(thing)}s among " + ", ".join(a(o) for o in others) + ", then an equals sign and a question mark",
            [w for w, _ in options])


# --- in the mirror -------------------------------------------------------------------------------------

def mirror_riddle(level, desc):
    """A thing before a standing mirror; the right option is what the mirror shows, the thing turned
    left for right. The wrong ones are the thing as it stands, turned upside down (a half turn, not a
    reflection) and laid on its side."""
    thing, correct = desc["thing"], desc["correct"]
    d = Doc(900, 500)
    d.add(table_bg(d, 900, 500))
    d.add(ellipse(260, 430, 150, 18, "#1e2a38", opacity="0.25"))
    d.add(icon(thing, 260, 260, 150))
    # The mirror: a tall glass in a wooden frame on two feet, the glass only hinting at a reflection.
    d.add(rect(452, 70, 96, 360, WOOD, INK, 5, rx=14),
          rect(466, 84, 68, 332, d.lin([(0, "#e3f1f6"), (1, "#9cc3d1")], 0, 84, 0, 416), INK, 3, rx=8),
          path("M478,110 L500,96 M478,150 L520,122", "none", WHITE, 6, opacity="0.7"),
          rect(440, 426, 30, 20, WOOD_DARK, INK, 3, rx=4), rect(530, 426, 30, 20, WOOD_DARK, INK, 3, rx=4))
    d.add(rect(620, 100, 240, 300, CREAM, WOOD_DARK, 4, rx=18), question_mark(740, 250, 1.1))
    looks = [("the thing as it stands, not turned", lambda o: o),
             ("the thing turned upside down (a half turn)", lambda o: g(o, transform="rotate(180)")),
             ("the thing laid on its side", lambda o: g(o, transform="rotate(90)"))]
    options = [(f"the {name(thing)}: {w[10:]}", turn(icon(thing, 0, 0, 115))) for w, turn in looks]
    options.insert(correct, (f"the {name(thing)} turned left for right, as the mirror shows it",
                             mirrored(icon(thing, 0, 0, 115))))
    write_riddle(level, d, options, lambda item: [g(item, transform=tr(150, 150))])
    return (f"which picture is the {name(thing)} as the mirror shows it", correct,
            f"{a(thing)} standing before a mirror, a question mark beyond it", [w for w, _ in options])


# --- which belongs ---------------------------------------------------------------------------------------

def group_riddle(level, desc):
    """Three things of one family on cards and an empty card; the right option is the family's
    fourth member, the wrong ones come from families far from it."""
    family, answer, others, correct = desc["family"], desc["answer"], desc["others"], desc["correct"]
    d = Doc(900, 500)
    d.add(parchment_bg(d, 900, 500))
    for i, kind in enumerate(family + [None]):
        x = 60 + i * 200
        d.add(rect(x, 110, 180, 280, CREAM, WOOD_DARK, 4, rx=16))
        CARDS.setdefault(level, []).append((x, 110, 180, 280))
        if kind:
            d.add(icon(kind, x + 90, 250, fitted_radius(kind, 140, 200)))
        else:
            d.add(question_mark(x + 90, 250, 1.1))
    options = [(a(o), icon(o, 150, 150, 115)) for o in others]
    options.insert(correct, (f"{a(answer)}, which belongs with " + ", ".join(a(f) for f in family),
                             icon(answer, 150, 150, 115)))
    write_riddle(level, d, options, lambda item: [item])
    return ("which thing belongs with the other three", correct,
            "three cards of " + ", ".join(name(f) for f in family) + " and an empty card", [w for w, _ in options])


KINDS = {"shadow": shadow_riddle, "sequence": sequence_riddle, "square": square_riddle, "count": count_riddle,
         "mirror": mirror_riddle, "group": group_riddle}


def draw_riddle(level, kind, desc):
    """Writes a composed riddle's pictures; returns (riddle text, right option, question text, option texts)."""
    return KINDS[kind](level, desc)
