"""Hand-drawn spot-the-difference scenes on the islands, in the jungle and under the sea, for the
later levels: a place with people, animals and things, each change drawn only in the right picture
and listed with its spot. These come late in the voyage, so their changes are small: a part of a
thing, its brightness or shape, a thing turned or moved a little, smaller still from scene to scene.
"""

import math

import art_icons as ic
from art_levels import pick
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, palm, rock, sea, stars_field

W, H = 480, 640

JUNGLE = "#2f7a34"
MOSS = "#6aa84f"
FUR = "#8a5a34"
FUR_LIGHT = "#e0b98a"
STONE = "#9a9288"
STONE_DARK = "#6e675f"


# --- People and animals shared by these scenes --------------------------------------------------------

def person(x, y, s=1.0, shirt=CREAM, trousers=NAVY, skin=SKIN, hat=None, hat_col=WOOD_LIGHT, hair=None,
           pack=None, arm=-30, arm_item=None, beard=None, hand=None):
    """A small standing figure, feet at (x, y), about 200 px tall at s = 1. `arm` is the angle of the
    right arm from hanging straight down; `arm_item` is drawn in that hand; `pack` colours a backpack."""
    hand = hand or (34 + 60 * math.sin(math.radians(arm)), -150 + 60 * math.cos(math.radians(arm)))
    return g(rect(-56, -148, 36, 54, pack, INK, 3, rx=6) if pack else None,
             path("M-18,0 L-16,-80 L16,-80 L18,0 L6,0 L0,-56 L-6,0 Z", trousers, INK, 3),
             path("M-22,-78 L-24,-140 Q0,-152 24,-140 L22,-78 Z", shirt, INK, 3),
             line(-22, -138, -34, -86, shirt, 9), line(-22, -138, -34, -86, INK, 1.5, opacity="0.5"),
             line(24, -140, hand[0], hand[1], shirt, 9),
             circle(-34, -84, 6, skin, INK, 2), circle(hand[0], hand[1], 6, skin, INK, 2),
             rect(-7, -160, 14, 12, skin, INK, 2),
             circle(0, -174, 20, skin, INK, 3),
             path("M-20,-178 Q-18,-200 0,-200 Q18,-200 20,-178 Q10,-190 -20,-178 Z", hair, INK, 2) if hair else None,
             path("M-14,-166 Q0,-140 14,-166 Q0,-158 -14,-166 Z", beard, INK, 2) if beard else None,
             circle(-7, -176, 2.5, BLACK), circle(7, -176, 2.5, BLACK),
             path("M-32,-186 L32,-186 L20,-194 Q16,-214 0,-214 Q-16,-214 -20,-194 Z", hat_col, INK, 3)
             if hat == "explorer" else None,
             path("M-26,-190 Q0,-226 26,-190 Z", hat_col, INK, 3) if hat == "cap" else None,
             g(arm_item, transform=tr(hand[0], hand[1])) if arm_item else None,
             transform=tr(x, y, s))


def monkey(x, y, s=1.0, tail=1, banana=False):
    """A monkey sitting on (x, y): its tail curls out to the right (`tail` 1) or the left (-1); it may
    hold up a banana."""
    return g(path(f"M{14 * tail},-10 Q{60 * tail},-4 {58 * tail},-40 Q{54 * tail},-64 {36 * tail},-56", "none", FUR, 6),
             ellipse(0, -30, 24, 30, FUR, INK, 3), ellipse(0, -24, 14, 18, FUR_LIGHT),
             circle(-24, -76, 9, FUR, INK, 3), circle(24, -76, 9, FUR, INK, 3),
             circle(0, -72, 22, FUR, INK, 3), ellipse(0, -66, 15, 13, FUR_LIGHT, INK, 2),
             circle(-6, -74, 3, BLACK), circle(6, -74, 3, BLACK), path("M-5,-62 Q0,-58 5,-62", "none", INK, 2),
             line(-16, -40, -24, -8, FUR, 7),
             line(16, -40, 26, -4, FUR, 7) if not banana else line(16, -40, 32, -56, FUR, 7),
             g(ic.banana(), transform=tr(36, -68, 0.34, rot=-30)) if banana else None,
             transform=tr(x, y, s))


def leaf(x, y, s=1.0, rot=0, col=LEAF):
    """A broad jungle leaf growing from (x, y), pointing up before it is turned by `rot`."""
    return g(path("M0,0 Q-46,-60 0,-150 Q46,-60 0,0 Z", col, INK, 3), path("M0,-4 L0,-140", "none", GREEN_DARK, 3),
             [path(f"M0,{-30 - i * 26} L{side * 24},{-52 - i * 26}", "none", GREEN_DARK, 2)
              for i in range(4) for side in (-1, 1)],
             transform=tr(x, y, s, rot=rot))


def flower(x, y, s=1.0, col=PINK, heart=GOLD):
    return g([ellipse(0, -12, 8, 13, col, INK, 2, transform=f"rotate({a})") for a in range(0, 360, 72)],
             circle(0, 0, 7, heart, INK, 2), transform=tr(x, y, s))


def side_fish(x, y, s=1.0, col=ORANGE, flip=False, stripe=True):
    """A small fish swimming left (right when flipped), with a pale stripe behind its eye or without."""
    return g(path("M20,0 L40,-16 L38,0 L40,16 Z", col, INK, 3), ellipse(0, 0, 26, 15, col, INK, 3),
             path("M-8,-14 Q-2,0 -8,14", "none", WHITE, 9) if stripe else None,
             ellipse(0, 0, 26, 15, "none", INK, 3),
             circle(-15, -3, 3.5, WHITE), circle(-16, -3, 2, BLACK),
             transform=tr(x, y, -s if flip else s, sy=s))


def bubbles(x, y, n, s=1.0):
    """A column of `n` rising bubbles, the smallest at the top, from (x, y) upwards."""
    return g([circle(x + (5 if i % 2 else -5) * s, y - i * 24 * s, (11 - i) * s, "#d8f3fa", "#eafaff", 2,
                     opacity="0.85") for i in range(n)])


def fire(x, y, s=1.0, tall=1.0):
    """A camp fire on (x, y): crossed logs and flames `tall` high."""
    return g(circle(0, -30, 60, "#ffcf6b", opacity="0.25"),
             [line(x1, y1, x2, y2, WOOD_DARK, 10) for x1, y1, x2, y2 in ((-30, -4, 30, -14), (-30, -14, 30, -4),
                                                                      (-4, 0, 4, -24))],
             g(path("M0,-70 Q30,-30 20,0 L-20,0 Q-30,-30 0,-70 Z", ORANGE, INK, 3),
               path("M0,-42 Q14,-20 8,0 L-8,0 Q-14,-20 0,-42 Z", GOLD_LIGHT), transform=tr(0, -4, 1, sy=tall)),
             transform=tr(x, y, s))


# --- Level 47: a jungle river under a rope bridge -----------------------------------------------------

BRIDGE = ((138, 252), (342, 252), 34)   # the bridge's two ends and how far its middle sags


def bridge_point(t):
    (x0, y0), (x1, y1), sag = BRIDGE
    return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)


def toucan(x, y, s=1.0, beak=1.0):
    """A toucan perched on (x, y), facing left, its beak `beak` long."""
    return g(ellipse(0, -26, 16, 26, BLACK, INK, 3), ellipse(-4, -40, 11, 10, WHITE, INK, 2),
             path(f"M-10,-48 Q{-10 - 40 * beak},-50 {-12 - 42 * beak},-34 Q{-10 - 24 * beak},-38 -10,-36 Z",
                  GOLD, INK, 2.5), circle(-4, -44, 2.5, BLACK),
             path("M6,-4 L14,18 L0,2 Z", BLACK, INK, 2), transform=tr(x, y, s))


def butterfly(x, y, s=1.0):
    return g(ellipse(-10, -6, 11, 9, "#f4d35e", INK, 2, transform="rotate(-20 -10 -6)"),
             ellipse(10, -6, 11, 9, "#f4d35e", INK, 2, transform="rotate(20 10 -6)"),
             ellipse(-7, 7, 7, 6, ORANGE, INK, 2), ellipse(7, 7, 7, 6, ORANGE, INK, 2),
             line(0, -10, 0, 12, INK, 3), transform=tr(x, y, s))


def crocodile(x, y, s=1.0):
    """A crocodile lurking in the water at (x, y), snout to the left: eyes, snout and back above water."""
    return g(path("M-80,0 Q-76,-14 -40,-14 L-10,-18 Q0,-30 14,-18 L60,-10 Q90,-6 110,0 Z", "#4f7a3a", INK, 3),
             [path(f"M{bx},-12 l6,-8 l6,8 Z", "#3f6a2e", INK, 2) for bx in (30, 50, 70)],
             circle(2, -24, 5, GOLD_LIGHT, INK, 2), circle(2, -24, 2, BLACK),
             path("M-74,-4 L-20,-8", "none", INK, 2), path("M-90,4 Q10,-2 120,4", "none", WHITE, 3, opacity="0.7"),
             transform=tr(x, y, s))


def scene_47(d, right, diffs):
    d.add(rect(0, 0, W, 260, d.lin([(0, "#bfe3c8"), (1, "#eef6d6")], 0, 0, 0, 260)))
    d.add(path("M0,170 Q60,110 130,150 Q200,100 270,140 Q350,96 420,136 Q460,120 480,130 L480,260 L0,260 Z",
               "#5e9e62"), path("M0,210 Q90,160 180,196 Q280,150 360,190 Q430,160 480,180 L480,260 L0,260 Z",
                                "#3f8a48"))
    # The river runs down between the cliffs, widening towards us.
    d.add(rect(0, 240, W, 400, "#6b8f3e"))
    d.add(path("M200,230 L280,230 Q360,420 420,640 L40,640 Q150,420 200,230 Z",
               d.lin([(0, "#6fb8b0"), (1, "#2f8a9a")], 0, 230, 0, 640)))
    d.add([path(f"M{x},{y} q14,-6 28,0", "none", WHITE, 3, opacity="0.6")
           for x, y in ((220, 300), (250, 360), (180, 400), (300, 440), (150, 520), (330, 600))])
    # The cliffs and banks, with the jungle on them.
    d.add(path("M0,240 L150,240 Q130,330 120,380 Q70,470 0,500 Z", "#6b8f3e", INK, 4),
          path("M480,240 L330,240 Q350,320 372,380 Q420,460 480,480 Z", "#6b8f3e", INK, 4))
    d.add(path("M0,240 L150,240 L146,262 Q70,270 0,262 Z", "#8a6a44", INK, 3),
          path("M480,240 L330,240 L334,262 Q410,270 480,262 Z", "#8a6a44", INK, 3))
    d.add(rect(40, 40, 22, 210, WOOD_DARK, INK, 4), rect(410, 30, 22, 220, WOOD_DARK, INK, 4))
    d.add([leaf(51, 60, 0.8, rot=r, col=c) for r, c in ((-70, JUNGLE), (60, LEAF), (-20, MOSS), (20, JUNGLE))])
    d.add([leaf(421, 50, 0.8, rot=r, col=c) for r, c in ((-60, LEAF), (70, JUNGLE), (-15, JUNGLE), (25, MOSS))])
    # A bunch of bananas on the left tree, a toucan on the right one.
    d.add(line(62, 120, 96, 140, WOOD_DARK, 5))
    diffs.add(102, 172, 40, "one banana fewer hangs in the bunch")
    d.add([g(ic.banana(), transform=tr(96 + dx, 160 + dy, 0.26, rot=rot))
           for i, (dx, dy, rot) in enumerate(((-8, 0, 100), (8, 4, 80), (0, 18, 90))) if not (right and i == 2)])
    d.add(line(360, 150, 412, 140, WOOD_DARK, 5))
    diffs.add(352, 100, 40, "the toucan's beak is shorter")
    d.add(toucan(384, 146, 1.2, beak=pick(right, 1.0, 0.5)))
    # The rope bridge, its posts, planks and hand ropes.
    (x0, y0), (x1, y1), sag = BRIDGE
    diffs.add(x1 + 6, y1 - 62, 36, "the post at the right end of the bridge is taller")
    d.add(rect(x0 - 8, y0 - 56, 12, 60, WOOD, INK, 3), rect(x1, y1 - pick(right, 56, 90), 16, pick(right, 60, 94),
                                                            WOOD, INK, 3))
    planks = [bridge_point((i + 0.5) / 11) for i in range(11)]
    diffs.add(round(planks[3][0]), round(planks[3][1]) + 4, 36, "a plank of the bridge is missing")
    d.add([rect(px - 10, py - 5, 19, 15, WOOD_LIGHT, INK, 2.5) for i, (px, py) in enumerate(planks)
           if not (right and i == 3)])
    # The ropes hang in the same curve as the planks: a quadratic's middle sags half as far as its control.
    d.add(path(f"M{x0},{y0} Q240,{y0 + 2 * sag} {x1},{y1}", "none", "#c9a265", 3))
    d.add(path(f"M{x0 - 2},{y0 - 52} Q240,{y0 + 2 * sag - 52} {x1 + 6},{y1 - 52}", "none", "#c9a265", 3))
    d.add([line(px, py - 4, px, py - 40 - 6 * math.sin(math.pi * (px - x0) / (x1 - x0)), "#c9a265", 2)
           for px, py in planks[::2]])
    # An explorer crossing the bridge; a monkey hanging beneath it.
    diffs.add(258, 182, 35, "the explorer has lost his hat")
    d.add(person(258, planks[6][1] - 2, 0.47, shirt="#d9c48a", trousers="#6b5a3a", hat=None if right else "explorer",
                 hair=WOOD_DARK, hat_col="#efe2b8", pack="#7a4d26", arm=-160))
    diffs.add(223, 356, 50, "the hanging monkey's tail curls the other way")
    px, py = planks[4]
    d.add(line(px - 4, py + 6, px - 6, py + 30, FUR, 6), line(px + 10, py + 6, px + 10, py + 30, FUR, 6))
    d.add(monkey(px + 2, py + 96, 0.8, tail=pick(right, 1, -1)))
    # In the river: a canoe with its paddler, a crocodile and stones.
    diffs.add(316, 460, 44, "the canoe's paddle is turned")
    d.add(g(line(0, -28, 0, 18, WOOD_DARK, 8), ellipse(0, 28, 12, 17, WOOD_LIGHT, INK, 2),
            transform=tr(316, 456, 1, rot=pick(right, 30, -4))))
    d.add(person(272, 470, 0.34, shirt=RED, trousers=NAVY, hat="cap", hat_col=GOLD, arm=-130))
    d.add(path("M190,470 L350,470 Q336,496 270,498 Q206,496 190,470 Z", WOOD, INK, 4),
          line(200, 476, 340, 476, WOOD_LIGHT, 3))
    diffs.add(224, 566, 82, "the crocodile has crept a little to the left")
    d.add(crocodile(pick(right, 228, 214), 572, 0.62))
    diffs.add(130, 460, 38, "the stone in the river is larger")
    d.add(rock(130, 474, pick(right, 0.32, 0.5), STONE))
    d.add(rock(90, 512, 0.5, STONE_DARK))
    # The banks: a monkey with a banana, flowers and a butterfly.
    diffs.add(66, 396, 42, "the monkey on the bank has eaten its banana")
    d.add(monkey(52, 436, 0.74, tail=1, banana=not right))
    diffs.add(430, 420, 36, "the big flower on the bank is dark red, not pink")
    d.add(flower(430, 424, 1.0, col=pick(right, PINK, RED_DARK)))
    d.add(flower(404, 458, 0.9, col=GOLD), flower(20, 330, 0.9, col=CREAM))
    diffs.add(420, 326, 36, "a butterfly has flown away")
    if not right:
        d.add(butterfly(420, 326, 1.0))
    d.add(leaf(20, 640, 1.2, rot=30, col=JUNGLE), leaf(70, 650, 0.9, rot=10, col=LEAF),
          leaf(470, 640, 1.2, rot=-30, col=JUNGLE), leaf(420, 650, 0.9, rot=-8, col=MOSS))


# --- Level 49: a lagoon under a waterfall ------------------------------------------------------------

def bather(x, y, s=1.0, skin=SKIN, hair=WOOD_DARK, bun=False):
    """A bather in the water up to the chest at (x, y), with hair in a bun or not."""
    return g(path("M-26,0 Q-28,-44 0,-48 Q28,-44 26,0 Z", skin, INK, 3),
             circle(0, -70, 20, skin, INK, 3),
             path("M-20,-74 Q-18,-96 0,-96 Q18,-96 20,-74 Q8,-86 -20,-74 Z", hair, INK, 2),
             circle(0, -104, 13, hair, INK, 2) if bun else None,
             circle(-7, -70, 2.5, BLACK), circle(7, -70, 2.5, BLACK), path("M-6,-60 Q0,-55 6,-60", "none", INK, 2),
             path("M-44,0 Q-22,-8 0,0 Q22,-8 44,0", "none", WHITE, 4, opacity="0.8"),
             transform=tr(x, y, s))


def frog(x, y, s=1.0):
    return g(ellipse(0, -10, 18, 12, GREEN, INK, 2.5),
             circle(-9, -22, 6, GREEN, INK, 2), circle(9, -22, 6, GREEN, INK, 2),
             circle(-9, -22, 2.5, BLACK), circle(9, -22, 2.5, BLACK), path("M-8,-6 Q0,-2 8,-6", "none", INK, 2),
             transform=tr(x, y, s))


def lily_pad(x, y, s=1.0, col="#4f9a3e"):
    """A round lily pad on the water, its notch at (x, y) and the pad to the left of it."""
    return path(f"M{x},{y} L{x + 30 * s},{y - 6 * s} A{32 * s},{12 * s} 0 1 1 {x + 30 * s},{y + 6 * s} Z",
                col, INK, 2.5)


def scene_49(d, right, diffs):
    d.add(rect(0, 0, W, 200, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 200)))
    d.add(cloud(380, 60, 0.4))
    d.add(gull(60, 40, 0.9))
    # The cliff and the waterfall falling into the lagoon.
    d.add(path("M0,110 Q80,80 170,96 L190,330 L0,360 Z", "#7d7468", INK, 4),
          path("M480,90 Q400,70 300,96 L286,330 L480,350 Z", "#7d7468", INK, 4))
    d.add(path("M20,170 Q60,150 110,168 M360,150 Q400,136 450,152 M30,260 Q80,240 140,256", "none", STONE_DARK, 4))
    d.add(path("M0,110 Q80,80 170,96 L172,120 Q80,108 0,134 Z", MOSS, INK, 3),
          path("M480,90 Q400,70 300,96 L300,120 Q400,100 480,116 Z", MOSS, INK, 3))
    d.add(path("M170,96 L300,96 L292,340 L186,340 Z", d.lin([(0, "#dff4fb"), (1, "#a7dcec")], 0, 96, 0, 340)))
    streaks = [200, 226, 252, 278]
    diffs.add(250, 290, 46, "a streak down the waterfall stops short")
    d.add([line(x, 110, x, pick(right and x == 252, 330, 246), WHITE, 6, opacity="0.9") for x in streaks])
    # The lagoon.
    d.add(rect(0, 330, W, 310, d.lin([(0, "#6fc3cf"), (1, "#1f7f94")], 0, 330, 0, 640)))
    d.add(ellipse(240, 346, 90, 16, WHITE, opacity="0.85"), ellipse(240, 352, 120, 10, "#eafaff", opacity="0.6"))
    d.add([path(f"M{x},{y} q16,-6 32,0", "none", WHITE, 3, opacity="0.6")
           for x, y in ((60, 420), (330, 400), (100, 520), (380, 560), (220, 610))])
    # A palm on the right shore with its coconuts; a towel and a hat on a flat rock.
    d.add(path("M360,380 Q420,350 480,356 L480,450 Q420,440 360,380 Z", SAND, SAND_DARK, 3))
    d.add(palm(430, 420, 230, 8, 0.95))
    diffs.add(400, 402, 35, "a coconut has fallen onto the sand")
    if right:
        d.add(circle(400, 406, 13, "#5a3716", INK, 3), circle(396, 400, 3, "#3a2410"))
    d.add(rock(90, 420, 1.1, STONE))
    diffs.add(112, 384, 40, "the towel on the rock has one stripe fewer")
    d.add(rect(80, 372, 64, 22, CREAM, INK, 3, rx=3))
    d.add([rect(sx, 372, 13, 22, RED) for sx in (84, 105, 126) if not (right and sx == 105)])
    d.add(rect(80, 372, 64, 22, "none", INK, 3, rx=3))
    diffs.add(28, 392, 35, "the straw hat on the rock is turned")
    d.add(g(ellipse(0, 0, 22, 8, SAND, INK, 2.5), path("M-12,0 Q-12,-16 0,-16 Q12,-16 12,0 Z", SAND, INK, 2.5),
            rect(-12, -6, 24, 5, RED_DARK), transform=tr(28, 394, 1, rot=pick(right, -10, 28))))
    # Two bathers, one of them waving.
    diffs.add(190, 384, 35, "the bather on the left has let down her hair")
    d.add(bather(190, 470, 0.9, skin="#e8b888", hair=BLACK, bun=not right))
    diffs.add(336, 432, 44, "the bather on the right waves with his arm lower")
    dark_skin = "#8f5f3a"
    d.add(g(bather(300, 490, 0.9, skin=dark_skin, hair=BLACK),
            line(320, 454, pick(right, 344, 352), pick(right, 404, 414), dark_skin, 10),
            circle(pick(right, 344, 352), pick(right, 404, 414), 8, dark_skin, INK, 2)))
    # Lily pads with a frog and a flower, a leaping fish, a duck.
    d.add(lily_pad(70, 560, 1.1), lily_pad(140, 600, 0.8))
    diffs.add(74, 536, 36, "the frog on the lily pad is gone")
    if not right:
        d.add(frog(74, 556, 1.15))
    diffs.add(152, 580, 36, "the lily flower is closed into a bud")
    if right:
        d.add(path("M144,596 Q146,572 152,566 Q158,572 160,596 Z", PINK, INK, 2.5))
    else:
        d.add(flower(152, 590, 0.8, col=PINK, heart=GOLD_LIGHT))
    diffs.add(392, 520, 42, "the leaping fish is higher out of the water")
    d.add(path("M372,540 q20,-8 40,0", "none", WHITE, 3))
    d.add(side_fish(392, pick(right, 519, 512), 0.8, col=GOLD, flip=True, stripe=False))
    diffs.add(270, 586, 44, "the duck's head is turned back")
    d.add(g(ellipse(0, 0, 30, 16, CREAM, INK, 3), path("M20,-8 Q40,-12 34,6 Z", WHITE, INK, 2),
            g(circle(0, 0, 12, CREAM, INK, 3), path("M-10,-2 L-24,2 L-10,6 Z", ORANGE, INK, 2),
              circle(-3, -3, 2, BLACK),
              transform=tr(-22, -16, pick(right, 1.3, -1.3), sy=1.3)),
            transform=tr(282, 600)))
    # A parrot on the cliff edge, and the cliff face where a fern may grow.
    diffs.add(332, 148, 38, "the parrot on the cliff has lost its long tail")
    d.add(g(ic.parrot(perch=False), transform=tr(334, 110, 0.24)))
    if not right:
        d.add(path("M330,126 L322,172 L339,170 Z", "#1f4a8a", INK, 2))
    diffs.add(116, 288, 46, "a fern grows out of the cliff face")
    if right:
        d.add(leaf(130, 316, 0.36, rot=-40, col=LEAF), leaf(130, 316, 0.32, rot=10, col=JUNGLE))


# --- Level 51: a fishing village on stilts -------------------------------------------------------------

THATCH = "#c9a24a"
THATCH_DARK = "#9a7a30"


def stilt_hut(x, y, w=150, stilts=4, shutter=False):
    """A hut on stilts whose floor is at (x, y) (its left end), standing in the water below: a thatched
    roof, a door and a window, open or shuttered."""
    water = 520
    return g([rect(x + 8 + i * (w - 26) / (stilts - 1), y, 10, water - y, WOOD_DARK, INK, 3) for i in range(stilts)],
             rect(x - 10, y - 10, w + 20, 14, WOOD, INK, 3),
             rect(x, y - 110, w, 100, WOOD_LIGHT, INK, 4),
             [line(x + 6, yy, x + w - 6, yy, WOOD, 2) for yy in range(int(y) - 96, int(y) - 14, 16)],
             rect(x + 18, y - 84, 34, 74, WOOD_DARK, INK, 3),
             rect(x + w - 58, y - 84, 36, 30, "#2a2018" if not shutter else WOOD, INK, 3),
             line(x + w - 40, y - 84, x + w - 40, y - 54, INK, 2) if shutter else None,
             path(f"M{x - 24},{y - 104} L{x + w / 2},{y - 170} L{x + w + 24},{y - 104} Z", THATCH, INK, 4),
             [line(x + w / 2, y - 166, x - 14 + i * (w + 28) / 6, y - 108, THATCH_DARK, 2) for i in range(7)])


def pelican(x, y, s=1.0, pouch=1.0):
    """A pelican standing on (x, y), facing left, its pouch `pouch` deep."""
    return g(ellipse(0, -40, 22, 28, WHITE, INK, 3), path("M6,-50 Q26,-40 20,-14 Q10,-30 6,-50 Z", GREY, INK, 2),
             line(-4, -12, -6, 0, ORANGE, 3), line(6, -12, 8, 0, ORANGE, 3),
             path("M-6,-64 Q-10,-84 -4,-92", "none", WHITE, 9), circle(-4, -96, 11, WHITE, INK, 3),
             path(f"M-12,-98 L-52,-92 Q-40,{-88 + 14 * pouch} -12,-88 Z", GOLD, INK, 2.5),
             circle(-6, -98, 2.5, BLACK), transform=tr(x, y, s))


def drying_fish(x, y, s=1.0):
    """A fish hanging head down from a rack at (x, y)."""
    return g(line(0, 0, 0, 8, INK, 2), path("M0,8 Q10,24 4,44 L10,54 L-10,54 L-4,44 Q-10,24 0,8 Z", GREY, INK, 2.5),
             circle(-2, 16, 2, BLACK), transform=tr(x, y, s))


def scene_51(d, right, diffs):
    d.add(rect(0, 0, W, 330, d.lin([(0, "#f6c58a"), (1, "#fdeccb")], 0, 0, 0, 330)))
    d.add(circle(96, 120, 40, "#ffe6a0", "#f2c26a", 4))
    d.add(path("M0,300 Q60,270 120,290 Q200,262 260,292 L260,330 L0,330 Z", "#8ab07a"))
    d.add(rect(0, 320, W, 320, d.lin([(0, "#5fb0c2"), (1, "#1d6a82")], 0, 320, 0, 640)))
    d.add(sea(d, 0, W, 322, 640, bands=3, amp=4, length=40))
    d.add(gull(150, 80, 0.9), gull(220, 56, 0.7), gull(188, 64, 0.8))
    # Two huts on stilts joined by a walkway.
    diffs.add(410, 231, 36, "the window of the right hut is shuttered")
    d.add(stilt_hut(20, 360, 150, 4))
    d.add(stilt_hut(300, 300, 150, 4, shutter=right))
    d.add(rect(170, 352, 134, 10, WOOD, INK, 3), [rect(x, 362, 6, 158, WOOD_DARK, INK, 2) for x in (200, 270)])
    diffs.add(108, 222, 36, "a patch of the left roof is newer, paler thatch")
    if right:
        d.add(path("M96,212 L122,212 L128,234 L88,234 Z", "#e8d08a", INK, 2))
    diffs.add(424, 56, 35, "the smoke above the right hut is one puff shorter")
    d.add([circle(400 + i * 8, 124 - i * 24, 8 + i * 2, "#8a847c", opacity="0.9") for i in range(3 if right else 4)])
    # A washing line between the huts.
    diffs.add(244, 300, 40, "a shirt is gone from the washing line")
    d.add(path("M170,262 Q240,292 320,258", "none", INK, 2))
    d.add(rect(196, 270, 20, 26, BLUE, INK, 2), rect(272, 276, 22, 24, RED, INK, 2))
    if not right:
        d.add(path("M232,280 L256,280 L262,294 L254,294 L254,312 L234,312 L234,294 L226,294 Z", CREAM, INK, 2))
    # A ladder down to a boat; a rack of fish drying.
    diffs.add(70, 452, 38, "a rung of the ladder is missing")
    d.add(line(50, 370, 50, 500, WOOD_DARK, 5), line(92, 370, 92, 500, WOOD_DARK, 5))
    d.add([line(50, yy, 92, yy, "#d7b47a", 7) for yy in range(386, 500, 22) if not (right and yy == 452)])
    d.add(rect(300, 340, 100, 6, WOOD_DARK, INK, 2))
    diffs.add(344, 370, 36, "a fish is gone from the drying rack")
    d.add([drying_fish(fx, 346, 1.05) for fx in (312, 328, 344, 360, 376) if not (right and fx == 344)])
    # The pelican on a post; the fisherman in his boat with a net.
    d.add(rect(452, 430, 14, 100, WOOD_DARK, INK, 3))
    diffs.add(440, 342, 38, "the pelican's pouch is fuller")
    d.add(pelican(458, 432, 1.0, pouch=pick(right, 0.7, 1.9)))
    d.add(path("M150,560 L330,560 Q318,598 240,600 Q162,598 150,560 Z", "#2f6fb0", INK, 4),
          line(158, 568, 322, 568, WHITE, 3))
    diffs.add(196, 466, 40, "the fisherman has taken off his sun hat")
    d.add(person(196, 566, 0.5, shirt=RED, trousers=WOOD_DARK, skin="#c48852", beard=GREY,
                 hat=None if right else "explorer", hat_col=CREAM, arm=-110))
    diffs.add(292, 524, 42, "the net over the boat's side has one float fewer")
    d.add(path("M262,500 L316,500 L306,566 L270,566 Z", "none", GREY_DARK, 2),
          [line(262 + i * 9, 500, 270 + i * 6, 566, GREY_DARK, 1.5) for i in range(7)],
          [line(264 - i, 510 + i * 12, 314 - i * 2, 510 + i * 12, GREY_DARK, 1.5) for i in range(5)])
    d.add([circle(fx, 498, 12, ORANGE, INK, 2) for fx in (266, 290, 314) if not (right and fx == 290)])
    diffs.add(394, 596, 36, "the oar's blade is broader")
    d.add(g(line(-56, 0, 40, 0, WOOD_LIGHT, 5), ellipse(48, 0, 18, pick(right, 5, 13), WOOD_LIGHT, INK, 2),
            transform=tr(350, 580, 1, rot=20)))
    # A child fishing from the walkway, the cat on the left hut's porch.
    diffs.add(276, 446, 36, "the child's fishing line is longer")
    d.add(person(236, 352, 0.28, shirt=RED_DARK, trousers=NAVY, skin="#c48852", hair=BLACK, arm=-150))
    end = pick(right, 420, 470)
    d.add(line(250, 318, 276, 300, WOOD_DARK, 3), line(276, 300, 276, end, INK, 4), circle(276, end, 7, RED, INK, 2))
    diffs.add(142, 296, 36, "the cat on the porch has closed its eyes")
    d.add(g(ellipse(0, -14, 16, 14, GREY_DARK, INK, 2.5), circle(0, -34, 11, GREY_DARK, INK, 2.5),
            path("M-9,-40 L-8,-52 L-2,-44 Z M9,-40 L8,-52 L2,-44 Z", GREY_DARK, INK, 2),
            [circle(-5, -35, 4.5, GOLD_LIGHT), circle(5, -35, 4.5, GOLD_LIGHT)] if not right else
            path("M-9,-35 L-2,-35 M2,-35 L9,-35", "none", INK, 2),
            transform=tr(142, 350, 1.5)))


# --- Level 53: a shipwreck on the sea floor ---------------------------------------------------------------

def seaweed(x, y, h, s=1.0, col="#3f8a48"):
    return path(f"M{x},{y} Q{x - 14 * s},{y - h * 0.3} {x},{y - h * 0.5} Q{x + 14 * s},{y - h * 0.7} {x},{y - h} "
                f"Q{x + 18 * s},{y - h * 0.7} {x + 8 * s},{y - h * 0.5} Q{x - 4 * s},{y - h * 0.3} {x + 8 * s},{y} Z",
                col, INK, 2.5)


def diver(x, y, s=1.0, window=True):
    """A diver in a brass helmet standing on (x, y), his air hose running up out of the picture."""
    return g(path("M-6,-210 Q-30,-300 -10,-400", "none", "#3a3a44", 6),
             path("M-24,0 L-22,-80 L22,-80 L24,0 L8,0 L0,-50 L-8,0 Z", "#8a8070", INK, 3),
             rect(-28, -10, 22, 12, "#3a3a44", INK, 2, rx=3), rect(6, -10, 22, 12, "#3a3a44", INK, 2, rx=3),
             path("M-28,-78 L-30,-150 Q0,-162 30,-150 L28,-78 Z", "#a89a80", INK, 3),
             rect(-30, -96, 60, 10, "#3a3a44", INK, 2),
             line(-28, -146, -44, -96, "#a89a80", 11), line(28, -146, 50, -110, "#a89a80", 11),
             circle(-44, -92, 7, "#6a5a40", INK, 2), circle(52, -106, 7, "#6a5a40", INK, 2),
             circle(0, -186, 34, GOLD_DARK, INK, 3), rect(-36, -160, 72, 12, GOLD, INK, 2, rx=4),
             circle(0, -186, 15, "#bfe6ef" if window else "#3d5a66", INK, 3),
             [circle(px, py, 3, GOLD_LIGHT, INK, 1) for px, py in ((-20, -206), (20, -206), (-20, -166), (20, -166))],
             transform=tr(x, y, s))


def scene_53(d, right, diffs):
    d.add(rect(0, 0, W, H, d.lin([(0, "#2f8fa8"), (0.6, "#17607a"), (1, "#0f4258")], 0, 0, 0, H)))
    d.add([path(f"M{x},0 L{x + 40},0 L{x + 140},520 L{x + 60},520 Z", "#bff0f8", opacity="0.12")
           for x in (40, 200, 330)])
    # The sandy floor and the broken hull lying on it, its mast fallen across.
    d.add(path("M0,500 Q120,470 240,490 Q360,506 480,480 L480,640 L0,640 Z", "#c9b27a", "#a8905a", 3))
    d.add(path("M20,500 L30,380 L80,360 L110,390 L150,350 L190,380 L240,360 L290,390 L300,500 Z", "#6a5a48", INK, 4))
    d.add([path(f"M30,{yy} Q160,{yy - 16} 300,{yy}", "none", "#4a3e32", 3) for yy in (420, 450, 480)])
    diffs.add(96, 430, 36, "a porthole of the wreck is gone")
    d.add([g(circle(px, 430, 12, "#2a2420", GOLD_DARK, 4)) for px in (96, 170, 244) if not (right and px == 96)])
    d.add(g(rect(0, -9, 230, 18, WOOD, INK, 3), path("M230,-9 l10,6 l-6,4 l8,8 l-12,0 Z", WOOD, INK, 2),
            transform=tr(200, 390, 1, rot=-32)))
    # The diver, his bubbles, and the chest beside him.
    diffs.add(406, 398, 40, "the diver's helmet window is dark")
    d.add(diver(406, 580, 0.9, window=not right))
    diffs.add(366, 318, 44, "one bubble fewer rises from the diver's helmet")
    d.add(bubbles(376, 376, 3 if right else 4, 1.0))
    diffs.add(294, 526, 46, "the chest's lid is open wider")
    d.add(g(rect(-34, -34, 68, 34, WOOD, INK, 3), rect(-38, -24, 76, 6, GOLD_DARK, INK, 2),
            [circle(cx, -36, 6, GOLD_LIGHT, GOLD_DARK, 2) for cx in (-16, 0, 16)],
            g(path("M0,0 L68,0 L68,-12 Q34,-28 0,-12 Z", WOOD_DARK, INK, 3),
              transform=tr(-34, -34, 1, rot=pick(right, -24, -36))),
            transform=tr(296, 584)))
    # Fish: a shoal over the wreck and one by the diver.
    diffs.add(140, 140, 40, "a fish in the shoal swims the other way")
    d.add([side_fish(fx, fy, 0.62, col=GOLD, flip=(right and i == 2)) for i, (fx, fy) in
           enumerate(((80, 120), (112, 156), (146, 136), (182, 112), (200, 160)))])
    diffs.add(260, 212, 38, "the striped fish has lost its stripe")
    d.add(side_fish(262, 212, 0.9, col=ORANGE, stripe=not right))
    # An octopus on the wreck, seaweed, a starfish, a crab, an anchor and coral.
    diffs.add(120, 316, 36, "the octopus has raised one arm")
    d.add(g(ic.octopus(), transform=tr(150, 324, 0.34)))
    if right:
        arm = "M139,328 Q112,330 110,306 Q110,292 122,296"
        d.add(path(arm, "none", INK, 7), path(arm, "none", PURPLE, 4))
    diffs.add(452, 452, 36, "the tall seaweed has lost its top frond")
    d.add(seaweed(30, 600, 120), seaweed(56, 600, 90, col="#2f7a34"), seaweed(460, 600, 150))
    if not right:
        d.add(ellipse(470, 446, 9, 20, "#3f8a48", INK, 2.5, transform="rotate(30 470 446)"))
    diffs.add(200, 470, 38, "the starfish on the wreck has moved a little to the right")
    d.add(g(ic.starfish(), transform=tr(pick(right, 194, 206), 474, 0.2, rot=14)))
    diffs.add(140, 548, 36, "the crab has lost a claw")
    d.add(g(ic.crab(claws=(True, not right)), transform=tr(124, 564, 0.38)))
    diffs.add(420, 190, 46, "the jellyfish is squatter, its tentacles shorter")
    d.add(g(ic.jellyfish(), transform=tr(420, 180, 0.32, sy=pick(right, 0.32, 0.26))))
    d.add(g(ic.anchor(), transform=tr(250, 620, 0.3, rot=60)))
    diffs.add(360, 596, 36, "the coral has one branch fewer")
    d.add(path("M352,630 L352,590 M352,610 L338,590 M338,590 L334,578", "none", "#b0402a", 7))
    if not right:
        d.add(path("M352,606 L370,586 L374,574", "none", "#b0402a", 7))


# --- Level 56: explorers on a volcano island --------------------------------------------------------------

def tiki(x, y, s=1.0, mouth_open=False):
    """A carved stone head standing on (x, y), its mouth a slit or open wide."""
    return g(path("M-30,0 L-34,-90 Q-32,-124 0,-126 Q32,-124 34,-90 L30,0 Z", STONE, INK, 4),
             rect(-26, -100, 52, 10, STONE_DARK, INK, 2),
             rect(-22, -84, 16, 12, BLACK), rect(6, -84, 16, 12, BLACK),
             path("M-6,-70 L-10,-44 L10,-44 L6,-70 Z", STONE_DARK, INK, 2),
             rect(-16, -36, 32, 16 if mouth_open else 4, BLACK, rx=2),
             transform=tr(x, y, s))


def tent(x, y, s=1.0, flap=True):
    """A canvas tent standing on (x, y), its door flap tied back or hanging closed."""
    return g(path("M-80,0 L0,-90 L80,0 Z", "#e8dcb8", INK, 4), line(0, -90, 0, -110, WOOD_DARK, 4),
             path("M-24,0 L0,-66 L24,0 Z", "#3a2a1a"),
             path("M0,-66 L24,0 L8,0 Q6,-30 0,-66 Z", "#d8c89c", INK, 2) if flap else
             path("M0,-66 L-24,0 L24,0 Z", "#d8c89c", INK, 2),
             transform=tr(x, y, s))


def scene_56(d, right, diffs):
    d.add(rect(0, 0, W, 300, d.lin([(0, "#f0b48a"), (1, "#fde7c6")], 0, 0, 0, 300)))
    # The volcano, its smoke and a lava stream down its side.
    d.add(path("M40,300 L190,90 L250,90 L420,300 Z", "#6a5a52", INK, 4),
          path("M190,90 Q220,104 250,90 L242,104 Q220,112 198,104 Z", "#3a302c", INK, 3))
    diffs.add(236, 36, 40, "the smoke cloud over the crater is smaller")
    d.add([circle(cx, cy, r, "#9a928c") for cx, cy, r in ((210, 70, 22), (236, 56, 26), (206, 40, 24))])
    d.add(circle(240, pick(right, 26, 30), pick(right, 22, 17), "#8a827c"))
    diffs.add(244, 194, 48, "the lava stream reaches further down")
    lava = f"M234,102 Q246,130 240,150 Q232,{pick(right, 176, 206)} 250,{pick(right, 196, 236)}"
    d.add(path(lava, "none", ORANGE, 9), path(lava, "none", GOLD_LIGHT, 3))
    diffs.add(388, 58, 38, "a gull over the volcano has flown on a little")
    d.add(gull(pick(right, 385, 392), 60, 1.0), gull(80, 90, 0.8))
    # The jungle below it and the beach in front.
    d.add(path("M0,300 Q40,240 100,262 Q160,228 220,258 Q290,226 340,260 Q410,230 480,256 L480,360 L0,360 Z",
               JUNGLE, INK, 3))
    d.add(rect(0, 350, W, 290, SAND), path("M0,350 Q240,336 480,350", "none", SAND_DARK, 4))
    d.add(rect(0, 590, W, 50, SEA), sea(d, 0, W, 592, 640, bands=2, amp=4, length=40))
    d.add(palm(30, 400, 200, 10, 0.9), palm(460, 400, 180, -10, 0.85, flip=True))
    # The tent and the flag the explorers planted.
    diffs.add(130, 404, 36, "the tent's flap hangs closed")
    d.add(tent(130, 430, 0.85, flap=not right))
    d.add(line(206, 440, 206, 350, WOOD_DARK, 4))
    diffs.add(230, 366, 36, "the flag has lost its stripe")
    d.add(path("M208,350 Q230,344 252,352 L252,382 Q230,376 208,382 Z", RED, INK, 3))
    if not right:
        d.add(path("M208,360 Q230,354 252,362 L252,372 Q230,366 208,372 Z", WHITE))
    # The tiki by the jungle's edge.
    diffs.add(400, 430, 35, "the stone head's mouth is open")
    d.add(tiki(400, 460, 0.8, mouth_open=right))
    # Two explorers: one reads the map, the other looks through a spyglass at the volcano.
    diffs.add(288, 424, 36, "the second explorer's spyglass is shorter")
    d.add(person(262, 520, 0.5, shirt="#d9c48a", trousers="#6b5a3a", hat="explorer", hat_col="#efe2b8",
                 hand=(22, -172), arm_item=g(rect(-4, -9, pick(right, 76, 40), 18, WOOD_DARK, INK, 2, rx=2),
                                             transform=tr(0, 0, 1, rot=-24))))
    d.add(person(160, 520, 0.5, shirt=WHITE, trousers=GREY_DARK, hat="explorer", hat_col="#8a7a5a",
                 hair=WOOD_DARK, arm=-80, pack="#5a6a3a"))
    diffs.add(190, 490, 36, "the map is held the other way up")
    d.add(g(rect(-20, -15, 40, 30, PARCH, INK, 2), circle(-8, -2, 8, "#5e9e62"), line(6, -6, 14, 6, RED_DARK, 3),
            line(14, -6, 6, 6, RED_DARK, 3), transform=tr(190, 484, 1, rot=pick(right, 0, 180))))
    # Footprints leading up from the boat, the rowboat and a crab on the beach.
    diffs.add(330, 560, 40, "one footprint fewer in the sand")
    d.add([ellipse(fx, fy, 7, 12, SAND_DARK, transform=f"rotate(-30 {fx} {fy})")
           for i, (fx, fy) in enumerate(((300, 540), (318, 556), (334, 568), (352, 578))) if not (right and i == 2)])
    diffs.add(414, 566, 44, "the rowboat's oar is gone")
    d.add(g(ic.rowboat(), transform=tr(420, 584, 0.42)))
    if not right:
        d.add(line(384, 548, 440, 580, WOOD_LIGHT, 6))
    diffs.add(60, 540, 36, "the crab on the beach has turned round")
    d.add(g(ic.crab(), transform=tr(60, 544, 0.22, rot=pick(right, 0, 90))))
    diffs.add(96, 210, 40, "the parrot in the palm has flown further up")
    d.add(g(ic.parrot(perch=False), transform=tr(96, pick(right, 226, 204), 0.22)))


# --- Level 58: the castaways' camp by the fire at night ------------------------------------------------

NIGHT_SAND = "#8a7a5e"


def castaway(x, y, s=1.0, beard=GREY, skin=SKIN, shirt="#a8743f", patch=True, arm_to=None):
    """A castaway sitting on (x, y), in torn clothes, holding his arm out to `arm_to` (in his own
    coordinates) or resting it on his knee."""
    hand = arm_to or (30, -44)
    return g(path("M-30,0 L-20,-40 L40,-40 L44,0 Z", "#5a6470", INK, 3),
             path("M-22,-40 L-24,-110 Q0,-120 24,-110 L22,-40 Z", shirt, INK, 3),
             rect(2, -66, 18, 18, "#c9a265", INK, 2) if patch else None,
             line(18, -104, hand[0], hand[1], shirt, 9), circle(hand[0], hand[1], 6, skin, INK, 2),
             circle(0, -134, 20, skin, INK, 3),
             path("M-18,-130 Q-16,-100 0,-96 Q16,-100 18,-130 Q0,-118 -18,-130 Z", beard, INK, 2),
             path("M-20,-140 Q-20,-160 0,-158 Q20,-160 20,-140 Q6,-150 -20,-140 Z", beard, INK, 2),
             circle(-7, -138, 2.5, BLACK), circle(7, -138, 2.5, BLACK),
             transform=tr(x, y, s))


def shelter(x, y, tally=5):
    """A lean-to of poles and palm leaves standing on (x, y), with `tally` days cut in its post."""
    return g(line(x, y, x, y - 150, WOOD_DARK, 12), line(x + 150, y, x + 10, y - 150, WOOD_DARK, 6),
             path(f"M{x + 4},{y - 150} L{x + 150},{y - 4} L{x + 110},{y} L{x - 20},{y - 120} Z", "#3f6a2e", INK, 3),
             [path(f"M{x + 10 + i * 26},{y - 136 + i * 26} l30,-8", "none", "#2a4a20", 3) for i in range(5)],
             [line(x - 10, y - 104 + i * 10, x + 10, y - 104 + i * 10, CREAM, 4) for i in range(tally)])


def scene_58(d, right, diffs):
    d.add(rect(0, 0, W, 330, d.lin([(0, "#0b1e36"), (1, "#1f3f66")], 0, 0, 0, 330)))
    d.add(stars_field(W, 330, 26, 58, 240))
    diffs.add(70, 80, 36, "the bright star is gone")
    if not right:
        d.add(path("M70,58 L76,75 L92,80 L76,85 L70,102 L64,85 L48,80 L64,75 Z", "#fff6c8"))
    diffs.add(372, 90, 40, "the moon is a thinner crescent")
    d.add(path(f"M372,56 A34,34 0 0,0 372,124 A{pick(right, 18, 26)},34 0 0,1 372,56 Z", "#fdf3c8"))
    d.add(rect(0, 300, W, 70, NAVY), sea(d, 0, W, 302, 370, night=True, bands=2, amp=3, length=40))
    diffs.add(260, 300, 36, "the far ship's lantern is out")
    d.add(path("M236,308 L290,308 L284,318 L242,318 Z", "#0b1626"), line(262, 308, 262, 276, "#0b1626", 3),
          path("M264,278 L264,304 L284,304 Z", "#0b1626"))
    if not right:
        d.add(circle(252, 298, 12, "#ffe9a0", opacity="0.6"), circle(252, 298, 6, GOLD_LIGHT))
    d.add(path("M0,360 Q240,340 480,362 L480,640 L0,640 Z", NIGHT_SAND))
    d.add(circle(230, 520, 200, d.rad([(0, "#e8a860", 0.55), (1, "#e8a860", 0)], 230, 520, 200)))
    # The shelter with its tally of days, a palm with an owl.
    diffs.add(40, 446, 35, "two days fewer are cut in the shelter's post")
    d.add(shelter(40, 520, tally=pick(right, 6, 4)))
    d.add(palm(440, 420, 200, -8, 0.85, flip=True, coconuts=False))
    diffs.add(430, 300, 36, "the owl in the palm has shut its eyes")
    d.add(g(ellipse(0, 0, 16, 20, "#7a6a50", INK, 2.5), path("M-12,-14 L-10,-26 L-2,-16 Z M12,-14 L10,-26 L2,-16 Z",
                                                             "#7a6a50", INK, 2),
            [circle(-6, -6, 6, GOLD_LIGHT, INK, 1.5), circle(6, -6, 6, GOLD_LIGHT, INK, 1.5),
             circle(-6, -6, 2, BLACK), circle(6, -6, 2, BLACK)] if not right else
            path("M-10,-6 Q-6,-2 -2,-6 M2,-6 Q6,-2 10,-6", "none", INK, 2),
            poly([(-2, 0), (2, 0), (0, 5)], GOLD),
            transform=tr(430, 306, 1.3)))
    # The fire with a fish roasting on a stick.
    diffs.add(230, 506, 40, "the fire's flames are lower")
    d.add(fire(230, 540, 1.0, tall=pick(right, 1.0, 0.78)))
    diffs.add(272, 432, 36, "the roasting fish is turned on its stick")
    d.add(line(320, 560, 262, 420, WOOD_DARK, 4))
    d.add(g(path("M0,0 Q12,-6 22,0 Q12,6 0,0 Z M22,0 L30,-6 L30,6 Z", GREY, INK, 2),
            transform=tr(268, 434, 1.2, rot=pick(right, -68, -20))))
    # Two castaways either side of it.
    diffs.add(130, 474, 40, "the castaway on the left has a shorter beard")
    d.add(castaway(130, 560, 0.8, beard="#c8c0b4", skin="#e8b888"))
    if not right:
        d.add(path("M116,470 L144,470 L138,498 L130,510 L122,498 Z", "#c8c0b4", INK, 2))
    diffs.add(360, 480, 42, "the castaway on the right holds his cup lower")
    d.add(castaway(370, 570, 0.8, beard=WOOD_DARK, skin="#c48852", shirt="#6a8aa0", patch=False,
                   arm_to=pick(right, (-34, -120), (-36, -96))))
    d.add(g(path("M-8,-8 L8,-8 L6,6 L-6,6 Z", WOOD, INK, 2),
            transform=tr(370 - 0.8 * pick(right, 34, 36), 570 + 0.8 * pick(right, -126, -102))))
    # Things on the sand: a pot, a bottle, a crab, coconut shells and driftwood.
    diffs.add(310, 590, 36, "the pot has lost its handle")
    d.add(path("M290,584 L330,584 L326,608 L294,608 Z", "#2a2a30", INK, 3))
    if not right:
        d.add(path("M294,584 Q310,560 326,584", "none", STEEL, 6))
    diffs.add(440, 598, 36, "the crab by the water has lost a claw")
    d.add(g(ic.crab(claws=(True, not right)), transform=tr(436, 604, 0.34)))
    diffs.add(40, 600, 36, "the message bottle has lost its cork")
    d.add(g(path("M-6,-30 L6,-30 L6,-16 Q18,-10 18,4 L18,24 L-18,24 L-18,4 Q-18,-10 -6,-16 Z", "#6fae8a", INK, 2.5),
            rect(-9, -42, 18, 13, WOOD_DARK, INK, 2, rx=2) if not right else None,
            rect(-10, -6, 20, 14, PARCH, INK, 1.5),
            transform=tr(60, 612, 1, rot=-70)))
    d.add([path(f"M{cx - 12},604 Q{cx},624 {cx + 12},604 Z", "#5a3716", INK, 2) for cx in (170, 198)])
    d.add(line(240, 630, 300, 620, "#6a5a44", 8))


SCENES = {"jungle river": (scene_47, 12, "a jungle river under a rope bridge with an explorer, monkeys, a toucan, "
                                          "a canoe and a crocodile"),
          "waterfall lagoon": (scene_49, 12, "a lagoon under a waterfall with bathers, a frog on a lily pad, a duck "
                                             "and a leaping fish"),
          "stilt village": (scene_51, 12, "a fishing village on stilts with a fisherman in his boat, a pelican, "
                                          "washing and fish drying"),
          "sunken wreck": (scene_53, 12, "a shipwreck on the sea floor with a diver, a chest, an octopus, fish "
                                         "and a jellyfish"),
          "volcano island": (scene_56, 12, "explorers on a volcano island with a tent, a flag, a stone head and a "
                                           "rowboat"),
          "castaways' camp": (scene_58, 12, "castaways by their fire at night with a shelter, an owl, a roasting "
                                            "fish and a message bottle")}
