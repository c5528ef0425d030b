"""What makes a composed riddle's answer the one answer, apart from how it is drawn.

A riddle's options are described as looks: small records of the properties a player can see
(which thing, how many, how far turned, turned left for right, in shadow). The functions here find
the right look from the riddle's rule and refuse a riddle in which a wrong option is also right, or
in which a wrong option differs from the right one in more than the one property the riddle is
about, so that every later riddle asks for a close look rather than a different family of things.
Standard library only; tools/art_riddles.py draws what these decide.
"""

import random
from dataclasses import dataclass, replace


class RiddleError(ValueError):
    """A riddle description whose options do not have exactly one defensible answer."""


@dataclass(frozen=True)
class Look:
    """One thing (or a group of the same thing) as a player sees it."""
    thing: str
    count: int = 1
    turn: int = 0          # degrees clockwise, 0 to 359
    mirrored: bool = False
    shaded: bool = False

    def turned(self, degrees):
        return replace(self, turn=(self.turn + degrees) % 360)


def differences(a, b):
    """The names of the properties in which two looks differ."""
    return [f for f in ("thing", "count", "turn", "mirrored", "shaded") if getattr(a, f) != getattr(b, f)]


def require(ok, what):
    if not ok:
        raise RiddleError(what)


def one_property_apart(right, wrong):
    """Every wrong option differs from the right one in exactly one property."""
    for w in wrong:
        diff = differences(right, w)
        require(len(diff) == 1, f"{w} differs from the answer {right} in {diff or 'nothing'}, not in one property")


# --- what comes next, by two rules at once -------------------------------------------------------------

def two_rule_step(things, rule, i, step=1):
    """The i-th card (0 first) of a row in which the thing alternates through `things` and, at the
    same time, the count grows by `step` ("count", from one) or the turn grows by `step` degrees
    ("turn", from upright)."""
    thing = things[i % len(things)]
    if rule == "count":
        return Look(thing, count=1 + step * i)
    if rule == "turn":
        return Look(thing, turn=(step * i) % 360)
    raise RiddleError(f"no row rule {rule!r}")


def two_rule_options(things, rule, step, shown):
    """The answer of a two-rule row and three wrong options, each breaking one rule: the other
    thing, the count or turn left where it was, and the count or turn grown twice."""
    row = [two_rule_step(things, rule, i, step) for i in range(shown)]
    answer = two_rule_step(things, rule, shown, step)
    other = things[(shown + 1) % len(things)]
    field = "count" if rule == "count" else "turn"
    last_same = getattr(two_rule_step(things, rule, shown - 1, step), field)
    twice = getattr(two_rule_step(things, rule, shown + 1, step), field)
    wrong = [replace(answer, thing=other), replace(answer, **{field: last_same}), replace(answer, **{field: twice})]
    require(len({answer, *wrong}) == 4, "the row's options are not four different looks")
    require(answer.thing != other, "the row alternates between at least two things")
    one_property_apart(answer, wrong)
    return row, answer, wrong


# --- the odd one out ---------------------------------------------------------------------------------------

def same_thing(a, b):
    """Two looks show the same thing when they differ at most by a turn: turning a drawing never
    makes another thing of it, turning it over left for right does."""
    return replace(a, turn=0) == replace(b, turn=0)


def odd_one(looks):
    """The position of the one look that is not the same thing as the other three; refuses four
    looks in which no single one stands apart."""
    require(len(looks) == 4, "an odd-one-out riddle shows four things")
    odd = [i for i, x in enumerate(looks) if sum(same_thing(x, y) for y in looks) == 1]
    require(len(odd) == 1, f"no single odd one among {looks}")
    rest = [x for i, x in enumerate(looks) if i != odd[0]]
    require(all(same_thing(rest[0], x) for x in rest), "the other three are not all the same thing")
    require(len(differences(replace(rest[0], turn=0), replace(looks[odd[0]], turn=0))) == 1,
            "the odd one differs from the others in more than one property")
    return odd[0]


# --- how many ------------------------------------------------------------------------------------------------

def count_options(n, crowd):
    """The counts of the four cards for a crowd holding `n` of the counted thing among `crowd` other
    things (a list of groups, one count per kind): the right count and one fewer, one more and two
    more. No wrong card may hold as many as the whole crowd or as one of its other groups, which a
    player who counts the wrong things could fairly pick."""
    wrong = [n + 1, n - 1, n + 2]
    require(n - 1 >= 1, "a crowd to count holds at least two of the counted thing")
    readings = {n + sum(crowd)} | set(crowd)
    clash = sorted(readings & set(wrong))
    require(not clash, f"a wrong card's count {clash} is also the count of other things in the crowd")
    return wrong


def group_places(count, w, h):
    """Where `count` things of a card stand in its `w` x `h` box, as offsets from the box's middle:
    rows of equal cells, as large as the box allows (more columns when that costs nothing), a
    shorter last row centred. Returns the cell's size and the places."""
    def cell(cols):
        return min(w / cols, h / -(-count // cols))
    cols = max(range(1, count + 1), key=lambda c: (cell(c), c))
    rows = -(-count // cols)
    cw, ch = w / cols, h / rows
    places = []
    for i in range(count):
        r, c = divmod(i, cols)
        in_row = min(cols, count - r * cols)
        places.append(((c - (in_row - 1) / 2) * cw, (r - (rows - 1) / 2) * ch))
    return (cw, ch), places


# --- the square -----------------------------------------------------------------------------------------------

def latin_square(size, seed):
    rng = random.Random(seed)
    rows = [[(r + c) % size for c in range(size)] for r in range(size)]
    rng.shuffle(rows)
    cols = list(range(size))
    rng.shuffle(cols)
    return [[row[c] for c in cols] for row in rows]


def square_fits(grid, hole):
    """The symbols that the hole's row and column both still lack."""
    r, c = hole
    size = len(grid)
    seen = {grid[r][k] for k in range(size) if k != c} | {grid[k][c] for k in range(size) if k != r}
    return set(range(size)) - seen


# --- the missing piece ----------------------------------------------------------------------------------------

def tile_pattern(things, r, c):
    """The tiled picture: the things alternate like a chequerboard, and every other row turns its
    things left for right."""
    return Look(things[(r + c) % len(things)], mirrored=bool(r % 2))


def piece(things, top, left, size=2):
    """The tiles of the picture under a `size` x `size` piece, row by row."""
    return tuple(tile_pattern(things, top + r, left + c) for r in range(size) for c in range(size))


def piece_options(things, top, left, size=2):
    """The piece that completes the picture and three that do not: the chequerboard started on the
    other thing, the rows turned the wrong way, and one tile laid in shadow. Each is wrong in one
    property; the first two are pieces of the picture one tile over, which the tiles around the
    hole rule out."""
    right = piece(things, top, left, size)
    swapped = tuple(replace(t, thing=things[(things.index(t.thing) + 1) % len(things)]) for t in right)
    flipped = tuple(replace(t, mirrored=not t.mirrored) for t in right)
    shadow = right[:-1] + (replace(right[-1], shaded=True),)
    wrong = [swapped, flipped, shadow]
    require(len({right, *wrong}) == 4, "the pieces are not four different pieces")
    return right, wrong

