"""Composed spot-the-difference scenes: a backdrop with things standing in a 3 x 4 grid of places.

Each level draws its plan once (which thing stands where, which places change) from a seed, then
renders both pictures from the same plan, so the right picture differs from the left only inside
the listed circles. Every change alters a shape (a thing gone, added, swapped for another, grown)
or its brightness (a thing in shadow), never a hue alone, so it reads in greyscale as well.
"""

import math
import random
import re

import art_icons as ic
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, sea, stars_field

W, H = 480, 640
COLS, ROWS = 3, 4  # the grid of places of the first of these levels; later ones hold more
BASE_R = 50       # the usual size of a thing, as the radius of its bounding circle
MAX_R = 68        # a grown thing may reach this

# Bounding boxes of the icons at scale 1 (min x, min y, max x, max y), measured from their drawings.
EXTENT = {
    "anchor": (-82, -77, 82, 83), "axe": (-59, -79, 77, 79), "banana": (-65, -82, 81, 56),
    "bomb": (-67, -100, 66, 75), "bottle": (-53, -94, 53, 81), "bucket": (-60, -78, 60, 67),
    "cannon": (-79, -54, 86, 77), "canoe": (-93, -98, 93, 63), "cherries": (-65, -82, 69, 77),
    "chest": (-75, -56, 75, 67), "coconut": (-57, -79, 69, 71), "coin": (-69, -69, 69, 69),
    "coin_pile": (-76, -65, 72, 76), "compass": (-75, -93, 75, 75), "crab": (-79, -84, 79, 63),
    "crown": (-86, -72, 86, 59), "cutlass": (-76, -77, 77, 90), "dagger": (-36, -83, 36, 88),
    "diamond": (-73, -80, 73, 73), "fish": (-69, -52, 81, 44), "galleon_icon": (-87, -76, 88, 60),
    "goblet": (-57, -82, 57, 75), "gold_bars": (-86, -2, 86, 72), "grapes": (-66, -90, 66, 80),
    "hammer": (-65, -80, 83, 79), "heart": (-75, -69, 75, 65), "helm": (-86, -86, 86, 86),
    "hourglass": (-55, -83, 55, 83), "jellyfish": (-59, -53, 59, 85), "junk": (-90, -84, 87, 51),
    "key": (-33, -97, 56, 72), "lantern": (-42, -85, 42, 68), "lightning": (-50, -90, 54, 92),
    "lime_slice": (-71, -67, 71, 75), "longship": (-87, -84, 97, 42), "mace": (-50, -86, 70, 87),
    "moon_icon": (-72, -75, 72, 75), "necklace": (-73, -100, 73, 83), "octopus": (-68, -52, 68, 86),
    "orange_fruit": (-65, -75, 65, 71), "padlock": (-57, -82, 57, 73), "parrot": (-72, -92, 72, 92),
    "pearl_shell": (-81, -41, 81, 75), "pineapple": (-52, -88, 52, 83), "pistol": (-75, -48, 82, 63),
    "plain_cloud": (-87, -50, 90, 43), "raft": (-78, -80, 78, 75), "rain": (-87, -84, 90, 92),
    "rainbow": (-104, -59, 104, 58), "rope_coil": (-72, -92, 72, 58), "rowboat": (-93, -33, 93, 74),
    "ruby_ring": (-62, -75, 62, 82), "sailboat": (-73, -84, 77, 59), "saw": (-95, -43, 80, 45),
    "scroll_map": (-90, -59, 90, 59), "seahorse": (-33, -93, 56, 78), "shield": (-75, -75, 75, 75),
    "shovel": (-71, -95, 71, 70), "skull": (-77, -62, 77, 87), "snowflake": (-67, -76, 67, 76), "star_fruit": (-75, -73, 75, 70),
    "spyglass": (-77, -60, 83, 55), "starfish": (-79, -79, 79, 72), "steamship": (-87, -102, 87, 54),
    "sun_icon": (-82, -82, 82, 82), "trident": (-48, -89, 85, 88), "turtle": (-80, -50, 95, 50),
    "watermelon": (-79, -23, 79, 59), "whale": (-75, -73, 95, 47), "wind": (-86, -80, 86, 80),
}

NAMES = {"galleon_icon": "galleon", "orange_fruit": "orange", "coin_pile": "pile of coins", "gold_bars": "gold bars",
         "pearl_shell": "pearl shell", "ruby_ring": "ruby ring", "rope_coil": "coil of rope", "scroll_map": "map",
         "plain_cloud": "cloud", "sun_icon": "sun", "moon_icon": "moon", "helm": "ship's wheel",
         "rain": "rain cloud", "wind": "gust of wind", "lightning": "lightning bolt"}
PLURAL = {"cherries", "grapes", "gold_bars"}
# Things drawn mostly in dark colours (mean grey under a third): a shadow hardly shows on them.
DARK = {"bomb", "cannon", "anchor", "crab", "pistol", "octopus"}
# Things that look much the same turned a sixth of the way round: a turn barely shows on them.
ROUND = {"sun_icon", "snowflake", "compass", "helm", "coin", "shield", "lime_slice", "orange_fruit", "coconut",
         "moon_icon", "wind", "plain_cloud", "diamond", "starfish", "watermelon", "rope_coil", "pearl_shell",
         "jellyfish", "octopus", "crab", "skull", "coin_pile", "bomb", "rain", "rainbow", "chest", "bucket"}


def name(icon):
    return NAMES.get(icon, icon.replace("_", " "))


def a(icon):
    """The thing's name with its article: "a crab", "an anchor"."""
    n = name(icon)
    if icon in PLURAL:
        return "some " + n
    return ("an " if n[0] in "aeiou" else "a ") + n


def the(icon, verb):
    """ "the crab is", "the cherries are": the thing with its verb ("is" or "has")."""
    plural = {"is": "are", "has": "have"}[verb] if icon in PLURAL else verb
    return f"the {name(icon)} {plural}"


# Things the later levels draw with a tidier drawing of their own than the first levels' one.
LATER_DRAWINGS = {"fish": "clownfish"}


def icon(kind, x, y, radius, rot=0):
    """The icon `kind` scaled so its bounding circle has `radius`, that circle centred on (x, y);
    turning it by `rot` degrees keeps it inside the same circle."""
    if kind not in EXTENT or not hasattr(ic, kind):
        raise SystemExit(f"art_composed: no icon {kind} with a measured extent (art_icons.py, EXTENT)")
    x0, y0, x1, y1 = EXTENT[kind]
    s = radius / math.hypot((x1 - x0) / 2, (y1 - y0) / 2)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    draw = getattr(ic, LATER_DRAWINGS.get(kind, kind))
    return g(g(draw(), transform=tr(-cx, -cy)), transform=tr(x, y, s, rot=rot))


def fitted_radius(kind, width, height):
    """The largest `radius` for icon() at which the drawing of `kind` fits a `width` x `height` box."""
    x0, y0, x1, y1 = EXTENT[kind]
    diagonal = math.hypot((x1 - x0) / 2, (y1 - y0) / 2)
    return diagonal * min(width / (x1 - x0), height / (y1 - y0))


def _darker(match):
    c = match.group(1)
    r, gg, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * 0.45), int(gg * 0.45), int(b * 0.45))


def shaded(item):
    """The same drawing with every colour at under half its brightness: the thing lies in shadow."""
    return re.sub(r"#([0-9a-fA-F]{6})", _darker, item)


# --- backdrops --------------------------------------------------------------------------------------
# Each draws the whole picture behind the things; shelves leave the grid rows readable.

def _shelves(d, color, edge, rows):
    cell_h = H // rows
    return [rect(0, (r + 1) * cell_h - 18, W, 14, color, edge, 3) for r in range(rows)]


def bg_reef(d, rng, rows):
    items = [rect(0, 0, W, H, d.lin([(0, "#3fa6c4"), (1, "#0f4a66")], 0, 0, 0, H))]
    items += [path(f"M{x},{H} Q{x - 20},{H - 80} {x + 6},{H - 160} Q{x + 24},{H - 90} {x + 10},{H} Z", GREEN_DARK,
                   opacity="0.7") for x in (30, 250, 450)]
    items.append(path("M0,600 Q120,580 240,596 Q360,610 480,590 L480,640 L0,640 Z", SAND_DARK))
    items += [circle(rng.uniform(10, 470), rng.uniform(10, 560), rng.uniform(3, 7), "none", "#d6f2f6", 2,
                     opacity="0.6") for _ in range(14)]
    return items


def bg_cave(d, rng, rows):
    items = [rect(0, 0, W, H, d.lin([(0, "#2a2420"), (1, "#14110e")], 0, 0, 0, H))]
    items += [path(f"M{x},0 L{x + 20},{rng.randint(30, 70)} L{x + 40},0 Z", "#3a322b") for x in range(0, W, 40)]
    items.append(ellipse(240, 330, 260, 300, "#f2c230", opacity="0.08"))
    items += _shelves(d, "#4a3f35", "#0e0b09", rows)
    return items


def bg_armoury(d, rng, rows):
    items = [rect(0, 0, W, H, "#7a4d26")]
    items += [rect(x, 0, 80, H, "#6e4522" if i % 2 else "#7a4d26", INK, 3) for i, x in enumerate(range(0, W, 80))]
    items += _shelves(d, WOOD_DARK, INK, rows)
    return items


def bg_galley(d, rng, rows):
    items = [rect(0, 0, W, H, "#e9d7ab")]
    items += [line(0, y, W, y, "#d5bf8c", 3) for y in range(40, H, 40)]
    items += _shelves(d, WOOD, INK, rows)
    return items


def bg_harbour(d, rng, rows):
    items = [rect(0, 0, W, 330, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 330)),
             rect(0, 320, W, 320, SEA), sea(d, 0, W, 322, 640, bands=3, amp=5, length=44)]
    items += [gull(rng.uniform(40, 440), rng.uniform(20, 120), 0.8) for _ in range(2)]
    return items


def bg_night(d, rng, rows):
    items = [rect(0, 0, W, H, d.lin([(0, "#0a1f33"), (1, "#24506e")], 0, 0, 0, H)),
             stars_field(W, H, 40, rng.randint(1, 999), 620)]
    items += [path("M0,640 Q120,610 240,624 Q360,640 480,612 L480,640 Z", "#0d2b45")]
    return items


def bg_deck(d, rng, rows):
    items = [rect(0, 0, W, H, WOOD)]
    items += [rect(0, y, W, 40, WOOD_LIGHT if (y // 40) % 2 else WOOD, WOOD_DARK, 3) for y in range(0, H, 40)]
    items += [circle(x, y + 20, 3, WOOD_DARK) for y in range(0, H, 80) for x in (60, 300)]
    return items


def bg_sky(d, rng, rows):
    items = [rect(0, 0, W, H, d.lin([(0, "#5fb4d3"), (1, "#e8f6f8")], 0, 0, 0, H))]
    items += [cloud(rng.uniform(40, 440), rng.uniform(60, 600), rng.uniform(0.35, 0.55), opacity=0.5)
              for _ in range(4)]
    return items


BACKDROPS = {"reef": bg_reef, "cave": bg_cave, "armoury": bg_armoury, "galley": bg_galley, "harbour": bg_harbour,
             "night": bg_night, "deck": bg_deck, "sky": bg_sky}

# --- planning ---------------------------------------------------------------------------------------


class Plan:
    """What stands in each place on the left, and what each difference changes on the right."""

    def __init__(self, seed, things, count, filled, changes, similar=None, scale=1.0, grid=(COLS, ROWS)):
        rng = random.Random(seed)
        self.rng_seed = seed
        self.cols, self.rows = grid
        cell_w, cell_h = W // self.cols, H // self.rows
        places = [(c, r) for r in range(self.rows) for c in range(self.cols)]
        self.left = {}
        pool = list(things)
        rng.shuffle(pool)
        chosen = rng.sample(places, filled)
        for i, p in enumerate(sorted(chosen, key=lambda q: (q[1], q[0]))):
            self.left[p] = pool[i % len(pool)]
        self.centre, self.turn, self.size = {}, {}, {}
        for c, r in places:
            self.centre[(c, r)] = (c * cell_w + cell_w // 2 + rng.randint(-6, 6),
                                   r * cell_h + cell_h // 2 - 8 + rng.randint(-5, 5))
            # A little variety in size and tilt, so the shelves look stocked by hand.
            self.turn[(c, r)] = rng.randint(-12, 12)
            # Later levels draw their things smaller: every change there is a smaller patch to find.
            self.size[(c, r)] = round((BASE_R - rng.randint(0, 6)) * scale)
        empty = [p for p in places if p not in self.left]
        full = list(self.left)
        rng.shuffle(full)
        rng.shuffle(empty)
        self.right = dict(self.left)
        self.shade = set()
        self.right_size = dict(self.size)
        self.right_turn = dict(self.turn)
        self.diffs = []  # (place, description)
        unused = [t for t in things if t not in self.left.values()] or list(things)
        for kind in changes[:count]:
            if kind == "add" and empty:
                p = empty.pop()
                self.right[p] = unused[len(self.diffs) % len(unused)]
                self.diffs.append((p, f"{a(self.right[p])} {'have' if self.right[p] in PLURAL else 'has'} appeared"))
                continue
            if kind in ("shade", "turn"):
                # A dark thing in shadow or a round one turned barely changes: pick one it shows on,
                # or grow a thing instead.
                fit = [q for q in full if self.left[q] not in (DARK if kind == "shade" else ROUND | DARK)]
                if fit:
                    full.remove(fit[-1])
                    full.append(fit[-1])
                else:
                    kind = "grow"
            p = full.pop()
            thing = self.left[p]
            if kind == "remove" or (kind == "add"):
                del self.right[p]
                self.diffs.append((p, f"{the(thing, 'is')} gone"))
            elif kind == "swap":
                others = [t for t in (similar or {}).get(thing, unused) if t != thing] or [t for t in unused if t != thing]
                new = others[len(self.diffs) % len(others)]
                self.right[p] = new
                self.diffs.append((p, f"{the(thing, 'is')} {a(new)} instead"))
            elif kind == "grow":
                self.right_size[p] = round(self.size[p] * 1.3)
                self.diffs.append((p, f"{the(thing, 'is')} bigger"))
            elif kind == "turn":
                # Turned a sixth of a way round: the outline changes, the thing stays where it was.
                self.right_turn[p] = self.turn[p] + (60 if self.turn[p] <= 0 else -60)
                self.diffs.append((p, f"{the(thing, 'is')} turned"))
            elif kind == "shade":
                self.shade.add(p)
                self.diffs.append((p, f"{the(thing, 'is')} in shadow, much darker"))
            else:
                raise ValueError(kind)
        assert len(self.diffs) == count, (seed, count, len(self.diffs))

    def spots(self):
        out = []
        for p, what in self.diffs:
            x, y = self.centre[p]
            r = max(35, math.ceil(max(self.size[p], self.right_size[p])) + 3)
            assert r <= 70
            out.append((x, y, r, what))
        return out

    def draw(self, d, right):
        things = self.right if right else self.left
        sizes = self.right_size if right else self.size
        turns = self.right_turn if right else self.turn
        items = []
        for p in sorted(things, key=lambda q: (q[1], q[0])):
            x, y = self.centre[p]
            drawing = icon(things[p], x, y, sizes[p], turns[p])
            items.append(shaded(drawing) if right and p in self.shade else drawing)
        return items


# Things that look alike, for the swaps of the later levels.
FAMILIES = [
    ["fish", "whale", "turtle", "seahorse"], ["crab", "octopus", "starfish", "jellyfish"],
    ["crown", "diamond", "ruby_ring", "necklace"], ["goblet", "coin_pile", "gold_bars", "pearl_shell"],
    ["cutlass", "dagger", "trident", "mace"], ["pistol", "axe", "bomb", "shield"],
    ["banana", "pineapple", "grapes", "cherries"], ["coconut", "lime_slice", "orange_fruit", "watermelon"],
    ["sailboat", "galleon_icon", "junk", "longship"], ["rowboat", "canoe", "raft", "steamship"],
    ["hammer", "saw", "shovel", "spyglass"], ["lantern", "bucket", "hourglass", "rope_coil"],
    ["sun_icon", "moon_icon", "snowflake", "wind"], ["rain", "lightning", "plain_cloud", "rainbow"],
    ["anchor", "helm", "compass", "chest"], ["key", "padlock", "bottle", "scroll_map"],
]
SIMILAR = {t: [o for o in fam if o != t] for fam in FAMILIES for t in fam}

THEMES = {
    "reef": ("an underwater reef with sea creatures", "reef",
             ["fish", "octopus", "crab", "starfish", "whale", "jellyfish", "seahorse", "turtle", "pearl_shell",
              "anchor", "chest", "bottle"]),
    "treasure": ("a treasure cave with jewels and gold on rock shelves", "cave",
                 ["crown", "diamond", "ruby_ring", "necklace", "goblet", "coin_pile", "gold_bars", "pearl_shell",
                  "chest", "key", "padlock", "skull"]),
    "armoury": ("the ship's armoury with weapons on the racks", "armoury",
                ["cutlass", "dagger", "trident", "mace", "pistol", "axe", "bomb", "shield", "cannon", "spyglass",
                 "helm", "anchor"]),
    "galley": ("the galley shelves with fruit and pots", "galley",
               ["banana", "pineapple", "grapes", "cherries", "coconut", "lime_slice", "orange_fruit", "watermelon",
                "bucket", "bottle", "lantern", "fish"]),
    "harbour": ("a harbour full of boats under a summer sky", "harbour",
                ["sailboat", "galleon_icon", "junk", "longship", "rowboat", "canoe", "raft", "steamship",
                 "plain_cloud", "sun_icon", "anchor", "parrot"]),
    "workshop": ("the carpenter's corner on deck with tools", "deck",
                 ["hammer", "saw", "shovel", "spyglass", "lantern", "bucket", "hourglass", "rope_coil", "anchor",
                  "helm", "compass", "chest"]),
    "weather": ("the sky chart of the ship's weather", "sky",
                ["sun_icon", "moon_icon", "snowflake", "wind", "rain", "lightning", "plain_cloud", "rainbow",
                 "parrot", "sailboat", "compass", "spyglass"]),
    "night": ("a night watch on the island with lanterns and treasure", "night",
              ["lantern", "moon_icon", "chest", "key", "padlock", "skull", "scroll_map", "compass", "bottle",
               "hourglass", "parrot", "coin_pile"]),
}


def plan_for(seed, theme, count, filled, changes, close, scale=1.0, grid=(COLS, ROWS)):
    what, backdrop, things = THEMES[theme]
    return what, backdrop, Plan(seed, things, count, filled, changes, SIMILAR if close else None, scale, grid)


def draw_scene(d, right, seed, backdrop, plan):
    d.add(BACKDROPS[backdrop](d, random.Random(seed * 7 + 1), plan.rows))
    d.add(plan.draw(d, right))


def draw_differences(level, theme, count, changes, filled=10, close=False, seed=None, scale=1.0, grid=(COLS, ROWS)):
    """Writes the two pictures of a composed differences level; returns its scene text and its spots."""
    seed = level * 101 if seed is None else seed
    what, backdrop, plan = plan_for(seed, theme, count, filled, changes, close, scale, tuple(grid))
    for side in ("left", "right"):
        d = Doc(W, H)
        draw_scene(d, side == "right", seed, backdrop, plan)
        d.save(f"Levels/Level {level}/{side}")
    spots = plan.spots()
    for i, (x, y, r, _) in enumerate(spots):
        for x2, y2, r2, _ in spots[:i]:
            assert math.hypot(x - x2, y - y2) >= max(70, r + r2), (level, i)
    return what, spots
