"""Composed picture riddles: the odd one out, a crowd to count, a square where every row and every
column holds each thing once, a piece that completes a tiled picture, a row that changes by two
rules at once, a thing in a mirror. Each draws a 900x500 question and four 300x300 options;
exactly one option answers the question, and the riddle's words in the manifest say why.

What makes the answer the one answer lives in riddle_rules.py: the options are looks (a thing, a
count, a turn, turned left for right, in shadow), and a wrong option differs from the right one
in one of them, so the later riddles need a close look rather than a glance at families of things.
"""

import random

from art_things import a, fitted_radius, icon, name, shaded
from art_lib import *  # noqa: F401,F403
from art_levels import table_bg, write_riddle
from riddle_rules import (Look, RiddleError, count_options, group_places, latin_square, odd_one, one_property_apart,
                          piece_options, square_fits, tile_pattern, two_rule_options)

# The cards of each riddle's question that hold one thing each, (x, y, w, h) by level: the
# generator lists them in puzzles.json, and a test checks that no drawing spills over its card.
CARDS = {}
PLURALS = {"fish": "fish", "coin_pile": "piles of coins", "cherries": "cherries", "gold_bars": "gold bars"}
TURNS = {0: "upright", 90: "turned a quarter to the right", 180: "upside down", 270: "turned a quarter to the left"}


def plural(thing):
    return PLURALS.get(thing, name(thing) + "s")


def counted(thing, k):
    return f"{k} {plural(thing) if k != 1 else name(thing)}"


def turn_words(turn):
    return TURNS.get(turn, f"turned {turn} degrees to the right")


def describe(look, about_turns=False):
    """A look in words, as the manifest lists an option; a riddle about turns names upright too."""
    words = [counted(look.thing, look.count) if look.count != 1 else a(look.thing)]
    if look.turn or about_turns:
        words.append(turn_words(look.turn))
    if look.mirrored:
        words.append("turned left for right")
    if look.shaded:
        words.append("in shadow")
    return ", ".join(words)


def drawn(look, x, y, w, h, by_circle=False):
    """The look's things in a `w` x `h` box centred on (x, y), each with room around it. A turned
    thing keeps inside the circle its drawing turns in, an upright one fills its box; a riddle about
    turns sizes every thing by that circle (`by_circle`), so that no option stands out by its size."""
    (cw, ch), places = group_places(look.count, w, h)
    room = 1.0 if look.count == 1 else 0.78
    items = []
    for px, py in places:
        cx, cy = x + px, y + py
        if by_circle or look.turn % 180:
            radius = min(cw, ch) * room / 2
        else:
            radius = fitted_radius(look.thing, cw * room, ch * room)
        item = icon(look.thing, 0, 0, radius)
        if look.shaded:
            item = shaded(item)
        items.append(g(item, transform=tr(cx, cy, -1 if look.mirrored else 1, rot=look.turn,
                                           sy=1 if look.mirrored else None)))
    return items


def option_card(look, by_circle=False):
    return drawn(look, 150, 150, 250, 250, by_circle)


def question_mark(x, y, s=1.0):
    """A question mark drawn as a shape (the pictures hold no text)."""
    d = "M-24,-28 Q-24,-58 0,-58 Q26,-58 26,-32 Q26,-14 4,-4 Q0,0 0,14"
    return g(path(d, "none", INK, 22), path(d, "none", GOLD, 12), circle(0, 42, 13, GOLD, INK, 5),
             transform=tr(x, y, s))


def parchment_bg(d, w, h):
    return [rect(0, 0, w, h, d.lin([(0, "#fbf0cf"), (1, PARCH_DARK)], 0, 0, 0, h)),
            rect(14, 14, w - 28, h - 28, "none", WOOD_DARK, 6, rx=18)]


def card(level, d, x, y, w, h):
    """A card of the question that holds one thing; listed for the test of drawings on their cards."""
    d.add(rect(x, y, w, h, CREAM, WOOD_DARK, 4, rx=14))
    CARDS.setdefault(level, []).append((x, y, w, h))


def checked(level, make):
    """Runs a riddle rule; a riddle without exactly one defensible answer stops the run."""
    try:
        return make()
    except RiddleError as e:
        raise SystemExit(f"tools/levels.py, level {level}: {e}")


def require_at(level, ok, what):
    """Stops the run with the level's number and what is wrong with its riddle."""
    if not ok:
        raise SystemExit(f"tools/levels.py, level {level}: {what}")


def with_answer(answer_words, wrong_words, correct):
    """The wrong options' entries with the answer's at the right option's position."""
    words = list(wrong_words)
    words.insert(correct, answer_words)
    return words


# --- the odd one out ----------------------------------------------------------------------------------

def odd_riddle(level, desc):
    """Four portholes, each showing the same thing: three are one drawing (perhaps turned), the
    fourth is that drawing turned left for right, which no turn makes of it."""
    thing, turns, odd_turn, correct = desc["thing"], desc["turns"], desc["odd_turn"], desc["correct"]
    looks = [Look(thing, turn=t) for t in turns]
    looks.insert(correct, Look(thing, turn=odd_turn, mirrored=True))
    require_at(level, checked(level, lambda: odd_one(looks)) == correct, "the odd one is not the right option")
    turned = any(x.turn for x in looks)
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 500, d.lin([(0, "#7a4d26"), (1, "#5a3716")], 0, 0, 0, 500)))
    d.add(rect(0, 440, 900, 60, d.lin([(0, SEA_LIGHT), (1, SEA)], 0, 440, 0, 500)))
    for i, look in enumerate(looks):
        cx = 135 + i * 210
        # A brass rim around the glass; the card listed is the glass's square, inside the rim.
        d.add(circle(cx, 230, 98, GOLD, INK, 5), circle(cx, 230, 84, "#dff1f5", INK, 4))
        for bx, by in ((cx, 136), (cx, 324), (cx - 94, 230), (cx + 94, 230)):
            d.add(circle(bx, by, 5, GOLD_DARK, INK, 2))
        d.add(*drawn(look, cx, 230, 112, 112, turned))
        CARDS.setdefault(level, []).append((cx - 60, 170, 120, 120))
    same = "the same " + name(thing) + (", only turned" if len(set(turns)) > 1 else "")
    words = [f"{describe(x)}: {same}" for x in looks if not x.mirrored]
    answer = (f"{describe(looks[correct])}: the odd one, which no turn makes into the other three")
    options = [(w, option_card(x, turned)) for w, x in zip(with_answer(answer, words, correct), looks)]
    write_riddle(level, d, options, lambda items: items)
    return ("which one is not like the other three", correct,
            f"four portholes, each with {a(thing)}", [w for w, _ in options])


# --- how many ------------------------------------------------------------------------------------------

def count_places(n, seed, x0, y0, w, h, cols, rows):
    """`n` places for things scattered over a box: cells of a grid chosen by the seed, each nudged."""
    rng = random.Random(seed)
    cells = rng.sample([(c, r) for r in range(rows) for c in range(cols)], n)
    cw, ch = w / cols, h / rows
    return [(x0 + cw * (c + 0.5) + rng.uniform(-cw * 0.1, cw * 0.1),
             y0 + ch * (r + 0.5) + rng.uniform(-ch * 0.1, ch * 0.1), rng.randint(-15, 15)) for c, r in cells]


def count_riddle(level, desc):
    """A crowd of `thing` among other things; the right card holds as many of `thing` as the crowd.
    The others may be other things or the same thing turned left for right ("mirror"), which the
    counted thing's picture beside the equals sign tells apart. The wrong cards hold one more, one
    fewer and two more: only the count differs."""
    thing, n, others, correct = desc["thing"], desc["count"], desc["others"], desc["correct"]
    groups = {o: others.count(o) for o in others}
    wrong = checked(level, lambda: count_options(n, list(groups.values())))
    cols, rows = desc.get("grid", (4, 3))
    d = Doc(900, 500)
    d.add(parchment_bg(d, 900, 500))
    d.add(rect(40, 40, 560, 420, CREAM, WOOD_DARK, 4, rx=18))
    CARDS.setdefault(level, []).append((40, 40, 560, 420))
    places = count_places(n + len(others), level, 54, 54, 532, 392, cols, rows)
    kinds = [thing] * n + list(others)
    random.Random(level + 7).shuffle(kinds)
    cell = min(532 / cols, 392 / rows) * 0.8
    for (x, y, turn), kind in zip(places, kinds):
        look = Look(thing, mirrored=True) if kind == "mirror" else Look(kind)
        # A slight tilt makes the crowd a crowd; it stays inside the thing's own room.
        d.add(g(*drawn(look, 0, 0, cell * 0.85, cell * 0.85), transform=tr(x, y, rot=turn)))
    # "as many as": the counted thing, an equals sign, and the card to find.
    d.add(icon(thing, 660, 250, fitted_radius(thing, 70, 70)))
    d.add(rect(700, 236, 36, 9, INK, rx=3), rect(700, 256, 36, 9, INK, rx=3))
    d.add(rect(750, 150, 120, 200, CREAM, WOOD_DARK, 4, rx=14), question_mark(810, 250, 0.8))
    facing = " facing the other way" if "mirror" in groups else ""
    crowd = ", ".join(counted(thing, k) + facing if o == "mirror" else a(o) if k == 1 else counted(o, k)
                      for o, k in groups.items())
    words = [f"a card of {counted(thing, k)}" for k in wrong]
    answer = f"a card of {counted(thing, n)}, as many as in the crowd"
    options = [(w, option_card(Look(thing, count=k)))
               for w, k in zip(with_answer(answer, words, correct), with_answer(n, wrong, correct))]
    write_riddle(level, d, options, lambda items: items)
    return (f"which card holds as many {plural(thing)} as the picture", correct,
            f"{counted(thing, n)} among {crowd}, then an equals sign and a question mark", [w for w, _ in options])


# --- the square --------------------------------------------------------------------------------------

def square_riddle(level, desc):
    """Every row and column of the square holds each of its looks once; one place shows a question
    mark. The looks are different things, or one thing in as many turns (`thing` and `turns`)."""
    correct, seed = desc["correct"], desc.get("seed", level)
    if "turns" in desc:
        looks = [Look(desc["thing"], turn=t) for t in desc["turns"]]
    else:
        looks = [Look(t) for t in desc["things"]]
    size = len(looks)
    grid = latin_square(size, seed)
    rng = random.Random(seed + 1)
    hole = (rng.randrange(size), rng.randrange(size))
    fits = square_fits(grid, hole)
    require_at(level, len(fits) == 1, "the square's empty place has more than one answer")
    answer = looks[fits.pop()]
    cell = 440 // size
    d = Doc(900, 500)
    d.add(table_bg(d, 900, 500))
    x0, y0 = 450 - cell * size // 2, 250 - cell * size // 2
    d.add(rect(x0 - 14, y0 - 14, cell * size + 28, cell * size + 28, PARCH, INK, 5, rx=16))
    for r in range(size):
        for c in range(size):
            cx, cy = x0 + c * cell + cell // 2, y0 + r * cell + cell // 2
            card(level, d, cx - cell // 2 + 4, cy - cell // 2 + 4, cell - 8, cell - 8)
            if (r, c) == hole:
                d.add(question_mark(cx, cy, cell / 160))
            else:
                d.add(*drawn(looks[grid[r][c]], cx, cy, cell - 24, cell - 24, "turns" in desc))
    wrong = [x for x in looks if x != answer] + [Look(t) for t in desc.get("extra", [])]
    wrong = wrong[:3]
    if "turns" in desc:
        checked(level, lambda: one_property_apart(answer, wrong))
    about_turns = "turns" in desc
    words = [describe(x, about_turns) for x in wrong]
    options = [(w, option_card(x, about_turns)) for w, x in
               zip(with_answer(f"{describe(answer, about_turns)}, the one its row and column still lack", words, correct),
                   with_answer(answer, wrong, correct))]
    write_riddle(level, d, options, lambda items: items)
    if about_turns:
        held = f"{a(desc['thing'])} in {size} turns (" + ", ".join(turn_words(x.turn) for x in looks) + ")"
    else:
        held = ", ".join(describe(x) for x in looks)
    return ("which picture belongs in the empty place of the square", correct,
            f"a {size} by {size} square of {held}, each once in every row and column, one place empty",
            [w for w, _ in options])


# --- the missing piece ---------------------------------------------------------------------------------

PIECE_ROWS, PIECE_COLS, TILE, GAP = 3, 6, 120, 10


def tiles(looks, cols, x0, y0):
    """Tiles row by row from (x0, y0), `cols` a row, one per look; None leaves a tile's place
    empty. Returns the drawing and each tile's (x, y, w, h)."""
    items, boxes = [], []
    for i, look in enumerate(looks):
        r, c = divmod(i, cols)
        x, y = x0 + c * (TILE + GAP), y0 + r * (TILE + GAP)
        if look is None:
            continue
        items.append(rect(x, y, TILE, TILE, "#bfe3ea", "#1e4f5c", 4, rx=10))
        items += drawn(look, x + TILE / 2, y + TILE / 2, TILE - 28, TILE - 28)
        boxes.append((x, y, TILE, TILE))
    return items, boxes


def piece_riddle(level, desc):
    """A wall of tiles, the things alternating like a chequerboard and every other row turned left
    for right, with a square of four tiles missing; the right piece continues both rules."""
    things, (top, left), correct = desc["things"], desc["hole"], desc["correct"]
    right, wrong = checked(level, lambda: piece_options(things, top, left))
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 500, d.lin([(0, "#e8d2a0"), (1, "#c9a265")], 0, 0, 0, 500)))
    x0 = (900 - PIECE_COLS * (TILE + GAP) + GAP) // 2
    y0 = (500 - PIECE_ROWS * (TILE + GAP) + GAP) // 2
    d.add(rect(x0 - 16, y0 - 16, PIECE_COLS * (TILE + GAP) - GAP + 32, PIECE_ROWS * (TILE + GAP) - GAP + 32,
               "#f6ecd2", INK, 5, rx=14))
    hole = {(top + r, left + c) for r in range(2) for c in range(2)}
    wall = [None if (r, c) in hole else tile_pattern(things, r, c) for r in range(PIECE_ROWS) for c in range(PIECE_COLS)]
    items, boxes = tiles(wall, PIECE_COLS, x0, y0)
    d.add(*items)
    CARDS.setdefault(level, []).extend(boxes)
    hx, hy = x0 + left * (TILE + GAP), y0 + top * (TILE + GAP)
    d.add(rect(hx, hy, 2 * TILE + GAP, 2 * TILE + GAP, "#4a3a28", INK, 4, rx=12), question_mark(hx + TILE + GAP / 2,
                                                                                               hy + TILE + GAP / 2, 1.2))

    def piece_card(tiles_of_piece):
        return tiles(tiles_of_piece, 2, 150 - TILE - GAP / 2, 150 - TILE - GAP / 2)[0]

    words = ["the chequerboard begun on the other thing: the piece of the wall one tile over",
             "each row turned the wrong way: the piece of the wall one tile down and over",
             "the right tiles, but one of them in shadow, as no tile of the wall is"]
    answer = "the piece that continues both the chequerboard and the turn of every other row"
    options = [(w, piece_card(p)) for w, p in zip(with_answer(answer, words, correct), with_answer(right, wrong, correct))]
    write_riddle(level, d, options, lambda items: items)
    return ("which piece completes the wall of tiles", correct,
            f"a wall of tiles of {' and '.join(plural(t) for t in things)} in a chequerboard, every other row "
            "turned left for right, four tiles missing", [w for w, _ in options])


# --- what comes next, by two rules at once -------------------------------------------------------------

def row_riddle(level, desc):
    """A row of cards in which the thing alternates and, at the same time, the count or the turn
    grows by a step; the right option follows both rules, each wrong one breaks one."""
    things, rule, step, shown, correct = desc["things"], desc["rule"], desc["step"], desc["shown"], desc["correct"]
    row, answer, wrong = checked(level, lambda: two_rule_options(things, rule, step, shown))
    n = shown + 1
    cell = 860 // n
    d = Doc(900, 500)
    d.add(parchment_bg(d, 900, 500))
    x0 = (900 - cell * n) // 2
    top, height = (110, 280) if rule == "count" else (150, 200)
    for i in range(n):
        cx = x0 + cell * i + cell // 2
        card(level, d, cx - cell // 2 + 6, top, cell - 12, height)
        if i < shown:
            d.add(*drawn(row[i], cx, top + height / 2, cell - 40, height - 36, rule == "turn"))
        else:
            d.add(question_mark(cx, top + height / 2, min(1.0, cell / 150)))
    d.add(polyline([(60, 430), (840, 430)], WOOD_DARK, 6), poly([(840, 414), (872, 430), (840, 446)], WOOD_DARK))
    growth = "one more each card" if rule == "count" else f"turned {step} degrees further each card"
    why = [f"{describe(wrong[0])}: the things take turns, so the next is not {a(wrong[0].thing)}",
           f"{describe(wrong[1])}: the {rule} does not grow", f"{describe(wrong[2])}: the {rule} grows twice"]
    options = [(w, option_card(x, rule == "turn")) for w, x in
               zip(with_answer(f"{describe(answer)}, which follows both rules", why, correct),
                   with_answer(answer, wrong, correct))]
    write_riddle(level, d, options, lambda items: items)
    return ("which card comes next in the row", correct,
            f"a row in which {' and '.join(plural(t) for t in things)} take turns, {growth}: "
            + ", ".join(describe(x) for x in row) + ", then a question mark", [w for w, _ in options])


# --- in the mirror -------------------------------------------------------------------------------------

def pair(things, x, y, radius, gap, flips=()):
    """Things side by side around (x, y), left to right; those whose place is in `flips` turned
    left for right where they stand."""
    first = x - gap * (len(things) - 1) / 2
    return [g(icon(t, 0, 0, radius), transform=tr(first + gap * i, y, -1 if i in flips else 1,
                                                  sy=1 if i in flips else None)) for i, t in enumerate(things)]


def mirror_views(first, second):
    """The ways a pair can look in the options, as (words, flips) of the pair changed places: which
    of the two, now left to right, are turned left for right. "stands" is the pair as it is."""
    return {"stands": ("the pair as it stands", None),
            "places": ("the pair changed places, but each as it stands", ()),
            "only_first": (f"the pair changed places, but only the {name(first)} turned left for right", (1,)),
            "only_second": (f"the pair changed places, but only the {name(second)} turned left for right", (0,)),
            "half": ("the pair given a half turn, upside down", "half")}


def mirror_riddle(level, desc):
    """A pair of things beside a standing mirror; the right option is what the mirror shows beyond
    it: the whole picture turned left for right, so the pair changes places and each thing faces the
    other way. The wrong ones (`wrong`, keys of mirror_views) each miss one part of that or add a
    turn the mirror does not make. None shows each thing turned over in its own place, which a
    player who thinks of the mirror as standing behind the things could call right."""
    things, wrong, correct = desc["things"], desc["wrong"], desc["correct"]
    views = mirror_views(*things)
    require_at(level, len(things) == 2 and len(set(wrong)) == 3 and set(wrong) <= set(views),
               f"a mirror riddle shows a pair and three different wrong views of {sorted(views)}")
    d = Doc(900, 500)
    d.add(table_bg(d, 900, 500))
    d.add(ellipse(245, 430, 190, 18, "#1e2a38", opacity="0.25"))
    d.add(*pair(things, 245, 270, 95, 190))
    # The mirror: a tall glass in a wooden frame on two feet, the glass only hinting at a reflection.
    d.add(rect(452, 70, 96, 360, WOOD, INK, 5, rx=14),
          rect(466, 84, 68, 332, d.lin([(0, "#e3f1f6"), (1, "#9cc3d1")], 0, 84, 0, 416), INK, 3, rx=8),
          path("M478,110 L500,96 M478,150 L520,122", "none", WHITE, 6, opacity="0.7"),
          rect(440, 426, 30, 20, WOOD_DARK, INK, 3, rx=4), rect(530, 426, 30, 20, WOOD_DARK, INK, 3, rx=4))
    d.add(rect(620, 100, 240, 300, CREAM, WOOD_DARK, 4, rx=18), question_mark(740, 250, 1.1))
    named = " and ".join(a(t) for t in things)

    def view(flips):
        if flips is None:
            return g(*pair(things, 0, 0, 64, 134))
        if flips == "half":
            return g(*pair(things, 0, 0, 64, 134), transform="rotate(180)")
        return g(*pair(things[::-1], 0, 0, 64, 134, flips))

    options = [(f"{named}: {views[w][0]}", view(views[w][1])) for w in wrong]
    options.insert(correct, (f"{named} turned left for right together: the pair changes places and each faces the "
                             "other way, as the mirror shows them", view((0, 1))))
    write_riddle(level, d, options, lambda item: [g(item, transform=tr(150, 150))])
    return ("which picture is the pair as the mirror shows it", correct,
            f"{named} standing beside a mirror, a question mark beyond it", [w for w, _ in options])


KINDS = {"odd": odd_riddle, "count": count_riddle, "square": square_riddle, "piece": piece_riddle,
         "row": row_riddle, "mirror": mirror_riddle}


def draw_riddle(level, kind, desc):
    """Writes a composed riddle's pictures; returns (riddle text, right option, question text, option texts)."""
    return KINDS[kind](level, desc)
