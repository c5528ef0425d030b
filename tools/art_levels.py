"""The hand-drawn level pictures: spot-the-difference scenes and picture riddles.

tools/make_levels.py draws them for the levels that name them in tools/levels.py."""

import math

import art_icons as ic
import art_people as people
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, palm, pier, rock, sea, ship, sun
from art_scenes import barrel, crate

W, H = 480, 640
MIN_APART = 70


class Differences:
    """The scene's changes: each one is drawn only in the right picture and listed in the manifest."""

    def __init__(self, level):
        self.level = level
        self.items = []  # (x, y, r, description)

    def add(self, x, y, r, what):
        self.items.append((x, y, r, what))
        return len(self.items) - 1

    def check(self, expected):
        assert len(self.items) == expected, (self.level, len(self.items))
        for i, (x, y, r, _) in enumerate(self.items):
            # A long thing (the captain's feather) needs a wide spot; most stay within 70.
            assert 35 <= r <= 100, (self.level, i, r)
            # The spot stays on its picture and frame, clear of the gap between the two pictures.
            assert -10 <= x - r and x + r <= W + 10 and -10 <= y - r and y + r <= H + 10, (self.level, i)
            for j in range(i):
                x2, y2 = self.items[j][0], self.items[j][1]
                assert math.hypot(x - x2, y - y2) >= MIN_APART, (self.level, i, j)


def pick(right, a, b):
    return b if right else a


# --- Level 1: a ship on the sea with a sun and gulls -------------------------------------------

def scene_1(d, right, diffs):
    d.add(rect(0, 0, W, 400, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 400)))
    d.add(sun(d, 390, 96, 46))
    d.add(cloud(110, 150, 0.7), cloud(330, 250, 0.45, opacity=0.9))
    d.add(path("M-10,392 Q40,350 100,360 Q140,350 170,392 Z", "#7fb8a8"))
    d.add(rect(0, 388, W, 252, SEA))
    d.add(sea(d, 0, W, 390, 640, bands=3, amp=5, length=44))
    d.add(gull(90, 70, 1.4), gull(150, 250, 1.1), gull(260, 60, 1.0))
    diffs.add(196, 112, 42, "a gull in the sky is missing")
    if not right:
        d.add(gull(196, 114, 1.5))
    flag = pick(right, "jolly", "red")
    diffs.add(262, 196, 42, "the flag on the main mast is red instead of black")
    d.add(g(ship(cannons=3, stripe=None, gold=False, figurehead=False, lanterns=False, flag=flag, emblem=False),
            transform=tr(230, 470, 0.5)))
    d.add(path(scallop_path(-20, W + 20, 476, 7, 48, 640), SEA, opacity="0.9"))
    diffs.add(404, 562, 64, "a fish jumps out of the water")
    if right:
        d.add(g(ic.fish(), transform=tr(402, 560, 0.55, rot=-30)),
              path("M360,600 Q380,586 400,600 Q420,586 440,600", "none", WHITE, 5))
    d.add(path("M40,520 Q70,512 100,520 M300,610 Q330,602 360,610", "none", WHITE, 4, opacity="0.6"))


# --- Level 4: a tavern table ---------------------------------------------------------------

def mug(x, y, s, handle=True, col="#b97a3c"):
    return g(path("M40,-40 Q78,-40 78,0 Q78,40 40,40", "none", INK, 18) if handle else None,
             path("M40,-40 Q78,-40 78,0 Q78,40 40,40", "none", col, 9) if handle else None,
             rect(-44, -60, 88, 120, col, INK, 5, rx=8),
             rect(-44, -36, 88, 10, WOOD_DARK, INK, 3), rect(-44, 30, 88, 10, WOOD_DARK, INK, 3),
             path("M-50,-58 Q-56,-90 -20,-84 Q-4,-104 20,-86 Q54,-92 50,-58 Z", CREAM, INK, 4),
             line(-28, -20, -28, 24, WHITE, 6, opacity="0.3"),
             transform=tr(x, y, s))


def candle(x, y, lit):
    return g(ellipse(0, 40, 50, 14, GOLD_DARK, INK, 4), path("M-30,40 Q-30,20 0,20 Q30,20 30,40 Z", GOLD, INK, 4),
             path("M40,30 Q66,30 62,10 Q58,0 48,6", "none", GOLD_DARK, 6),
             rect(-16, -70, 32, 92, CREAM, INK, 4, rx=4),
             path("M-16,-62 Q-6,-50 -10,-36", "none", "#e9dcb4", 4),
             line(0, -70, 0, -82, INK, 3),
             [circle(0, -100, 34, "#ffe9a0", opacity="0.35"),
              path("M0,-124 Q18,-98 10,-86 Q0,-76 -10,-86 Q-18,-98 0,-124 Z", ORANGE, INK, 3),
              path("M0,-110 Q8,-96 4,-90 Q0,-84 -4,-90 Q-8,-96 0,-110 Z", GOLD_LIGHT)] if lit else None,
             transform=tr(x, y))


def scene_4(d, right, diffs):
    # Plank wall with a round window, then the table.
    d.add(rect(0, 0, W, 300, WOOD_DARK))
    for i, x in enumerate(range(0, W, 80)):
        d.add(rect(x, 0, 80, 300, "#6e4522" if i % 2 else "#7a4d26", INK, 3))
    d.add(circle(330, 120, 74, WOOD, INK, 5), circle(330, 120, 58, d.lin([(0, SKY), (1, SEA)], 0, 62, 0, 178), INK, 4),
          path("M272,134 Q330,116 388,134 L388,150 Q330,180 272,150 Z", SEA), circle(350, 94, 12, WHITE),
          line(272, 120, 388, 120, WOOD, 6), line(330, 62, 330, 178, WOOD, 6))
    d.add(rect(0, 290, W, 350, d.lin([(0, WOOD_LIGHT), (1, WOOD)], 0, 290, 0, 640)))
    for y in (290, 380, 470, 560):
        d.add(line(0, y, W, y, WOOD_DARK, 4))
    d.add(rect(0, 280, W, 18, WOOD_DARK, INK, 4))
    # The map spread on the table.
    d.add(g(rect(-110, -74, 220, 148, "#5a3716", opacity="0.3", transform=tr(6, 8)),
            rect(-110, -74, 220, 148, PARCH, INK, 4, rx=4),
            path("M-80,-30 Q-60,-60 -10,-50 Q40,-64 70,-30 Q90,10 60,40 Q10,64 -40,46 Q-90,30 -80,-30 Z",
                 "#cfe3a8", GREEN_DARK, 3),
            path("M-60,30 Q-30,0 0,14 Q20,24 34,-6", "none", RED, 4, stroke_dasharray="8 7"),
            transform=tr(190, 440, 1, rot=-6)))
    diffs.add(226, 420, 40, "the red X on the map is a red ring instead")
    if right:
        d.add(circle(226, 420, 16, "none", INK, 12), circle(226, 420, 16, "none", RED, 7))
    else:
        d.add(line(212, 406, 240, 434, INK, 12), line(240, 406, 212, 434, INK, 12),
              line(212, 406, 240, 434, RED, 7), line(240, 406, 212, 434, RED, 7))
    # A candle on the left.
    diffs.add(74, 252, 42, "the candle is not lit")
    d.add(candle(74, 356, lit=not right))
    # Two mugs; the tall one loses its handle.
    diffs.add(438, 370, 51, "the tall mug on the right has no handle")
    d.add(mug(378, 370, 0.9, handle=not right))
    d.add(mug(90, 560, 0.75, col="#9a6a3a"))
    # A stack of coins and a few loose ones.
    n = 6 if right else 4
    diffs.add(330, 521, 48, "the stack of coins is taller")
    d.add([ellipse(330, 588 - i * 16, 40, 13, GOLD, INK, 4) for i in range(n)])
    d.add(ellipse(330, 588 - (n - 1) * 16, 26, 7, "none", GOLD_DARK, 3))
    d.add(ellipse(410, 610, 30, 10, GOLD, INK, 4), ellipse(250, 600, 30, 10, GOLD, INK, 4))
    d.add(g(ic.dagger(), transform=tr(220, 560, 0.5, rot=80)))


# --- Level 7: a beach ------------------------------------------------------------------------

def scene_7(d, right, diffs):
    d.add(rect(0, 0, W, 300, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 300)))
    d.add(sun(d, 400, 70, 38))
    d.add(cloud(250, 90, 0.6))
    d.add(rect(0, 280, W, 120, SEA))
    d.add(sea(d, 0, W, 282, 400, bands=2, amp=4, length=40))
    diffs.add(250, 300, 44, "a sailing boat on the horizon")
    if right:
        d.add(g(ic.sailboat(), transform=tr(250, 292, 0.42)))
    d.add(path("M0,380 Q120,350 240,366 Q360,380 480,350 L480,640 L0,640 Z", SAND, INK, 4))
    d.add(path("M0,384 Q120,356 240,372 Q360,386 480,356", "none", WHITE, 6, opacity="0.8"))
    d.add([circle(x, y, 3, SAND_DARK) for x, y in ((60, 460), (200, 430), (420, 470), (340, 620), (30, 600), (250, 630))])
    d.add(palm(70, 470, 300, lean=14, s=0.95, coconuts=False))
    top = (70 + 14 * 3 * 0.95, 470 - 300 * 0.95)
    diffs.add(round(top[0]), round(top[1] + 14), 40, "the coconuts under the tall palm's crown are gone")
    if not right:
        d.add([circle(top[0] + dx, top[1] + dy, 11, WOOD_DARK, INK, 3) for dx, dy in ((-12, 8), (10, 12), (0, 24))])
    d.add(palm(440, 420, 190, lean=-16, s=0.8))
    d.add(rock(420, 440, 0.8))
    d.add(g(ic.chest(), transform=tr(290, 480, 0.8)))
    diffs.add(298, 582, 54, "a pile of gold coins lies in front of the chest")
    if right:
        d.add([ellipse(x, y, 22, 8, GOLD, INK, 3) for x, y in ((276, 600), (320, 602), (298, 590), (298, 578))])
        d.add(circle(300, 566, 12, GOLD, INK, 3))
    diffs.add(152, 546, 38, "the crab has lost its right claw")
    d.add(g(ic.crab(claws=(True, not right)), transform=tr(120, 580, 0.6)))
    bottle_col = pick(right, "#9ad7b8", "#2f4f9a")
    diffs.add(408, 560, 50, "the bottle on the sand is dark blue instead of pale green")
    d.add(g(path("M-16,-78 L16,-78 L16,-48 Q50,-30 50,10 L50,64 Q50,78 36,78 L-36,78 Q-50,78 -50,64 L-50,10 "
                 "Q-50,-30 -16,-48 Z", bottle_col, INK, 5),
            rect(-20, -92, 40, 20, WOOD_LIGHT, INK, 4, rx=4),
            rect(-26, -4, 52, 50, PARCH, INK, 3, rx=4, transform=tr(0, 0, rot=-8)),
            path("M-36,-10 Q-40,30 -36,60", "none", WHITE, 7, opacity="0.6"),
            transform=tr(408, 560, 0.55, rot=-70)))
    d.add(g(ic.starfish(), transform=tr(40, 630, 0.35, rot=20)))


# --- Level 11: the captain ---------------------------------------------------------------------

CAPTAIN = dict(skin="#f1c592", shirt=CREAM, coat=RED_DARK, lapel=GOLD, hat="tricorn", hat_color="#1f1f26",
               feather_color="#3a7bd5", emblem="skull", eyepatch=1, beard="#4a2e1a", moustache="#4a2e1a",
               mouth="grin", gold_tooth=True, parrot=True, buttons=(330, 358, 386), neckerchief=None)


def scene_11(d, right, diffs):
    s = 1.6
    d.add(rect(0, 0, W, H, WOOD_DARK))
    for i, x in enumerate(range(0, W, 96)):
        d.add(rect(x, 0, 96, H, "#6e4522" if i % 2 else "#7a4d26", INK, 3))
    d.add(circle(90, 110, 64, GOLD_DARK, INK, 5), circle(90, 110, 48, d.lin([(0, SKY), (1, SEA)], 0, 62, 0, 158), INK, 4),
          path("M42,120 Q90,106 138,120 L138,140 Q90,170 42,140 Z", SEA))
    p = dict(CAPTAIN)
    # In the right picture: no feather, an anchor on the hat, an earring, a white-headed parrot, one button less.
    diffs.add(391, 118, 99, "the feather on the hat is gone")
    diffs.add(240, 186, 51, "the hat's badge is an anchor, not a skull")
    diffs.add(141, 346, 38, "the captain wears a gold earring")
    diffs.add(398, 365, 60, "the parrot's head is white instead of red")
    diffs.add(301, 612, 36, "the lowest coat button is missing")
    if right:
        p.update(feather=False, emblem="anchor", earring=-1, parrot_head=CREAM, buttons=(330, 358))
    d.add(g(people.bust(p), transform=tr(0, 0, s)))


# --- Level 13: a harbour market stall -------------------------------------------------------------

def market_fish(x, y, s, col=ORANGE, flip=False):
    """A fish lying on its side, nose to the left (to the right when flipped)."""
    return g(path("M40,0 L74,-28 L68,0 L74,28 Z", col, INK, 4),
             ellipse(-6, 0, 54, 24, col, INK, 4),
             path("M-24,-22 Q-16,0 -24,22", "none", INK, 3, opacity="0.5"),
             path("M-6,-22 Q8,-40 26,-20 Z", col, INK, 3),
             circle(-38, -5, 6, WHITE, INK, 2.5), circle(-39, -5, 3, BLACK),
             path("M10,-8 q8,6 0,12 M22,-8 q8,6 0,12", "none", INK, 2, opacity="0.4"),
             shine(-10, -10, 18, 5, op=0.35),
             transform=tr(x, y, -s if flip else s, sy=s))


def shine(x, y, rx, ry, op=0.45):
    return ellipse(0, 0, rx, ry, WHITE, opacity=num(op), transform=tr(x, y, rot=-20))


def hanging_lantern(x, y, s, lit=True, glass="#ffe58a"):
    """A lantern hanging from a hook at (x, y); the body is about 110 px tall at s = 1."""
    return g(line(0, 0, 0, 34, INK, 4), circle(0, 42, 9, "none", INK, 5),
             path("M-30,70 L30,70 L22,52 L-22,52 Z", BLACK, INK, 4),
             rect(-28, 70, 56, 78, glass if lit else "#9aa6a8", INK, 5, rx=6),
             [circle(0, 112, 40, "#ffe9a0", opacity="0.35"),
              path("M0,86 Q14,108 8,120 Q0,128 -8,120 Q-14,108 0,86 Z", ORANGE, INK, 3),
              path("M0,98 Q6,110 3,116 Q0,120 -3,116 Q-6,110 0,98 Z", GOLD_LIGHT)] if lit else
             [line(0, 108, 0, 126, INK, 3), path("M0,104 q-6,-10 2,-18", "none", GREY, 3, opacity="0.7")],
             [line(xx, 70, xx, 148, BLACK, 5) for xx in (-12, 12)],
             rect(-34, 148, 68, 14, BLACK, INK, 4, rx=4),
             transform=tr(x, y, s))


def weight(x, y, s=1.0):
    """An iron weight standing on (x, y)."""
    return g(path("M-20,0 L-14,-30 L14,-30 L20,0 Z", GREY_DARK, INK, 4), circle(0, -36, 7, "none", INK, 4),
             line(-8, -22, -8, -6, WHITE, 3, opacity="0.35"), transform=tr(x, y, s))


def scene_13(d, right, diffs):
    d.add(rect(0, 0, W, 260, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 260)))
    d.add(cloud(360, 40, 0.45), gull(250, 52, 0.9), gull(300, 30, 0.7))
    d.add(rect(0, 200, W, 120, SEA))
    d.add(sea(d, 0, W, 202, 320, bands=2, amp=4, length=40))
    d.add(g(ic.sailboat(), transform=tr(320, 206, 0.35)))
    d.add(pier(-20, 300, 520, 40))
    # The stall: two posts and a striped awning with a scalloped edge.
    d.add(rect(20, 60, 20, 360, WOOD_DARK, INK, 4), rect(440, 60, 20, 360, WOOD_DARK, INK, 4))
    stripes = []
    for i, x in enumerate(range(0, W, 60)):
        stripes.append(path(f"M{x},0 L{x + 60},0 L{x + 60},96 Q{x + 30},128 {x},96 Z",
                            RED if i % 2 == 0 else CREAM, INK, 4))
    d.add(stripes, rect(-10, 0, W + 20, 18, RED_DARK, INK, 4))
    # The lantern on the right, a balance scale on the left, both hanging from the awning.
    diffs.add(412, 202, 42, "the lantern is not lit")
    d.add(hanging_lantern(412, 104, 0.9, lit=not right))
    d.add(line(148, 104, 148, 170, INK, 4), circle(148, 170, 7, GOLD, INK, 3),
          rect(66, 166, 164, 10, GOLD_DARK, INK, 3, rx=5), poly([(140, 176), (156, 176), (148, 194)], GOLD, INK, 3))
    for px in (76, 220):
        d.add(line(px, 176, px - 30, 260, INK, 2.5), line(px, 176, px + 30, 260, INK, 2.5),
              path(f"M{px - 40},258 L{px + 40},258 Q{px + 30},278 {px},278 Q{px - 30},278 {px - 40},258 Z",
                   GOLD, INK, 4))
    d.add(g(ic.orange_fruit(), transform=tr(76, 234, 0.3)), g(ic.orange_fruit(), transform=tr(62, 244, 0.26)))
    d.add(weight(204, 258, 0.9))
    diffs.add(236, 236, 38, "the scale's right pan holds one weight fewer")
    if not right:
        d.add(weight(236, 258, 0.8))
    # The counter.
    d.add(rect(0, 400, W, 240, d.lin([(0, WOOD_LIGHT), (1, WOOD)], 0, 400, 0, 640)))
    d.add([rect(x, 420, 96, 220, "#7a4d26" if i % 2 else WOOD, INK, 3) for i, x in enumerate(range(0, W, 96))])
    d.add(rect(-10, 392, W + 20, 30, WOOD_DARK, INK, 4))
    # The fruit crate on the left of the counter.
    diffs.add(150, 309, 63, "the pineapple in the fruit crate is gone")
    if not right:
        d.add(g(ic.pineapple(), transform=tr(150, 326, 0.75)))
    d.add(g(ic.banana(), transform=tr(74, 336, 0.55, rot=-20)))
    d.add([g(ic.orange_fruit(), transform=tr(x, y, 0.32)) for x, y in ((96, 362), (132, 366), (168, 364))])
    d.add(rect(40, 360, 170, 36, WOOD_LIGHT, INK, 4), line(40, 378, 210, 378, WOOD_DARK, 3))
    d.add([circle(x, 370, 3, INK) for x in (52, 198)])
    # The fish on a tray of ice.
    d.add(ellipse(350, 388, 108, 16, "#dff3fa", INK, 4))
    d.add(market_fish(316, 368, 0.7, col=GREY), market_fish(380, 376, 0.72, col="#7fa9b8", flip=True))
    diffs.add(362, 344, 52, "one fish on the tray is missing")
    if not right:
        d.add(market_fish(358, 346, 0.64, col=ORANGE))
    d.add(ellipse(350, 394, 108, 8, "none", STEEL, 3, opacity="0.9"))
    # A painted sign on the counter front.
    sign = pick(right, ORANGE, BLUE)
    diffs.add(246, 517, 69, "the fish on the sign is blue instead of orange")
    d.add(rect(150, 470, 180, 100, PARCH, INK, 5, rx=10), rect(160, 480, 160, 80, "none", GOLD_DARK, 3, rx=6),
          market_fish(240, 520, 0.95, col=sign))
    d.add(barrel(60, 590, 0.8), crate(420, 594, 0.7))


# --- Level 16: a ship's cabin -----------------------------------------------------------------------

def cabin_cat(x, y, s, tail=True):
    """A cat sitting on (x, y), facing out, with its tail hanging over the edge on the right."""
    fur, dark = "#8e9aa3", "#5d6870"
    return g(path("M40,-10 Q70,-6 70,40 Q70,76 60,96 Q54,104 50,94 Q58,60 54,30 Q52,12 36,8 Z", fur, INK, 4)
             if tail else None,
             path("M-44,0 Q-52,-60 -26,-92 L26,-92 Q52,-60 44,0 Z", fur, INK, 4),
             path("M-20,0 Q-24,-14 -10,-16 Q0,-14 -4,0 Z M4,0 Q0,-14 14,-16 Q24,-14 20,0 Z", "#b6c0c7", INK, 3),
             path("M-30,-60 q12,6 0,14 M30,-60 q-12,6 0,14", "none", dark, 4),
             path("M-38,-120 L-34,-162 L-12,-138 Z M38,-120 L34,-162 L12,-138 Z", fur, INK, 4),
             path("M-32,-148 L-20,-138 L-30,-132 Z M32,-148 L20,-138 L30,-132 Z", PINK),
             ellipse(0, -116, 40, 32, fur, INK, 4),
             path("M-8,-140 L-6,-128 M0,-142 L0,-128 M8,-140 L6,-128", "none", dark, 3),
             ellipse(-15, -120, 7, 8, "#a6d36a", INK, 2.5), ellipse(15, -120, 7, 8, "#a6d36a", INK, 2.5),
             ellipse(-15, -120, 2.5, 6, BLACK), ellipse(15, -120, 2.5, 6, BLACK),
             poly([(-5, -106), (5, -106), (0, -100)], PINK, INK, 2),
             path("M0,-100 q-6,8 -12,4 M0,-100 q6,8 12,4", "none", INK, 2.5),
             path("M-20,-104 L-52,-110 M-20,-100 L-50,-96 M20,-104 L52,-110 M20,-100 L50,-96", "none", INK, 1.5),
             transform=tr(x, y, s))


def globe(x, y, s, ring=True):
    """A globe on a stand whose base stands on (x, y)."""
    return g(path("M-36,0 Q-30,-18 0,-18 Q30,-18 36,0 Z", WOOD_DARK, INK, 4), rect(-6, -42, 12, 28, WOOD, INK, 3),
             circle(0, -104, 58, "#4fa9cc", INK, 5),
             path("M-40,-140 Q-10,-150 4,-130 Q20,-120 8,-100 Q-10,-96 -14,-80 Q-30,-70 -44,-90 Q-56,-120 -40,-140 Z",
                  LEAF, GREEN_DARK, 3),
             path("M22,-94 Q44,-100 50,-80 Q40,-62 24,-68 Q14,-80 22,-94 Z", LEAF, GREEN_DARK, 3),
             path("M-58,-104 Q0,-84 58,-104", "none", WHITE, 2, opacity="0.5"),
             ellipse(-22, -128, 16, 8, WHITE, opacity="0.35", transform=None),
             [path("M-33,-47 A66,66 0 0 1 -33,-161", "none", INK, 11),
              path("M-33,-47 A66,66 0 0 1 -33,-161", "none", GOLD, 6),
              circle(-33, -161, 6, GOLD, INK, 3), circle(-33, -47, 6, GOLD, INK, 3)] if ring else None,
             transform=tr(x, y, s))


def oil_lamp(x, y, s, glass="#ffe58a"):
    """A ship's oil lamp hanging on a chain from (x, y)."""
    return g([ellipse(0, 6 + i * 14, 4, 7, "none", GREY_DARK, 3) for i in range(5)],
             path("M-22,76 L22,76 L14,62 L-14,62 Z", GOLD_DARK, INK, 4),
             circle(0, 120, 46, "#ffe9a0", opacity="0.3"),
             path("M-24,78 Q-34,112 -20,146 L20,146 Q34,112 24,78 Z", glass, INK, 4),
             path("M0,100 Q10,116 6,126 Q0,132 -6,126 Q-10,116 0,100 Z", ORANGE, INK, 2.5),
             path("M-14,88 Q-20,112 -12,136", "none", WHITE, 4, opacity="0.5"),
             rect(-28, 146, 56, 14, GOLD_DARK, INK, 4, rx=4), circle(0, 168, 6, GOLD, INK, 3),
             transform=tr(x, y, s))


def scene_16(d, right, diffs):
    d.add(rect(0, 0, W, 420, WOOD_DARK))
    d.add([rect(x, 0, 80, 420, "#6e4522" if i % 2 else "#7a4d26", INK, 3) for i, x in enumerate(range(0, W, 80))])
    d.add(rect(-10, 0, W + 20, 34, WOOD_DARK, INK, 4), [circle(x, 17, 4, INK) for x in (40, 200, 360)])
    # The chart pinned to the wall.
    d.add(g(rect(-94, -78, 188, 156, "#3b2412", opacity="0.3", transform=tr(6, 8)),
            rect(-94, -78, 188, 156, PARCH, INK, 4, rx=4),
            path("M-70,-30 Q-50,-60 -10,-50 Q40,-64 64,-30 Q84,10 56,40 Q10,62 -36,46 Q-84,30 -70,-30 Z",
                 "#cfe3a8", GREEN_DARK, 3),
            path("M-56,30 Q-30,0 0,12 Q18,22 30,-8", "none", RED, 4, stroke_dasharray="8 7"),
            path("M-80,60 q12,-8 24,0 t24,0 M40,-66 q12,-8 24,0 t24,0", "none", SEA, 3),
            [circle(px, py, 5, RED, INK, 2) for px, py in ((-84, -68), (84, -68), (-84, 68), (84, 68))],
            transform=tr(128, 180, 1, rot=-3)))
    diffs.add(160, 170, 36, "the red X on the chart is gone")
    if not right:
        d.add(line(150, 160, 170, 180, RED, 6), line(170, 160, 150, 180, RED, 6))
    # The porthole, with a sailing boat out at sea in the right picture.
    d.add(circle(372, 150, 66, GOLD_DARK, INK, 5),
          circle(372, 150, 52, d.lin([(0, SKY), (0.55, "#d6f2f6"), (0.56, SEA_LIGHT), (1, SEA)], 0, 98, 0, 202),
                 INK, 4),
          [circle(372 + 59 * math.cos(a * math.pi / 4), 150 + 59 * math.sin(a * math.pi / 4), 3.5, INK)
           for a in range(8)])
    diffs.add(372, 150, 44, "a sailing boat is out at sea in the porthole")
    if right:
        d.add(g(ic.sailboat(), transform=tr(384, 152, 0.3)))
    d.add(path("M330,116 Q350,100 372,98", "none", WHITE, 5, opacity="0.5"))
    # The lamp on its chain.
    glass = pick(right, "#ffe58a", "#5fae5a")
    diffs.add(262, 126, 36, "the lamp's glass is dark green instead of yellow")
    d.add(oil_lamp(262, 34, 0.8, glass=glass))
    # The desk.
    d.add(rect(0, 420, W, 220, d.lin([(0, WOOD_LIGHT), (1, WOOD)], 0, 420, 0, 640)))
    for y in (420, 500, 580):
        d.add(line(0, y, W, y, WOOD_DARK, 4))
    d.add(rect(52, 430, 34, 180, WOOD_DARK, INK, 4), rect(394, 430, 34, 180, WOOD_DARK, INK, 4))
    d.add(rect(30, 400, 420, 26, WOOD, INK, 5, rx=4), rect(86, 426, 308, 56, WOOD_LIGHT, INK, 4),
          rect(120, 440, 100, 28, "none", WOOD_DARK, 3, rx=3), rect(260, 440, 100, 28, "none", WOOD_DARK, 3, rx=3),
          circle(170, 454, 5, GOLD, INK, 2), circle(310, 454, 5, GOLD, INK, 2))
    # On the desk: an inkpot with its quill, a book, the cat and the globe.
    diffs.add(108, 328, 43, "the quill in the inkpot is gone")
    if not right:
        d.add(path("M96,384 Q92,330 120,292 Q114,334 100,384 Z", CREAM, INK, 3),
              path("M100,380 Q104,340 118,300", "none", GREY, 2))
    d.add(path("M78,400 L76,384 Q76,372 96,372 Q116,372 116,384 L114,400 Z", NAVY, INK, 4),
          rect(86, 364, 20, 10, BLACK, INK, 3, rx=2))
    d.add(rect(140, 378, 80, 22, RED_DARK, INK, 4, rx=3), rect(146, 364, 70, 16, "#2a4f6e", INK, 4, rx=3),
          line(146, 390, 214, 390, GOLD, 2))
    diffs.add(292, 436, 49, "the cat's tail is gone")
    d.add(cabin_cat(250, 400, 0.8, tail=not right))
    diffs.add(338, 302, 67, "the globe has lost its brass ring")
    d.add(globe(384, 400, 0.95, ring=not right))
    d.add(g(ic.rope_coil(), transform=tr(150, 580, 0.45)))
    d.add(ellipse(300, 604, 60, 14, "#1d1d22", opacity="0.25"), barrel(300, 560, 0.75))


SCENES = {"sea": (scene_1, 3, "a ship on the sea with a sun and gulls"),
          "tavern": (scene_4, 4, "a tavern table with mugs, a candle, coins and a map"),
          "beach": (scene_7, 5, "a beach with palms, a chest, a crab and a bottle"),
          "captain": (scene_11, 5, "a pirate captain with a hat, a parrot and an eyepatch"),
          "market": (scene_13, 5, "a harbour market stall with fruit, fish, a scale and a lantern"),
          "cabin": (scene_16, 6, "a ship's cabin with a desk, a globe, a map, a lamp and a cat")}


def draw_differences(level, key, scenes=None):
    """Writes the two pictures of a differences level, from `scenes` (this module's drawings
    unless another table of them is given); returns its scene text and its spots."""
    draw, count, what = (scenes or SCENES)[key]
    diffs = None
    for side in ("left", "right"):
        diffs = Differences(level)
        d = Doc(W, H)
        draw(d, side == "right", diffs)
        d.save(f"Levels/Level {level}/{side}")
    diffs.check(count)
    return what, diffs.items


# --- Riddles -----------------------------------------------------------------------------------

def table_bg(d, w, h):
    items = [rect(0, 0, w, h, WOOD)]
    for i, y in enumerate(range(0, h, 100)):
        items.append(rect(0, y, w, 100, WOOD if i % 2 else WOOD_LIGHT, WOOD_DARK, 3))
    return items


def option_bg(d):
    return [rect(0, 0, 300, 300, d.lin([(0, "#fbf0cf"), (1, PARCH)], 0, 0, 0, 300), rx=24)]


# Level 3: the torn map. The missing piece, in question coordinates around its centre.
PIECE_C = (612, 236)
PIECE = [(-80, -70), (-34, -84), (-14, -58), (28, -92), (84, -62), (68, -12), (96, 28), (58, 82), (8, 62),
         (-30, 92), (-76, 60), (-58, 12), (-92, -22)]
WRONG_PIECE = [(-84, -64), (-20, -90), (20, -70), (78, -86), (70, -30), (92, 20), (70, 76), (20, 88),
               (-20, 70), (-70, 84), (-88, 30), (-64, -4)]
TRAIL_ENTRY = (-75, -5)   # on the piece's edge between (-58, 12) and (-92, -22)
X_SPOT = (30, 4)
ISLAND = "#cfe3a8"


def _poly_d(points, cx=0, cy=0, mirror=False):
    sx = -1 if mirror else 1
    return "M" + " L".join(f"{num(cx + sx * x)},{num(cy + y)}" for x, y in points) + " Z"


def piece_drawing(points, mirror=False, content="right"):
    sx = -1 if mirror else 1
    items = [path(_poly_d(points, 0, 0, mirror), "#5a3716", opacity="0.3", transform=tr(6, 8)),
             path(_poly_d(points, 0, 0, mirror), ISLAND, INK, 4)]
    ex, ey = TRAIL_ENTRY
    xx, xy = X_SPOT
    if content == "right":
        items.append(path(f"M{num(sx * ex)},{ey} Q{num(sx * -30)},{-30} {num(sx * (xx - 14))},{xy - 4}", "none", RED, 6,
                          stroke_dasharray="14 10"))
        items += [line(sx * xx - 16, xy - 16, sx * xx + 16, xy + 16, RED, 10),
                  line(sx * xx + 16, xy - 16, sx * xx - 16, xy + 16, RED, 10)]
    elif content == "skull":
        items.append(g(ic.skull(), transform=tr(0, 0, 0.45)))
    return g(items)


def map_question():
    d = Doc(900, 500)
    d.add(table_bg(d, 900, 500))
    cx, cy = PIECE_C
    hole = _poly_d(PIECE, cx, cy)
    d.add(path("M90,50 L810,40 L822,450 L80,460 Z", "#3b2412", opacity="0.35", transform=tr(8, 10)))
    d.add(path("M90,50 L810,40 L822,450 L80,460 Z " + hole, PARCH, INK, 5, fill_rule="evenodd"))
    # The island; the hole cuts through it too.
    d.add(path("M170,250 Q180,110 340,110 Q470,90 560,120 Q720,100 740,220 Q770,350 620,380 Q480,410 330,380 "
               "Q160,380 170,250 Z " + hole, ISLAND, GREEN_DARK, 4, fill_rule="evenodd"))
    d.add(path(hole, "none", INK, 4))
    # The trail from the cove to the tear.
    ex, ey = cx + TRAIL_ENTRY[0], cy + TRAIL_ENTRY[1]
    d.add(path(f"M250,330 Q300,250 380,280 Q450,300 480,240 Q500,200 {ex},{ey}", "none", RED, 6,
               stroke_dasharray="14 10"))
    for px, py in ((260, 170), (320, 150), (420, 330)):
        d.add(g(path("M0,0 Q4,-30 10,-48", "none", WOOD_DARK, 5),
                path("M10,-48 Q-10,-62 -26,-46 M10,-48 Q30,-64 44,-44 M10,-48 Q6,-70 -10,-74 M10,-48 Q22,-72 34,-70",
                     "none", GREEN_DARK, 6), transform=tr(px, py)))
    d.add(path("M200,420 q20,-12 40,0 t40,0 M600,420 q20,-12 40,0 t40,0 M120,100 q20,-12 40,0 t40,0", "none",
               SEA, 4))
    d.add(g(ic.compass(), transform=tr(760, 400, 0.5)))
    d.add(g(ic.rowboat(), transform=tr(170, 410, 0.4)))
    return d


def map_options():
    # option_2 is the right one.
    return [
        ("the right outline, but a skull where the trail and the X should be", piece_drawing(PIECE, content="skull")),
        ("a different outline with the trail and the X", piece_drawing(WRONG_PIECE)),
        ("the missing piece: right outline, trail and X", piece_drawing(PIECE)),
        ("the right drawing but the outline mirrored", piece_drawing(PIECE, mirror=True)),
    ]


# Level 6: the ship's shadow.
SHADOW_SHIP = dict(masts=("fore", "main"), sails=2, bowsprit=True, jib=True, flag="jolly", cannons=3,
                   stripe=GOLD, gold=False, cabin=True, lanterns=True, figurehead=False, pennants=False,
                   emblem=False, nest=True)


def ship_question():
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 320, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 320)))
    d.add(cloud(150, 90, 0.7), cloud(760, 70, 0.5))
    d.add(rect(0, 310, 900, 190, SEA))
    d.add(sea(d, 0, 900, 312, 500, bands=3, amp=5, length=50))
    d.add(g(ship(SHADOW_SHIP), transform=tr(440, 420, 0.62)))
    d.add(path(scallop_path(-20, 920, 424, 8, 60, 500), SEA, opacity="0.9"))
    return d


def ship_options():
    sil = "#1e2a38"
    right = dict(SHADOW_SHIP, silhouette=sil)
    return [
        ("a ship with three masts", dict(right, masts=("fore", "main", "mizzen"))),
        ("this ship's shadow", right),
        ("a ship without the bowsprit, the jib and the flag", dict(right, bowsprit=False, jib=False, flag=None)),
        ("a ship with only one row of sails and no crow's nest", dict(right, sails=1, nest=False)),
    ]


# Level 10: the key.
CHEST_BITS = (1.0, 0.25, 0.7)


def key_question():
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 500, d.lin([(0, "#3a2a1e"), (1, "#1f160f")], 0, 0, 0, 500)))
    d.add(path("M0,420 L900,420 L900,500 L0,500 Z", SAND_DARK), path("M0,420 L900,420", "none", INK, 4))
    d.add([circle(x, y, 2.5, GOLD, opacity="0.6") for x, y in ((80, 60), (200, 120), (760, 80), (840, 200), (60, 300))])
    d.add(ellipse(450, 430, 330, 24, "#000000", opacity="0.35"))
    d.add(g(ic.chest(coins=False), transform=tr(450, 290, 2.6)))
    # The lock plate with a keyhole cut in the shape of the key's tip and bit.
    s = 1.5
    d.add(rect(376, 250, 148, 170, GOLD, INK, 6, rx=12), rect(388, 262, 124, 146, GOLD_LIGHT, GOLD_DARK, 3, rx=8))
    d.add(g(rect(-8, -6, 16, 76, BLACK), ic.key_bit_shape(CHEST_BITS, BLACK, None), transform=tr(416, 270, s)))
    return d


def key_options():
    # option_3 is the right one.
    return [
        ("a key whose teeth go short, long, middle", (0.25, 1.0, 0.7)),
        ("a key whose teeth go long, middle, short", (1.0, 0.7, 0.25)),
        ("a key whose teeth go middle, short, long", (0.7, 0.25, 1.0)),
        ("the key that fits: long, short, middle", CHEST_BITS),
    ]


# Level 15: the ship's flag. The sails carry a red four-pointed compass star in a gold ring.
def emblem(kind, x, y, size):
    """A sail or flag emblem `size` across: "compass" (the ship's own), "star5", "bare" or "moon"."""
    r = size / 2
    ring = kind in ("compass", "star5", "moon")
    items = [circle(0, 0, r * 0.72, "none", INK, r * 0.22), circle(0, 0, r * 0.72, "none", GOLD, r * 0.13)] if ring else []
    if kind in ("compass", "bare"):
        items.append(poly(star_points(0, 0, r, r * 0.28, n=4), RED, INK, max(2, r * 0.06)))
    elif kind == "star5":
        items.append(poly(star_points(0, 0, r, r * 0.42, n=5), RED, INK, max(2, r * 0.06)))
    elif kind == "moon":
        m, x0 = r * 0.5, r * 0.3
        items.append(path(f"M{num(x0)},{num(-m)} A{num(m)},{num(m)} 0 0 0 {num(x0)},{num(m)} "
                          f"A{num(m * 0.3)},{num(m)} 0 0 1 {num(x0)},{num(-m)} Z", RED, INK,
                          max(2, r * 0.06)))
    if kind != "moon":
        items.append(circle(0, 0, r * 0.09, GOLD_LIGHT, INK, max(1.5, r * 0.04)))
    return g(items, transform=tr(x, y))


FLAG_SHIP = dict(masts=("fore", "main", "mizzen"), sails=2, flag=None, emblem=False, cannons=4, stripe=RED,
                 gold=True, figurehead=True, pennants=True)


def flag_question():
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 320, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 320)))
    d.add(sun(d, 110, 80, 40), cloud(780, 80, 0.55), gull(220, 140, 1.1), gull(700, 170, 0.9))
    d.add(rect(0, 310, 900, 190, SEA))
    d.add(sea(d, 0, 900, 312, 500, bands=3, amp=5, length=50))
    # The ship's lower sails: main (x 20, y -300 to -145) and fore (x 178, y -280 to -145).
    d.add(g(ship(FLAG_SHIP), emblem("compass", 20, -214, 120), emblem("compass", 178, -204, 92),
            emblem("compass", 20, -356, 64), transform=tr(450, 430, 0.62)))
    d.add(path(scallop_path(-20, 920, 434, 8, 60, 500), SEA, opacity="0.9"))
    return d


def flag_option(kind):
    return g(rect(44, 30, 14, 250, WOOD_DARK, INK, 4, rx=5), circle(51, 28, 12, GOLD, INK, 4),
             path("M58,52 Q120,30 180,52 Q230,70 264,50 Q256,110 266,178 Q230,196 180,178 Q120,158 58,180 Z",
                  NAVY, INK, 5),
             path("M58,60 Q120,40 180,60 Q226,76 258,60", "none", "#2a4f6e", 5),
             emblem(kind, 160, 114, 100))


def flag_options():
    # option_0 is the right one.
    return [
        ("the ship's own flag: a red four-pointed star in a gold ring", "compass"),
        ("a red five-pointed star in a gold ring", "star5"),
        ("the red four-pointed star without the gold ring", "bare"),
        ("a red crescent moon in a gold ring", "moon"),
    ]


# Level 19: the parrot's shadow. Drawn facing right with its feet on a branch at (0, 0).
POSE = dict(wing="up", facing=1, tail="long", crest=True)


def posed_parrot(pose, sil=None):
    def c(color):
        return sil if sil else color

    out = sil if sil else INK
    tail = {"long": "M-22,-44 L-70,70 L-52,78 L-34,64 L-26,80 L-6,-36 Z",
            "short": "M-22,-44 L-50,14 L-32,22 L-24,12 L-12,24 L-6,-36 Z"}[pose["tail"]]
    items = [path(tail, c(BLUE), out, 4),
             path("M-30,4 L110,-2 L112,12 L-28,16 Z", c(WOOD), out, 4),
             path("M-120,10 L-30,4 L-28,16 L-118,22 Z", c(WOOD), out, 4),
             path("M80,0 Q96,-22 118,-26", "none", c(WOOD), 8),
             path("M96,-14 Q112,-40 100,-52 Q92,-30 96,-14 Z", c(LEAF), out, 3)]
    if pose.get("crest"):
        items.append(path("M2,-154 Q-14,-190 -30,-196 Q-18,-176 -14,-158 Q-30,-176 -46,-176 Q-28,-160 -20,-146 Z",
                          c(RED), out, 4))
    items += [ellipse(0, -76, 36, 58, c(RED), out, 5, transform=None),
              path("M-8,-22 L-14,4 M6,-22 L8,4", "none", c("#e0a23a"), 7),
              path("M-22,6 q8,-10 16,0 M0,6 q8,-10 16,0", "none", c("#e0a23a"), 5),
              circle(12, -134, 30, c(RED), out, 5),
              path("M36,-146 Q66,-144 60,-112 Q52,-122 36,-122 Z", c(GOLD), out, 4)]
    if pose["wing"] == "up":
        items.append(path("M-18,-104 Q-60,-150 -116,-176 L-106,-156 L-124,-150 L-106,-134 L-118,-122 L-96,-114 "
                          "L-100,-98 Q-60,-92 -24,-70 Z", c(BLUE), out, 4))
        if not sil:
            items.append(path("M-28,-96 Q-62,-124 -100,-146", "none", GOLD, 6))
    else:
        items.append(path("M-24,-104 Q-50,-70 -36,-20 Q-14,-40 -6,-90 Z", c(BLUE), out, 4))
        if not sil:
            items.append(path("M-30,-86 Q-40,-60 -32,-36", "none", GOLD, 6))
    if not sil:
        items += [ellipse(22, -138, 10, 11, WHITE, INK, 3), circle(25, -138, 4.5, BLACK),
                  path("M36,-122 Q46,-118 48,-112", "none", INK, 3),
                  path("M-10,-50 Q0,-30 16,-44", "none", GOLD, 6, opacity="0.8")]
    return g(items, transform=None if pose["facing"] == 1 else "scale(-1 1)")


def parrot_question():
    d = Doc(900, 500)
    d.add(rect(0, 0, 900, 500, d.lin([(0, "#bfe8c4"), (1, "#7cc6a0")], 0, 0, 0, 500)))
    d.add(palm(90, 560, 420, lean=10, s=1.0), palm(820, 560, 380, lean=-12, s=0.95, coconuts=False))
    d.add(path("M0,500 Q200,470 450,480 Q700,470 900,500 Z", GREEN_DARK))
    d.add(g(posed_parrot(POSE), transform=tr(450, 370, 1.4)))
    return d


def parrot_options():
    # option_2 is the right one.
    return [
        ("a parrot with its wing folded", dict(POSE, wing="down")),
        ("a parrot facing the other way", dict(POSE, facing=-1)),
        ("this parrot's shadow", POSE),
        ("a parrot with a short tail and no crest", dict(POSE, tail="short", crest=False)),
    ]


def write_riddle(level, question, options, draw_option):
    """Writes one picture riddle's question and its four option cards."""
    folder = f"Levels/Level {level}/"
    question.save(folder + "question")
    for i, (_, what) in enumerate(options):
        d = Doc(300, 300)
        d.add(option_bg(d), *draw_option(what))
        d.save(folder + f"option_{i}")


# Each riddle: (question, options, how an option is drawn, the riddle in words, the right option,
# what the question shows).
RIDDLES = {
    "torn map": (map_question, map_options, lambda drawing: [g(drawing, transform=tr(150, 146))],
                 "which piece completes the torn map", 2,
                 "a treasure map on a table with a jagged piece torn out where the trail ends"),
    "ship shadow": (ship_question, ship_options,
                    lambda o: [ellipse(150, 236, 130, 12, "#1e2a38", opacity="0.25"),
                               g(ship(o), transform=tr(140, 232, 0.34))],
                    "which shadow is this ship's", 1, "a two-masted ship with a bowsprit, topsails and a black flag"),
    "chest key": (key_question, key_options, lambda bits: [g(ic.key(bits), transform=tr(140, 162, 1.5))],
                  "which key opens the chest", 3,
                  "a chest whose lock plate has a keyhole shaped like a key's bit with three teeth"),
    "ship flag": (flag_question, flag_options, lambda kind: [flag_option(kind)], "which flag belongs to the ship", 0,
                  "a three-masted ship whose sails carry a red four-pointed star in a gold ring"),
    "parrot shadow": (parrot_question, parrot_options,
                      lambda pose: [ellipse(150, 224, 116, 9, "#1e2a38", opacity="0.25"),
                                    g(posed_parrot(pose, sil="#1e2a38"), transform=tr(150, 208, 0.9))],
                      "which shadow matches the parrot", 2,
                      "a scarlet parrot on a branch with one wing raised, a crest and a long tail"),
}


def draw_riddle(level, key):
    """Writes a riddle's pictures; returns (riddle text, right option, question text, option texts)."""
    question, options, draw_option, text, correct, described = RIDDLES[key]
    opts = options()
    write_riddle(level, question(), opts, draw_option)
    return text, correct, described, [w for w, _ in opts]
