"""The riddles' and scenes' things: the icons by name, placed and sized by their measured extent,
their names in the levels' texts, and a thing in shadow."""

import math
import re

import art_icons as ic
from art_lib import *  # noqa: F401,F403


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
        raise SystemExit(f"art_things: no icon {kind} with a measured extent (art_icons.py, EXTENT)")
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
