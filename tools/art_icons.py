"""Object drawings centred on (0, 0) and about 150 px across: memory cards, UI icons, puzzle props."""

import math

from art_lib import *  # noqa: F401,F403
from art_parts import ship, skull_mark

O = INK  # outline colour
W = 5    # outline width at card scale


def shine(x, y, rx, ry, rot=-30, op=0.45):
    return ellipse(0, 0, rx, ry, WHITE, opacity=num(op), transform=tr(x, y, rot=rot))


# --- Level 9: pirate things -------------------------------------------------------------------

def anchor(col="#34495e"):
    return g(
        circle(0, -58, 14, "none", col, 10),
        rect(-9, -46, 18, 104, col, O, 4, rx=6),
        rect(-44, -38, 88, 16, col, O, 4, rx=8),
        path("M-62,12 Q-58,70 0,72 Q58,70 62,12", "none", O, 22),
        path("M-62,12 Q-58,70 0,72 Q58,70 62,12", "none", col, 13),
        poly([(-62, -4), (-80, 24), (-46, 22)], col, O, 4),
        poly([(62, -4), (80, 24), (46, 22)], col, O, 4),
        line(-34, -34, 34, -34, "#6d8aa5", 3),
    )


def parrot(body=RED, wing=BLUE, belly=GOLD, perch=True, head=None):
    head = head or body
    return g(
        path("M-8,40 L-30,86 L-12,84 L2,50 Z", wing, O, 4),
        path("M4,40 L4,90 L18,86 L16,44 Z", RED_DARK if body == RED else body, O, 4),
        rect(-70, 46, 140, 14, WOOD, O, 4, rx=7) if perch else None,
        ellipse(0, 6, 36, 48, body, O, W),
        path("M-30,-6 Q-48,30 -18,52 Q0,20 -4,-8 Z", wing, O, 4),
        path("M-34,14 Q-40,34 -22,46", "none", belly, 6),
        circle(4, -40, 30, head, O, W),
        ellipse(14, -44, 12, 13, WHITE, O, 3),
        circle(17, -44, 5.5, BLACK),
        path("M28,-40 Q56,-38 48,-8 Q40,-20 26,-22 Z", GOLD, O, 4),
        path("M26,-22 Q38,-18 40,-12", "none", O, 3),
        path("M-6,-68 Q-2,-86 10,-90 Q6,-76 6,-68", head, O, 4),
        [path(f"M{x},58 l-6,10 M{x},58 l6,10", "none", "#e0a23a", 4) for x in (-14, 14)],
    )


def skull(col=CREAM):
    return g(
        line(-60, -30, 60, 64, O, 22), line(60, -30, -60, 64, O, 22),
        line(-60, -30, 60, 64, col, 13), line(60, -30, -60, 64, col, 13),
        [circle(x, y, 11, col, O, 4) for x, y in ((-64, -36), (-56, -44), (64, -36), (56, -44),
                                                   (-64, 68), (-56, 74), (64, 68), (56, 74))],
        path("M-44,-10 C-50,-76 50,-76 44,-10 C44,8 30,14 26,24 L26,40 L-26,40 L-26,24 C-30,14 -44,8 -44,-10 Z",
             col, O, W),
        ellipse(-18, -12, 13, 15, BLACK), ellipse(18, -12, 13, 15, BLACK),
        poly([(0, 4), (-7, 16), (7, 16)], BLACK),
        [line(x, 28, x, 40, O, 3) for x in (-12, 0, 12)],
        shine(-20, -44, 12, 6, op=0.6),
    )


def compass(ring=GOLD):
    return g(
        circle(0, 0, 72, ring, O, W),
        circle(0, 0, 58, CREAM, GOLD_DARK, 4),
        [line(math.cos(math.radians(a)) * 46, math.sin(math.radians(a)) * 46, math.cos(math.radians(a)) * 54,
              math.sin(math.radians(a)) * 54, O, 3) for a in range(0, 360, 30)],
        poly([(0, -50), (9, -9), (0, 0), (-9, -9)], RED, O, 3),
        poly([(0, 50), (9, 9), (0, 0), (-9, 9)], "#dfe6ea", O, 3),
        poly([(50, 0), (9, 9), (0, 0), (9, -9)], NAVY, O, 3),
        poly([(-50, 0), (-9, 9), (0, 0), (-9, -9)], NAVY, O, 3),
        circle(0, 0, 7, GOLD, O, 3),
        circle(0, -80, 10, "none", ring, 6),
        shine(-34, -40, 14, 6),
    )


def chest(wood=WOOD, band=GOLD, coins=True):
    return g(
        [circle(x, -34 + abs(x) * 0.12, 13, GOLD, GOLD_DARK, 3) for x in (-40, -14, 12, 38)] if coins else None,
        rect(-72, -10, 144, 74, wood, O, W, rx=6),
        path("M-72,-8 L-72,-26 Q0,-80 72,-26 L72,-8 Z", WOOD_LIGHT, O, W),
        rect(-56, -10, 16, 74, band, O, 4), rect(40, -10, 16, 74, band, O, 4),
        path("M-56,-8 L-56,-36 Q-48,-46 -40,-50 L-40,-8 Z", band, O, 4),
        path("M56,-8 L56,-36 Q48,-46 40,-50 L40,-8 Z", band, O, 4),
        rect(-16, -6, 32, 36, band, O, 4, rx=4),
        circle(0, 8, 5, O), rect(-2, 8, 4, 12, O),
        line(-72, 30, 72, 30, WOOD_DARK, 3),
    )


def scroll_map():
    return g(
        path("M-70,-56 L70,-56 L70,56 L-70,56 Z", PARCH, O, W),
        path("M-70,-56 Q-88,-56 -88,-40 Q-88,-24 -70,-24", PARCH_DARK, O, 4),
        path("M70,56 Q88,56 88,40 Q88,24 70,24", PARCH_DARK, O, 4),
        path("M-42,-34 Q-60,-10 -40,10 Q-18,26 -32,44 L10,44 Q30,20 14,-4 Q0,-30 -42,-34 Z", "#b9d99a", GREEN_DARK, 3),
        path("M-34,30 Q0,12 10,-12 Q24,-40 46,-30", "none", RED, 5, stroke_dasharray="9 8"),
        line(36, -42, 56, -22, RED, 8), line(56, -42, 36, -22, RED, 8),
        path("M50,28 l8,-14 l8,14 z", NAVY),
    )


def cannon():
    return g(
        [circle(x, 58, 12, BLACK, O, 3) for x in (-62, -40, -51)],
        circle(-51, 40, 12, BLACK, O, 3),
        path("M-56,-6 L60,-44 Q78,-48 80,-30 L80,-22 Q78,-6 62,-6 L-50,24 Z", "#3d4a52", O, W),
        rect(66, -52, 18, 50, "#2c353b", O, 4, rx=6),
        circle(-56, 10, 20, "#3d4a52", O, W),
        path("M-30,20 L40,20 L52,52 L-42,52 Z", WOOD, O, W),
        circle(-20, 56, 18, WOOD_DARK, O, W), circle(32, 56, 18, WOOD_DARK, O, W),
        circle(-20, 56, 5, GOLD), circle(32, 56, 5, GOLD),
        line(-30, -2, 50, -28, "#7d8b94", 4),
    )


def helm(col=WOOD, hub=GOLD, r=52):
    items = []
    for i in range(8):
        a = math.radians(i * 45)
        items.append(line(math.cos(a) * 14, math.sin(a) * 14, math.cos(a) * (r + 26), math.sin(a) * (r + 26), O, 14))
        items.append(line(math.cos(a) * 14, math.sin(a) * 14, math.cos(a) * (r + 26), math.sin(a) * (r + 26), col, 7))
        items.append(circle(math.cos(a) * (r + 24), math.sin(a) * (r + 24), 8, col, O, 3))
    return g(items, circle(0, 0, r, "none", O, 20), circle(0, 0, r, "none", col, 12),
             circle(0, 0, 18, hub, O, 4), circle(0, 0, 6, GOLD_DARK))


# --- Level 18: sea creatures ------------------------------------------------------------------

def fish():
    return g(
        path("M40,0 L78,-34 L72,0 L78,34 Z", ORANGE, O, W),
        ellipse(-6, 0, 60, 40, ORANGE, O, W),
        path("M-20,-38 Q-12,0 -20,38", "none", WHITE, 12), path("M16,-34 Q24,0 16,34", "none", WHITE, 10),
        path("M-10,-38 Q10,-62 30,-34 Z", ORANGE, O, 4),
        circle(-40, -8, 8, WHITE, O, 3), circle(-42, -8, 4, BLACK),
        path("M-62,10 Q-54,14 -50,8", "none", O, 3),
    )


def clownfish():
    """The fish of the later levels: its stripes lie under the body's outline, never across it (the
    first levels' fish keeps its own drawing)."""
    return g(
        path("M40,0 L78,-34 L72,0 L78,34 Z", ORANGE, O, W),
        ellipse(-6, 0, 60, 40, ORANGE),
        path("M-20,-36 Q-12,0 -20,36", "none", WHITE, 12), path("M16,-33 Q24,0 16,33", "none", WHITE, 10),
        ellipse(-6, 0, 60, 40, "none", O, W),
        path("M-10,-38 Q10,-62 30,-34 Z", ORANGE, O, 4),
        circle(-40, -8, 8, WHITE, O, 3), circle(-42, -8, 4, BLACK),
        path("M-62,10 Q-54,14 -50,8", "none", O, 3),
    )


def octopus():
    arms = []
    for i, x in enumerate((-52, -30, -10, 10, 30, 52)):
        bend = 18 if i % 2 else -18
        arms.append(path(f"M{x * 0.6},10 Q{x + bend},50 {x},76", "none", O, 20))
        arms.append(path(f"M{x * 0.6},10 Q{x + bend},50 {x},76", "none", PURPLE, 12))
    return g(arms, path("M-50,20 C-60,-70 60,-70 50,20 Q0,34 -50,20 Z", PURPLE, O, W),
             circle(-18, -12, 12, WHITE, O, 3), circle(18, -12, 12, WHITE, O, 3),
             circle(-16, -10, 5, BLACK), circle(20, -10, 5, BLACK),
             path("M-8,8 Q0,14 8,8", "none", O, 3), shine(-22, -44, 12, 6))


def crab(col=RED, claws=(True, True)):
    legs = []
    for s in (-1, 1):
        for i in range(3):
            legs.append(path(f"M{s * 40},{10 + i * 12} Q{s * 66},{4 + i * 14} {s * 74},{30 + i * 14}", "none", O, 9))
            legs.append(path(f"M{s * 40},{10 + i * 12} Q{s * 66},{4 + i * 14} {s * 74},{30 + i * 14}", "none", col, 4))
    arms = []
    for s, present in zip((-1, 1), claws):
        if not present:
            continue
        arms.append(path(f"M{s * 30},-10 Q{s * 52},-30 {s * 50},-46", "none", O, 12))
        arms.append(path(f"M{s * 30},-10 Q{s * 52},-30 {s * 50},-46", "none", col, 6))
        arms.append(path(f"M{s * 50},-44 Q{s * 78},-56 {s * 66},-82 L{s * 56},-62 L{s * 40},-74 Q{s * 30},-52 {s * 50},-44 Z",
                          col, O, 4))
    return g(legs, arms, ellipse(0, 14, 50, 34, col, O, W),
             line(-10, -18, -14, -38, O, 4), line(10, -18, 14, -38, O, 4),
             circle(-14, -40, 8, WHITE, O, 3), circle(14, -40, 8, WHITE, O, 3),
             circle(-14, -40, 3.5, BLACK), circle(14, -40, 3.5, BLACK),
             path("M-12,24 Q0,32 12,24", "none", O, 3))


def starfish():
    return g(poly(star_points(0, 4, 80, 34, 5, -90), GOLD, O, W),
             [circle(x, y, 4, ORANGE) for x, y in ((0, -40), (0, -20), (36, -4), (-36, -4), (22, 34), (-22, 34))],
             circle(-8, -2, 4, BLACK), circle(8, -2, 4, BLACK), path("M-8,10 Q0,16 8,10", "none", O, 3))


def whale():
    return g(
        path("M-72,10 C-72,-50 40,-56 60,-10 L84,-36 L80,2 L92,22 L60,14 C40,50 -72,60 -72,10 Z", BLUE, O, W),
        path("M-64,20 C-40,44 20,44 44,22 C20,30 -40,32 -64,20 Z", "#bfe0f5", O, 3),
        circle(-38, -6, 6, BLACK), path("M-58,14 Q-44,20 -30,16", "none", O, 3),
        path("M-20,-44 Q-28,-64 -40,-66 M-20,-44 Q-14,-66 -2,-70 M-20,-44 L-20,-70", "none", "#7cc6f0", 5),
        shine(-20, -28, 16, 6),
    )


def jellyfish():
    tent = []
    for i, x in enumerate((-36, -18, 0, 18, 36)):
        tent.append(path(f"M{x},10 Q{x + 14},34 {x},52 Q{x - 14},66 {x + 4},82", "none", PINK, 6))
    return g(tent, path("M-56,14 C-60,-72 60,-72 56,14 Q42,4 28,14 Q14,4 0,14 Q-14,4 -28,14 Q-42,4 -56,14 Z",
                        PINK, O, W),
             circle(-16, -18, 6, BLACK), circle(16, -18, 6, BLACK), path("M-8,-4 Q0,2 8,-4", "none", O, 3),
             shine(-26, -40, 12, 6, op=0.6))


def seahorse():
    return g(
        path("M-8,-70 C30,-76 44,-46 22,-30 C46,-8 40,34 10,46 C-2,52 -6,66 6,74 C-14,80 -24,62 -12,46 "
             "C-30,34 -28,0 -10,-20 C-26,-30 -30,-60 -8,-70 Z", "#2bb3a3", O, W),
        path("M16,-58 L54,-56 L54,-44 L22,-44 Z", "#2bb3a3", O, 4),
        circle(6, -54, 6, WHITE, O, 3), circle(7, -54, 3, BLACK),
        [line(-14 + i, -40 + i * 20, -30 + i, -44 + i * 20, O, 5) for i in range(4)],
        path("M6,-10 Q24,6 10,30", "none", "#1d8578", 5),
        path("M-4,-74 l-8,-12 M6,-76 l2,-14", "none", O, 5),
    )


def turtle():
    return g(
        ellipse(-62, -4, 16, 12, LEAF, O, 4), circle(72, -10, 20, LEAF, O, W), circle(78, -16, 4, BLACK),
        ellipse(-44, 36, 20, 12, LEAF, O, 4, transform=None), ellipse(44, 36, 20, 12, LEAF, O, 4),
        ellipse(-44, -36, 20, 12, LEAF, O, 4), ellipse(44, -36, 20, 12, LEAF, O, 4),
        ellipse(0, 0, 62, 46, GREEN_DARK, O, W),
        poly(regular_points(0, 0, 22, 6, 0), GREEN, O, 3),
        [poly(regular_points(math.cos(math.radians(a)) * 36, math.sin(math.radians(a)) * 26, 14, 6, 0), GREEN, O, 3)
         for a in range(30, 360, 60)],
    )


# --- Level 27: island fruits ------------------------------------------------------------------

def banana():
    return g(
        path("M-34,-56 C-44,10 -4,44 72,34 L78,24 C10,22 -12,-8 -12,-58 Z", "#e6b820", O, W),
        path("M-58,-52 C-80,24 -14,76 70,42 L74,30 C0,50 -44,14 -36,-56 Z", GOLD, O, W),
        path("M-52,-30 C-56,20 -10,50 50,42", "none", "#fbe38a", 5),
        path("M-52,-54 L-50,-80 L-34,-80 L-34,-56 Z", "#7c5a1c", O, 4),
        circle(74, 36, 5, "#5a3716"),
    )


def coconut():
    return g(circle(6, 8, 60, "#7b4a22", O, W),
             [path(f"M{x},{y} q10,-4 18,2", "none", "#5a3716", 4) for x, y in ((-30, -20), (10, -30), (-20, 30), (20, 20))],
             path("M-40,-6 Q-60,-80 6,-52 Z", "none"),
             circle(-6, -16, 6, "#3d2410"), circle(12, -16, 6, "#3d2410"), circle(3, 0, 6, "#3d2410"),
             path("M-54,-40 Q-40,-80 0,-76 Q-24,-60 -30,-30 Z", LEAF, O, 4),
             shine(-24, -30, 12, 6, op=0.3))


def pineapple():
    cells = []
    for row in range(4):
        for col in range(4):
            x = -36 + col * 24 + (12 if row % 2 else 0)
            y = -4 + row * 20
            if abs(x) < 44:
                cells.append(path(f"M{x - 8},{y} l8,-8 l8,8 l-8,8 z", "none", GOLD_DARK, 3))
    return g(
        [path(f"M0,-30 Q{s * 10},-60 {s * 30},-80 Q{s * 6},-70 0,-50", LEAF, O, 4) for s in (-1, 1)],
        path("M0,-30 L-8,-86 L8,-86 Z", GREEN, O, 4),
        path("M0,-34 Q-30,-70 -50,-60 Q-20,-52 0,-30", GREEN_DARK, O, 4),
        path("M0,-34 Q30,-70 50,-60 Q20,-52 0,-30", GREEN_DARK, O, 4),
        ellipse(0, 22, 46, 58, "#f0a830", O, W),
        cells,
    )


def watermelon():
    return g(
        path("M-76,-20 A76,76 0 0 0 76,-20 Z", "#3f9a3a", O, W),
        path("M-64,-20 A64,64 0 0 0 64,-20 Z", "#f3f7d2"),
        path("M-58,-20 A58,58 0 0 0 58,-20 Z", "#e8434a"),
        [ellipse(x, y, 4, 7, BLACK, transform=None) for x, y in ((-30, 0), (-10, 16), (14, 14), (34, 0), (0, -4), (-16, -6), (20, -6))],
        line(-76, -20, 76, -20, O, 5),
    )


def lime_slice():
    """A lime cut across: a green wheel of pale segments, the sailors' cure for scurvy."""
    segs = []
    for i in range(8):
        a0, a1 = math.radians(i * 45 + 4), math.radians(i * 45 + 41)
        segs.append(path(f"M{num(math.cos(a0) * 10)},{num(math.sin(a0) * 10)} "
                         f"L{num(math.cos(a0) * 50)},{num(math.sin(a0) * 50)} "
                         f"A50,50 0 0 1 {num(math.cos(a1) * 50)},{num(math.sin(a1) * 50)} "
                         f"L{num(math.cos(a1) * 10)},{num(math.sin(a1) * 10)} Z", "#d8f08a", "#9acd32", 3))
    return g(circle(0, 4, 68, "#4f8f1c", O, W), circle(0, 4, 58, "#f4fbd6"), g(segs, transform=tr(0, 4)),
             circle(0, 4, 8, "#f4fbd6"), shine(-30, -26, 12, 6, op=0.5))


def grapes():
    berries = [(0, 60), (-18, 36), (18, 36), (-34, 10), (0, 12), (34, 10), (-46, -16), (-14, -14), (14, -14), (46, -16),
               (-30, -40), (0, -40), (30, -40)]
    return g(path("M0,-50 Q4,-80 20,-86", "none", WOOD_DARK, 7),
             path("M4,-64 Q40,-96 60,-66 Q30,-58 4,-64 Z", LEAF, O, 4),
             [circle(x, y, 18, PURPLE, O, 4) for x, y in reversed(berries)],
             [circle(x - 6, y - 6, 5, "#c79be0") for x, y in berries])


def orange_fruit():
    return g(circle(0, 6, 62, ORANGE, O, W),
             [circle(x, y, 2.5, "#c9661a") for x, y in ((20, 20), (-20, 34), (30, -14), (-34, 0), (4, 44))],
             circle(0, -54, 5, "#5a3716"),
             path("M2,-56 Q30,-86 56,-62 Q30,-48 2,-56 Z", LEAF, O, 4),
             shine(-26, -18, 16, 8, op=0.35))


def star_fruit():
    """A star fruit cut across: a five-pointed yellow star with a pale heart and seeds."""
    return g(poly(star_points(0, 6, 76, 40, 5), "#e9c21c", O, W),
             poly(star_points(0, 6, 60, 30, 5), "#fff08a"),
             poly(star_points(0, 6, 18, 9, 5), "#f7e16a", "#c9961a", 3),
             [ellipse(math.cos(math.radians(a)) * 26, 6 + math.sin(math.radians(a)) * 26, 4, 7, "#8a6a1a")
              for a in range(-90, 270, 72)],
             shine(-22, -16, 10, 5, op=0.5))


def cherries():
    return g(path("M-30,30 Q-20,-30 10,-70 M34,36 Q30,-20 10,-70", "none", GREEN_DARK, 6),
             path("M10,-70 Q40,-90 64,-70 Q40,-58 10,-70 Z", LEAF, O, 4),
             circle(-32, 40, 30, RED, O, W), circle(36, 44, 30, RED, O, W),
             shine(-42, 30, 8, 5), shine(26, 34, 8, 5))


# --- Level 36: weapons ------------------------------------------------------------------------

def cutlass():
    return g(path("M-40,36 L50,-64 Q70,-78 74,-72 Q66,-30 -22,52 Z", STEEL, O, W),
             path("M-30,40 L56,-60", "none", WHITE, 3, opacity="0.7"),
             path("M-58,28 Q-40,10 -20,40 Q-40,70 -58,56 Q-48,44 -58,28 Z", GOLD, O, 4),
             rect(-10, -8, 20, 40, GOLD, O, 4, rx=5, transform=tr(-38, 50, rot=45)),
             line(-62, 76, -48, 62, WOOD_DARK, 12), circle(-66, 80, 8, GOLD, O, 3))


def pistol():
    return g(path("M-70,40 Q-80,10 -50,-6 L60,-20 Q74,-22 74,-8 L74,4 L-16,10 Q-20,40 -40,58 Q-60,66 -70,40 Z",
                  WOOD, O, W),
             rect(-20, -24, 100, 20, GREY_DARK, O, 4, rx=4),
             rect(70, -28, 10, 28, GREY_DARK, O, 4, rx=3),
             path("M-26,-24 L-36,-44 L-22,-46 L-14,-24 Z", GREY_DARK, O, 4),
             path("M-20,10 Q-4,34 14,10", "none", O, 4),
             circle(-56, 40, 6, GOLD), line(-10, -16, 66, -16, STEEL, 3))


def bomb():
    return g(circle(-6, 14, 58, "#2b2f36", O, W),
             rect(-20, -58, 28, 22, GREY_DARK, O, 4, rx=3),
             path("M-6,-58 Q10,-84 36,-74", "none", WOOD_LIGHT, 6),
             poly(star_points(42, -76, 22, 9, 8), GOLD, RED, 3),
             circle(42, -76, 6, WHITE),
             shine(-28, -12, 16, 9, op=0.35))


def axe():
    return g(line(-50, 70, 40, -60, O, 18), line(-50, 70, 40, -60, RED, 10),
             path("M10,-62 Q40,-92 74,-56 Q58,-20 40,-10 Q40,-40 10,-62 Z", STEEL, O, W),
             path("M30,-58 Q54,-64 62,-52", "none", WHITE, 3),
             rect(-8, -8, 26, 30, GREY_DARK, O, 4, rx=3, transform=tr(30, -46, rot=35)))


def mace():
    spikes = [poly([(math.cos(math.radians(a)) * 30, math.sin(math.radians(a)) * 30),
                    (math.cos(math.radians(a - 16)) * 50, math.sin(math.radians(a - 16)) * 50),
                    (math.cos(math.radians(a)) * 58, math.sin(math.radians(a)) * 58),
                    (math.cos(math.radians(a + 16)) * 50, math.sin(math.radians(a + 16)) * 50)], STEEL, O, 3)
              for a in range(0, 360, 45)]
    return g(line(-10, 76, 0, 10, O, 22), line(-10, 76, 0, 10, WOOD_DARK, 13),
             g(spikes, circle(0, 0, 38, GREY, O, W), shine(-12, -12, 10, 6), transform=tr(10, -26)))


def trident():
    return g(line(-40, 80, 20, -20, O, 16), line(-40, 80, 20, -20, GOLD_DARK, 8),
             path("M-4,-10 Q0,-50 24,-62 L34,-40 Q20,-32 22,-6 Z", GOLD, O, 4, transform=None),
             g(path("M-34,0 L-34,-40 L-44,-40 L-28,-66 L-14,-40 L-22,-40 L-22,-6 L22,-6 L22,-40 L14,-40 L28,-66 "
                    "L44,-40 L34,-40 L34,0 Q0,16 -34,0 Z", GOLD, O, 4),
               path("M-6,-6 L-6,-54 L-14,-54 L0,-80 L14,-54 L6,-54 L6,-6 Z", GOLD, O, 4),
               transform=tr(24, -16, rot=32)))


def shield():
    return g(circle(0, 0, 70, WOOD, O, W),
             [line(x, -66, x, 66, WOOD_DARK, 3) for x in (-36, 0, 36)],
             circle(0, 0, 70, "none", GREY_DARK, 10), circle(0, 0, 22, STEEL, O, 4), shine(-6, -6, 8, 5),
             [circle(math.cos(math.radians(a)) * 58, math.sin(math.radians(a)) * 58, 5, STEEL) for a in range(0, 360, 45)])


def dagger():
    return g(path("M-6,-80 L10,-80 L14,10 L-10,10 Z", STEEL, O, W), line(2, -74, 2, 4, WHITE, 3),
             rect(-34, 8, 68, 14, GOLD, O, 4, rx=6), rect(-10, 22, 20, 44, "#6b2d1a", O, 4, rx=4),
             circle(0, 74, 12, RED, O, 4))


# --- Level 45: boats and ships ----------------------------------------------------------------

def rowboat():
    return g(line(-64, -28, 20, 60, O, 10), line(-64, -28, 20, 60, WOOD_LIGHT, 5),
             path("M-80,0 L80,0 Q70,40 40,48 L-40,48 Q-70,40 -80,0 Z", WOOD, O, W),
             line(-72, 16, 72, 16, WOOD_DARK, 3), rect(-80, -8, 160, 12, WOOD_DARK, O, 4, rx=5),
             path("M22,56 q10,14 30,8", "none", O, 5), ellipse(36, 64, 20, 8, WOOD_LIGHT, O, 4),
             path("M-90,62 Q-60,54 -30,62 Q0,70 30,62 Q60,54 90,62", "none", SEA_LIGHT, 6))


def sailboat():
    return g(line(0, -80, 0, 20, WOOD_DARK, 7),
             path("M6,-76 Q60,-30 64,10 L6,10 Z", WHITE, O, W),
             path("M-6,-60 Q-44,-20 -50,10 L-6,10 Z", "#f6e7c1", O, W),
             path("M-70,18 L74,18 Q60,54 36,56 L-40,56 Q-62,48 -70,18 Z", BLUE, O, W),
             line(-60, 32, 66, 32, WHITE, 5), path("M0,-80 L26,-72 L0,-64 Z", RED, O, 3))


def galleon_icon():
    return g(ship(big_flag=True), transform=tr(-8, 50, 0.22))


def raft():
    logs = [rect(-76, y, 152, 18, WOOD_LIGHT if i % 2 else WOOD, O, 4, rx=9) for i, y in enumerate((14, 32, 50))]
    return g(line(-6, -76, -6, 20, WOOD_DARK, 7),
             path("M-2,-70 L54,-64 Q44,-30 52,2 L-2,-2 Z", "#e9dcb4", O, W),
             rect(12, -50, 16, 14, "#c9b48a", "#a08b62", 3), rect(24, -24, 14, 12, "#c9b48a", "#a08b62", 3),
             logs, line(-50, 10, -50, 72, "#c9a265", 6), line(50, 10, 50, 72, "#c9a265", 6))


def junk():
    return g(path("M-78,10 L70,10 Q78,0 84,-6 Q74,44 50,48 L-50,48 Q-70,40 -78,10 Z", "#8e2a20", O, W),
             path("M-78,10 L-88,-12 L-60,10 Z", "#8e2a20", O, 4),
             line(0, -80, 0, 10, WOOD_DARK, 7),
             path("M4,-76 Q50,-60 60,-30 Q54,-10 58,4 L4,4 Z", ORANGE, O, W),
             [line(4, y, 58 - abs(y + 40) * 0.1, y, "#a0521a", 3) for y in (-60, -44, -28, -12)],
             path("M-4,-56 Q-40,-40 -44,-6 L-4,-6 Z", GOLD, O, 4),
             line(-64, 26, 70, 26, GOLD, 4))


def steamship():
    return g(circle(-30, -76, 12, "#dfe4e8", opacity="0.9"), circle(-12, -86, 16, "#dfe4e8", opacity="0.9"),
             circle(12, -90, 12, "#dfe4e8", opacity="0.9"),
             rect(-40, -64, 26, 44, RED, O, 4), rect(-40, -64, 26, 10, BLACK),
             rect(-60, -22, 110, 28, WHITE, O, 4, rx=4),
             [rect(x, -14, 12, 10, "#7fc8e8", O, 2) for x in (-50, -30, -10, 10, 30)],
             path("M-84,6 L84,6 Q74,44 50,48 L-54,48 Q-76,40 -84,6 Z", NAVY, O, W),
             line(-76, 20, 78, 20, RED, 5),
             circle(10, 26, 26, WOOD, O, 4), [line(10, 26, 10 + math.cos(math.radians(a)) * 24,
                                                  26 + math.sin(math.radians(a)) * 24, WOOD_DARK, 4)
                                             for a in range(0, 360, 45)])


def longship():
    return g(line(0, -80, 0, 14, WOOD_DARK, 7),
             rect(-50, -74, 100, 72, WHITE, O, W),
             [rect(-50 + i * 20, -74, 20, 72, RED) for i in range(0, 5, 2)],
             rect(-50, -74, 100, 72, "none", O, W),
             path("M-84,-26 Q-80,14 -60,20 L60,20 Q80,14 84,-26 Q70,0 56,8 L-56,8 Q-70,0 -84,-26 Z", WOOD, O, W),
             path("M-60,20 Q0,60 60,20 Z", WOOD_DARK, O, 4),
             [circle(x, 16, 9, GOLD if i % 2 else "#3a7bd5", O, 3) for i, x in enumerate(range(-44, 50, 22))],
             path("M84,-26 Q100,-40 92,-56 Q82,-52 86,-40 Z", WOOD, O, 4), circle(92, -48, 3, BLACK))


def canoe():
    return g(path("M-86,-4 Q0,30 86,-4 Q70,40 0,44 Q-70,40 -86,-4 Z", "#d35400", O, W),
             path("M-70,8 Q0,30 70,8", "none", GOLD, 5),
             [poly([(x - 6, 20), (x, 12), (x + 6, 20), (x, 28)], WHITE) for x in (-40, 0, 40)],
             line(20, -70, -20, 50, O, 10), line(20, -70, -20, 50, WOOD_LIGHT, 5),
             ellipse(24, -74, 10, 22, WOOD_LIGHT, O, 4, transform=None),
             path("M-90,56 Q-60,48 -30,56 Q0,64 30,56 Q60,48 90,56", "none", SEA_LIGHT, 6))


# --- Level 54: weather ------------------------------------------------------------------------

def sun_icon():
    rays = [poly([(math.cos(math.radians(a - 9)) * 48, math.sin(math.radians(a - 9)) * 48),
                  (math.cos(math.radians(a)) * 80, math.sin(math.radians(a)) * 80),
                  (math.cos(math.radians(a + 9)) * 48, math.sin(math.radians(a + 9)) * 48)], ORANGE, O, 3)
            for a in range(0, 360, 30)]
    return g(rays, circle(0, 0, 46, GOLD, O, W), circle(-14, -6, 5, O), circle(14, -6, 5, O),
             path("M-16,12 Q0,26 16,12", "none", O, 4), shine(-20, -24, 10, 5))


def cloud_shape(col, y=0):
    return g(path("M-64,30 Q-86,30 -84,8 Q-82,-14 -56,-12 Q-52,-48 -14,-46 Q12,-70 40,-44 Q76,-46 72,-10 "
                  "Q92,-4 86,18 Q82,32 62,30 Z", col, O, W), transform=tr(0, y))


def moon_icon():
    return g(path("M20,-70 A72,72 0 1 0 66,34 A58,58 0 1 1 20,-70 Z", "#fde98a", O, W),
             circle(-24, 10, 8, "#f2d25c"), circle(-6, 40, 6, "#f2d25c"), circle(-34, -28, 5, "#f2d25c"),
             poly(star_points(54, -50, 16, 7, 4), WHITE, O, 3))


def lightning():
    """A lone thunderbolt, no cloud, so it never looks like the rain."""
    return g(path("M14,-86 L-46,10 L-8,10 L-30,88 L50,-14 L10,-14 L34,-86 Z", GOLD, O, 7),
             path("M18,-74 L-30,4", "none", GOLD_LIGHT, 5, opacity="0.8"))


def snowflake():
    arms = []
    for a in range(0, 360, 60):
        arms.append(g(line(0, 0, 0, -70, O, 12), line(0, 0, 0, -70, "#bfe8ff", 6),
                      line(0, -44, -16, -60, O, 10), line(0, -44, 16, -60, O, 10),
                      line(0, -44, -16, -60, "#bfe8ff", 5), line(0, -44, 16, -60, "#bfe8ff", 5),
                      transform=tr(rot=a)))
    return g(arms, poly(regular_points(0, 0, 16, 6), "#bfe8ff", O, 4))


def rainbow():
    cols = [RED, ORANGE, GOLD, LEAF, BLUE, PURPLE]
    arcs = [path(f"M{-80 + i * 9},30 A{80 - i * 9},{80 - i * 9} 0 0 1 {80 - i * 9},30", "none", c, 10)
            for i, c in enumerate(cols)]
    return g(path("M-86,30 A86,86 0 0 1 86,30 L26,30 A26,26 0 0 0 -26,30 Z", "none", O, 6), arcs,
             g(circle(-70, 34, 20, WHITE, O, 4), circle(-50, 40, 16, WHITE, O, 4), circle(-88, 42, 14, WHITE, O, 4)),
             g(circle(70, 34, 20, WHITE, O, 4), circle(50, 40, 16, WHITE, O, 4), circle(88, 42, 14, WHITE, O, 4)))


def rain():
    drops = [path(f"M{x},{y} q-10,16 0,20 q10,-4 0,-20 z", "#3a9ad9", O, 3)
             for x, y in ((-44, 34), (-14, 50), (16, 34), (46, 50), (-30, 68), (30, 70))]
    return g(drops, cloud_shape("#b0bcc6", -24))


def wind():
    return g([path(d, "none", O, 12) for d in ("M-80,-30 L30,-30 Q60,-30 60,-54 Q60,-74 40,-74 Q24,-74 24,-58",
                                               "M-80,4 L50,4 Q80,4 80,28 Q80,50 58,50 Q40,50 40,34",
                                               "M-70,38 L0,38 Q24,38 24,58 Q24,74 8,74")],
             [path(d, "none", "#9ad7e6", 6) for d in ("M-80,-30 L30,-30 Q60,-30 60,-54 Q60,-74 40,-74 Q24,-74 24,-58",
                                                       "M-80,4 L50,4 Q80,4 80,28 Q80,50 58,50 Q40,50 40,34",
                                                       "M-70,38 L0,38 Q24,38 24,58 Q24,74 8,74")])


def plain_cloud():
    return g(cloud_shape(WHITE, 10))


# --- Level 64: treasures ----------------------------------------------------------------------

def crown():
    return g(path("M-70,40 L-76,-40 L-38,-4 L0,-62 L38,-4 L76,-40 L70,40 Z", GOLD, O, W),
             rect(-72, 32, 144, 24, GOLD_DARK, O, W, rx=4),
             circle(0, 44, 8, RED, O, 3), circle(-40, 44, 6, BLUE, O, 3), circle(40, 44, 6, LEAF, O, 3),
             [circle(x, y, 8, WHITE, O, 3) for x, y in ((-76, -40), (0, -62), (76, -40))],
             circle(0, 4, 10, RED, O, 3), shine(-40, 6, 10, 5))


def diamond():
    return g(poly([(-70, -24), (-40, -60), (40, -60), (70, -24), (0, 70)], "#6fd6f0", O, W),
             poly([(-70, -24), (70, -24), (0, 70)], "#3fb8dc", O, 3),
             poly([(-40, -60), (-20, -24), (0, -60), (20, -24), (40, -60)], "#bdf0fb", O, 3),
             line(-20, -24, 0, 70, O, 3), line(20, -24, 0, 70, O, 3),
             poly(star_points(46, -66, 14, 5, 4), WHITE))


def pearl_shell():
    ribs = [path(f"M0,40 L{math.cos(math.radians(a)) * 74},{40 - math.sin(math.radians(a)) * 74}", "none", "#c96f8a", 3)
            for a in range(20, 170, 20)]
    return g(path("M-78,40 A78,78 0 0 1 78,40 Z", PINK, O, W), ribs,
             path("M-60,40 Q-70,70 0,72 Q70,70 60,40 Z", "#f5b6c8", O, W),
             circle(0, 34, 26, "#fbfbff", O, W), shine(-8, 26, 9, 5, op=0.9))


def ruby_ring():
    return g(ellipse(0, 24, 52, 48, "none", O, 20),              ellipse(0, 24, 52, 48, "none", GOLD, 11), ellipse(0, 24, 40, 36, "none", GOLD_DARK, 2),
             path("M-24,-36 L24,-36 L30,-20 L-30,-20 Z", GOLD_DARK, O, 4),
             poly([(-30, -46), (-16, -72), (16, -72), (30, -46), (0, -24)], RED, O, W),
             poly([(-16, -72), (0, -46), (16, -72)], "#e86a5e", O, 2))


def goblet():
    return g(path("M-54,-70 L54,-70 Q54,-6 8,6 L8,44 L40,62 L40,72 L-40,72 L-40,62 L-8,44 L-8,6 Q-54,-6 -54,-70 Z",
                  STEEL, O, W),
             ellipse(0, -70, 54, 10, "#e6edf2", O, 4),
             circle(0, -36, 10, PURPLE, O, 3), line(-40, -54, -26, -20, WHITE, 5, opacity="0.7"),
             rect(-20, 20, 40, 8, GREY, O, 3, rx=4))


def necklace():
    # Hanging from its clasp: a thin chain at the back, pearls round the front, the emerald at the bottom.
    pearls = []
    for i in range(11):
        a = math.radians(12 + i * 15.6)
        if 78 < 12 + i * 15.6 < 102:
            continue
        pearls.append(circle(math.cos(a) * 62, -22 + math.sin(a) * 62, 10, WHITE, O, 3))
    return g(path("M-62,-22 A62,62 0 0 1 62,-22", "none", GOLD_DARK, 4),
             circle(0, -84, 6, GOLD, O, 3), pearls,
             path("M-10,36 L10,36 L0,46 Z", GOLD, O, 3),
             poly([(0, 40), (26, 58), (0, 88), (-26, 58)], "#27ae60", O, W),
             poly([(0, 48), (13, 58), (0, 76), (-13, 58)], "#58d68d"), transform=tr(0, -8))


def gold_bars():
    def bar(x, y):
        return g(poly([(x - 44, y + 20), (x + 44, y + 20), (x + 32, y - 6), (x - 32, y - 6)], GOLD, O, 4),
                 poly([(x - 32, y - 6), (x + 32, y - 6), (x + 26, y - 14), (x - 26, y - 14)], GOLD_LIGHT, O, 3))
    return g(bar(-40, 50), bar(40, 50), bar(0, 16), shine(-10, 4, 10, 4))


def coin_pile():
    return g([ellipse(x, y, 30, 10, GOLD, O, 4) for x, y in ((-44, 60), (-44, 50), (-44, 40), (20, 64), (20, 54),
                                                             (40, 44), (40, 34), (40, 24), (40, 14))],
             circle(-4, -26, 36, GOLD, O, W), circle(-4, -26, 26, "none", GOLD_DARK, 4))


# --- Level 72: tools ----------------------------------------------------------------------------

def hammer():
    return g(line(-56, 70, 30, -20, O, 18), line(-56, 70, 30, -20, WOOD_LIGHT, 10),
             g(rect(-46, -18, 92, 36, GREY_DARK, O, W, rx=5), rect(36, -22, 24, 44, GREY, O, 4, rx=4),
               path("M-46,-18 Q-70,-6 -74,26 Q-60,8 -46,18 Z", GREY, O, 4), transform=tr(24, -30, rot=45)))


def saw():
    teeth = [(x, 20 if i % 2 else 32) for i, x in enumerate(range(-60, 70, 10))]
    return g(poly([(-60, -28), (70, -8), (70, 20)] + list(reversed(teeth))[:-1] + [(-60, 32)], STEEL, O, 4),
             path("M-60,-40 L-96,-40 Q-104,10 -96,42 L-56,42 Z", ORANGE, O, W),
             ellipse(-82, 0, 8, 18, CREAM, O, 3), circle(-52, 0, 4, GREY_DARK), circle(-52, 20, 4, GREY_DARK),
             transform=tr(8, 0))


def spyglass(body=GOLD, tube=WOOD):
    return g(path("M-74,30 L-10,-6 L0,14 L-62,52 Z", tube, O, W),
             path("M-12,-10 L44,-40 L56,-16 L0,18 Z", body, O, W),
             path("M42,-44 L66,-56 L80,-28 L56,-16 Z", body, O, W),
             ellipse(73, -42, 8, 16, "#9ad7e6", O, 4, transform=None),
             line(-10, -6, 0, 14, GOLD_DARK, 4), line(44, -40, 56, -16, GOLD_DARK, 4),
             line(-60, 28, -48, 48, GOLD_DARK, 4))


def lantern():
    return g(circle(0, -70, 12, "none", O, 6),
             path("M-34,-46 L34,-46 L26,-60 L-26,-60 Z", BLACK, O, 4),
             rect(-32, -46, 64, 96, "#ffe58a", O, W, rx=6),
             ellipse(0, 10, 14, 24, ORANGE), ellipse(0, 14, 8, 14, WHITE),
             [line(x, -46, x, 50, BLACK, 5) for x in (-16, 16)],
             rect(-40, 50, 80, 16, BLACK, O, 4, rx=4))


def rope_coil():
    coils = [ellipse(0, 30 - i * 16, 70 - i * 6, 26 - i * 2, "#d7b47a", O, 4) for i in range(4)]
    return g(coils, ellipse(0, -18, 30, 10, "#8a6a3a", O, 3),
             path("M26,-20 Q70,-50 50,-80 Q40,-90 30,-82", "none", O, 12),
             path("M26,-20 Q70,-50 50,-80 Q40,-90 30,-82", "none", "#d7b47a", 6),
             [path(f"M{x},{y} q8,8 16,0", "none", "#a68148", 3) for x, y in ((-40, 40), (0, 46), (30, 38), (-30, 10))])


def bucket():
    return g(path("M-40,-50 Q0,-100 40,-50", "none", O, 6),
             path("M-56,-40 L56,-40 L44,64 L-44,64 Z", WOOD, O, W),
             [line(x, -40, x * 0.78, 64, WOOD_DARK, 3) for x in (-28, 0, 28)],
             rect(-58, -26, 116, 12, GREY_DARK, O, 4, rx=3), rect(-50, 40, 100, 12, GREY_DARK, O, 4, rx=3),
             ellipse(0, -40, 56, 12, "#4fa9cc", O, 4), path("M36,-36 q4,16 -2,22", "none", "#4fa9cc", 6))


def shovel():
    return g(line(-50, -74, 20, 20, O, 16), line(-50, -74, 20, 20, WOOD_LIGHT, 8),
             rect(-16, -6, 32, 10, O, transform=tr(-54, -80, rot=-37)),
             path("M10,8 L40,-14 Q80,30 62,62 Q30,78 -4,40 Z", GREY, O, W),
             path("M30,8 Q50,30 48,52", "none", WHITE, 4, opacity="0.6"))


def hourglass():
    return g(rect(-52, -80, 104, 16, WOOD, O, W, rx=4), rect(-52, 64, 104, 16, WOOD, O, W, rx=4),
             line(-44, -64, -44, 64, WOOD_DARK, 8), line(44, -64, 44, 64, WOOD_DARK, 8),
             path("M-34,-64 L34,-64 Q30,-20 6,0 Q30,20 34,64 L-34,64 Q-30,20 -6,0 Q-30,-20 -34,-64 Z", "#dff3fa",
                  O, 4),
             path("M-24,-40 L24,-40 Q18,-14 0,-2 Q-18,-14 -24,-40 Z", SAND),
             path("M-30,62 Q0,30 30,62 Z", SAND), line(0, -2, 0, 44, SAND_DARK, 3))


# --- UI-only objects --------------------------------------------------------------------------

def heart(col=RED):
    return g(path("M0,62 C-40,34 -72,10 -72,-22 C-72,-50 -50,-66 -30,-66 C-14,-66 -4,-56 0,-44 "
                  "C4,-56 14,-66 30,-66 C50,-66 72,-50 72,-22 C72,10 40,34 0,62 Z", col, O, W),
             path("M-44,-40 Q-54,-24 -48,-8", "none", WHITE, 8, opacity="0.6"))


def coin(col=GOLD):
    return g(circle(0, 0, 66, GOLD_DARK, O, W), circle(-4, -4, 60, col),
             circle(-4, -4, 46, "none", GOLD_DARK, 5),
             skull_mark(-4, -6, 56, GOLD_DARK),
             path("M-44,-30 Q-30,-52 -6,-56", "none", WHITE, 7, opacity="0.6"))


def bottle(paper=PARCH):
    return g(path("M-16,-78 L16,-78 L16,-48 Q50,-30 50,10 L50,64 Q50,78 36,78 L-36,78 Q-50,78 -50,64 L-50,10 "
                  "Q-50,-30 -16,-48 Z", "#9ad7b8", O, W, opacity="0.95"),
             rect(-20, -92, 40, 20, WOOD_LIGHT, O, 4, rx=4),
             rect(-30, -6, 60, 56, paper, O, 4, rx=4, transform=tr(0, 0, rot=-8)),
             path("M-20,4 L18,0 M-20,18 L20,14 M-18,32 L10,30", "none", "#b38f54", 3, transform=tr(0, 0, rot=-8)),
             circle(10, 40, 8, RED, O, 2, transform=tr(0, 0, rot=-8)),
             path("M-36,-10 Q-40,30 -36,60", "none", WHITE, 7, opacity="0.6"))


def padlock(col=GOLD):
    return g(path("M-34,-10 L-34,-38 Q-34,-72 0,-72 Q34,-72 34,-38 L34,-10", "none", O, 20),
             path("M-34,-10 L-34,-38 Q-34,-72 0,-72 Q34,-72 34,-38 L34,-10", "none", STEEL, 11),
             rect(-54, -16, 108, 86, col, O, W, rx=12),
             circle(0, 18, 12, O), poly([(-7, 22), (7, 22), (10, 48), (-10, 48)], O),
             path("M-40,-4 L-40,52", "none", WHITE, 6, opacity="0.5"))


def key(bits=(1.0, 0.4, 1.0), col=GOLD, bow="ring"):
    """A key standing upright, bow on top; `bits` are the depths of the teeth on the bit, top to bottom."""
    return g(key_bit_shape(bits, col, O), rect(-8, -40, 16, 110, col, O, 4, rx=4),
             circle(0, -64, 30, col, O, W) if bow == "ring" else poly(regular_points(0, -64, 32, 4, 0), col, O, W),
             circle(0, -64, 13, WHITE if bow == "ring" else WHITE, O, 4))


def key_bit_shape(bits, fill, stroke, x=8, y0=14, sw=4):
    """The bit: a flag on the right of the shaft whose teeth stick out by `bits`."""
    h = 50 / len(bits)
    d = [f"M{x - 2},{y0}"]
    for i, b in enumerate(bits):
        top = y0 + i * h
        w = 12 + 34 * b
        d.append(f"L{x + w},{top} L{x + w},{top + h}")
    d.append(f"L{x - 2},{y0 + 50} Z")
    return path(" ".join(d), fill, stroke, sw)
