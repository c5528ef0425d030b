"""Hand-drawn spot-the-difference scenes of the later levels, in the manner of the first levels'
scenes (tools/art_levels.py): a place with people, animals and things, each change drawn only in
the right picture and listed with its spot. Their changes are smaller than the first levels' ones:
a part of a thing, its brightness, a thing turned or moved a little.
"""

import art_icons as ic
from art_levels import Differences, cabin_cat, hanging_lantern, pick
from art_lib import *  # noqa: F401,F403
from art_parts import gull, plank_floor, sea, ship
from art_people import silhouette

W, H = 480, 640


def quay_barrel(x, y, s=1.0, hoops=2, lid=True):
    """A barrel standing on (x, y): `hoops` iron bands, and a lid on top or not."""
    bands = [(-34, 10), (24, 10), (-6, 8)][:hoops]
    return g(path("M-34,-100 Q-44,-50 -34,0 L34,0 Q44,-50 34,-100 Z", WOOD, INK, 4),
             [rect(-40, by - 50, 80, h, GREY_DARK, INK, 3, rx=3) for by, h in bands],
             ellipse(0, -100, 34, 8, WOOD_LIGHT if lid else WOOD_DARK, INK, 3),
             [line(xx, -96, xx * 1.1, -4, WOOD_DARK, 2.5, opacity="0.6") for xx in (-16, 0, 16)],
             transform=tr(x, y, s))


def quay_crate(x, y, s=1.0, brace=True):
    """A crate standing on (x, y), with its diagonal brace or without."""
    return g(rect(-44, -88, 88, 88, WOOD_LIGHT, INK, 4), rect(-44, -88, 88, 88, "none", WOOD_DARK, 8),
             line(-38, -82, 38, -6, WOOD_DARK, 7) if brace else None, line(-44, -88, 44, -88, INK, 4),
             transform=tr(x, y, s))


def bollard(x, y, s=1.0, coils=3):
    """A mooring post standing on (x, y) with `coils` turns of rope round it."""
    return g(rect(-18, -90, 36, 90, WOOD_DARK, INK, 4, rx=6), ellipse(0, -90, 18, 7, WOOD, INK, 3),
             [ellipse(0, -62 + i * 12, 22, 7, "#d7b47a", INK, 2.5) for i in range(coils)], transform=tr(x, y, s))


# --- Level 21: the harbour quay at sunset --------------------------------------------------------------

def scene_21(d, right, diffs):
    d.add(rect(0, 0, W, 250, d.lin([(0, "#f4a25a"), (1, "#fde2b0")], 0, 0, 0, 250)))
    d.add(circle(360, 212, 46, "#ffd36b", "#f0a43a", 4))
    d.add(rect(0, 236, W, 150, d.lin([(0, "#3f7fa0"), (1, "#1b5f7a")], 0, 236, 0, 386)))
    d.add(sea(d, 0, W, 238, 386, bands=3, amp=4, length=40))
    # The ship at anchor, with its crew standing on the quay before it.
    d.add(g(ship(cannons=3, stripe=None, gold=False, figurehead=False, lanterns=False, flag="jolly", emblem=False),
            transform=tr(290, 330, 0.36)))
    diffs.add(112, 60, 40, "a gull over the sea has flown a little higher")
    d.add(gull(112, pick(right, 72, 48), 1.2), gull(190, 104, 0.9), gull(420, 70, 1.0))
    d.add(plank_floor(0, 380, W, 260, 5, seed=21))
    d.add(rect(-10, 372, W + 20, 16, WOOD_DARK, INK, 4))
    # Two pirates on the quay, dark against the sunset: the first loses his tricorn for a bandana,
    # the second his sword.
    diffs.add(82, 228, 40, "the pirate on the left wears a bandana, not a tricorn")
    d.add(silhouette(pick(right, "tricorn", "bandana"), 82, 392, 0.62, "#2b2430"))
    diffs.add(222, 282, 42, "the second pirate's sword is gone")
    d.add(silhouette(pick(right, "sword", "plain"), 184, 396, 0.58, "#2b2430"))
    # A lamp post with its lantern.
    d.add(rect(436, 150, 12, 250, BLACK, INK, 3), rect(404, 146, 48, 10, BLACK, INK, 3))
    diffs.add(414, 216, 40, "the lantern on the post is not lit")
    d.add(hanging_lantern(414, 156, 0.62, lit=not right))
    # Barrels with the cat on one, a crate with the parrot on it, and a mooring post.
    diffs.add(70, 508, 46, "the front barrel has lost its middle hoop")
    d.add(quay_barrel(70, 560, 1.0, hoops=pick(right, 3, 2)))
    d.add(quay_barrel(150, 540, 0.8))
    diffs.add(300, 558, 54, "the crate's diagonal brace is gone")
    d.add(quay_crate(300, 600, 0.95, brace=not right))
    diffs.add(178, 488, 40, "the cat's tail is gone")
    d.add(cabin_cat(150, 462, 0.5, tail=not right))
    diffs.add(432, 580, 36, "the mooring post has one turn of rope fewer")
    d.add(bollard(432, 620, 0.95, coils=pick(right, 3, 2)))
    d.add(g(ic.parrot(), transform=tr(300, 486, 0.32)))


# --- Level 24: a treasure cave by torchlight --------------------------------------------------------

def torch(x, y, s=1.0, lit=True):
    """A torch in an iron bracket on the wall at (x, y)."""
    return g(rect(-6, -10, 12, 70, WOOD_DARK, INK, 3), rect(-14, 0, 28, 10, GREY_DARK, INK, 3),
             [circle(0, -30, 34, "#ffcf6b", opacity="0.35"),
              path("M0,-58 Q18,-30 10,-14 Q0,-6 -10,-14 Q-18,-30 0,-58 Z", ORANGE, INK, 3),
              path("M0,-40 Q8,-26 4,-18 Q0,-14 -4,-18 Q-8,-26 0,-40 Z", GOLD_LIGHT)] if lit else
             [ellipse(0, -14, 9, 6, "#2a2420", INK, 3)],
             transform=tr(x, y, s))


def bat(x, y, s=1.0, rot=0):
    return g(path("M0,-6 Q-20,-26 -46,-18 Q-36,-8 -40,4 Q-26,-2 -18,8 Q-8,0 0,8 Q8,0 18,8 Q26,-2 40,4 "
                  "Q36,-8 46,-18 Q20,-26 0,-6 Z", "#8a7a9a", INK, 3),
             circle(0, -2, 9, "#8a7a9a", INK, 3), circle(-3, -4, 2, GOLD), circle(3, -4, 2, GOLD),
             transform=tr(x, y, s, rot=rot))


def stalactite(x, length, w=30):
    return path(f"M{x - w / 2},0 L{x + w / 2},0 L{x + 2},{length} L{x - 2},{length} Z", "#4a3f35", "#1e1915", 3)


def treasure_chest(x, y, s=1.0, plate=True):
    """An open chest full of gold standing on (x, y), with its lock plate or without."""
    return g(path("M-70,-60 L70,-60 L70,0 L-70,0 Z", WOOD, INK, 4),
             path("M-70,-60 Q0,-150 70,-60 Z", WOOD_DARK, INK, 4, transform="translate(0 -56) scale(1 0.6)"),
             ellipse(0, -62, 66, 18, GOLD, GOLD_DARK, 3),
             [circle(cx, -70 + (i % 2) * 6, 9, GOLD_LIGHT, GOLD_DARK, 2) for i, cx in enumerate(range(-50, 60, 20))],
             rect(-74, -38, 148, 10, GREY_DARK, INK, 3),
             rect(-12, -34, 24, 26, GOLD, INK, 3, rx=3) if plate else None,
             transform=tr(x, y, s))


def scene_24(d, right, diffs):
    d.add(rect(0, 0, W, H, d.lin([(0, "#2a2420"), (1, "#15110e")], 0, 0, 0, H)))
    d.add(ellipse(250, 380, 280, 260, "#f2c230", opacity="0.10"))
    # Rock walls and stalactites.
    d.add(path("M0,0 L0,640 L40,640 Q70,420 30,260 Q60,120 20,0 Z", "#3a322b", INK, 3),
          path("M480,0 L480,640 L440,640 Q410,400 452,240 Q420,110 460,0 Z", "#3a322b", INK, 3))
    diffs.add(204, 50, 54, "the middle stalactite is shorter")
    d.add(stalactite(120, 70), stalactite(204, pick(right, 96, 56)), stalactite(300, 60, 26), stalactite(380, 84))
    diffs.add(70, 190, 42, "the torch on the left wall has gone out")
    d.add(torch(70, 220, 1.0, lit=not right), torch(410, 220, 1.0))
    diffs.add(300, 150, 50, "the bat is turned, head down")
    d.add(bat(300, 150, 0.9, rot=pick(right, 0, 160)))
    # The floor, and a pirate with a lantern finding the hoard.
    d.add(path("M0,470 Q120,440 240,452 Q360,462 480,440 L480,640 L0,640 Z", "#4a3f35", INK, 3))
    # The lantern's light on the rock behind the pirate, against which the pirate stands out.
    d.add(circle(150, 390, 130, d.rad([(0, "#8a7050", 1), (0.6, "#6a5844", 0.9), (1, "#6a5844", 0)], 150, 390, 130)))
    diffs.add(124, 440, 40, "the pirate has a wooden leg")
    d.add(silhouette(pick(right, "tricorn", "peg"), 110, 470, 0.7, "#191419"))
    d.add(hanging_lantern(174, 290, 0.45))
    diffs.add(300, 488, 40, "the chest's gold lock plate is gone")
    d.add(treasure_chest(300, 530, 1.0, plate=not right))
    diffs.add(412, 532, 54, "the pile of coins is smaller")
    d.add(g(ic.coin_pile(), transform=tr(412, 530, pick(right, 0.5, 0.38))))
    diffs.add(150, 560, 40, "a red gem on the floor is gone")
    if not right:
        d.add(g(ic.ruby_ring(), transform=tr(150, 566, 0.36)))
    diffs.add(250, 600, 40, "the crab on the floor is turned")
    d.add(g(ic.crab(), transform=tr(250, 604, 0.34, rot=pick(right, 0, 40))))
    d.add(g(ic.skull(), transform=tr(60, 600, 0.3)))


SCENES = {"quay": (scene_21, 8, "a harbour quay at sunset with two pirates, a cat, barrels and a lantern"),
          "cave": (scene_24, 8, "a treasure cave by torchlight with a pirate, a bat, a chest of gold and a crab")}


def draw_differences(level, key):
    """Writes the two pictures of a later hand-drawn differences level; returns its text and spots."""
    draw, count, what = SCENES[key]
    diffs = None
    for side in ("left", "right"):
        diffs = Differences(level)
        d = Doc(W, H)
        draw(d, side == "right", diffs)
        d.save(f"Levels/Level {level}/{side}")
    diffs.check(count)
    return what, diffs.items
