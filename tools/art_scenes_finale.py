"""Hand-drawn spot-the-difference scenes of the last voyage (levels 60 to 71), in the manner of the
other drawn scenes (tools/art_levels.py, tools/art_scenes_late.py): a place with people, animals and
things, each change drawn only in the right picture and listed with its spot. These are the game's
subtlest changes: a small part of a thing, its brightness, a thing turned or moved a little.
"""

import math

import art_icons as ic
from art_levels import cabin_cat, hanging_lantern, market_fish, pick, weight
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, moon, palm, plank_floor, sea, ship, stars_field
from art_scenes_late import bat, quay_barrel, quay_crate, rat, torch

W, H = 480, 640


# --- People ------------------------------------------------------------------------------------------
# A standing person seen from the front, feet on (0, 0), about 210 px tall at scale 1. Arms hang from
# the shoulders at an angle from straight down (outwards positive, 180 raised overhead).

SHOULDER_Y, ARM = -148, 56


def hand_at(x, y, s, side, angle):
    """Where the hand of a figure standing on (x, y) at scale s ends, for the arm on `side` (-1 left)."""
    a = math.radians(angle)
    return x + s * side * (23 + ARM * math.sin(a)), y + s * (SHOULDER_Y + ARM * math.cos(a))


def _figure_hat(p):
    kind, col = p.get("hat"), p.get("hat_color", BLACK)
    if kind == "tricorn":
        items = [path("M-30,-194 Q-22,-226 0,-226 Q22,-226 30,-194 Q0,-206 -30,-194 Z", col, INK, 3),
                 path("M-31,-195 Q0,-204 31,-195", "none", GOLD, 3)]
        if p.get("feather"):
            items.insert(0, path("M16,-214 Q36,-236 46,-248 Q44,-226 24,-206 Z", p["feather"], INK, 2.5))
        return items
    if kind == "bandana":
        return [path("M-22,-192 Q-22,-212 0,-212 Q22,-212 22,-192 Q0,-200 -22,-192 Z", col, INK, 3),
                path("M19,-196 L34,-188 L28,-178 Z M19,-196 L34,-200 L32,-186 Z", col, INK, 2.5) if p.get("knot", True)
                else None]
    if kind == "wig":
        curls = [(sx * 22, y) for y in (-190, -176) for sx in (-1, 1)][:p.get("curls", 4)]
        return [ellipse(0, -202, 22, 14, col, INK, 2.5), [circle(cx, cy, 8, col, INK, 2.5) for cx, cy in curls]]
    if kind == "cap":
        return [path("M-22,-192 Q-20,-214 0,-214 Q20,-214 22,-192 Z", col, INK, 3),
                rect(-24, -196, 48, 7, p.get("band", WHITE), INK, 2, rx=3)]
    if kind == "bun":
        return [circle(0, -214, 11, col, INK, 2.5), path("M-22,-184 Q-24,-210 0,-210 Q24,-210 22,-184 Q12,-200 0,-200 "
                                                           "Q-12,-200 -22,-184 Z", col, INK, 2.5)]
    return []


def figure(x, y, s=1.0, **p):
    """A standing person on (x, y); `p` names the clothes, the face and the pose (see the keys below)."""
    skin, coat = p.get("skin", SKIN), p.get("coat", RED)
    sleeve = p.get("sleeve", coat)
    left, right = p.get("arms", (12, 12))
    items = []
    if p.get("skirt"):
        items += [path("M-20,-112 L20,-112 L52,-8 Q0,4 -52,-8 Z", p["skirt"], INK, 3.5),
                  path("M-40,-40 Q0,-30 40,-40", "none", p.get("hem", p["skirt"]), 5) if p.get("hem") else None,
                  ellipse(-14, -4, 10, 5, BLACK), ellipse(14, -4, 10, 5, BLACK)]
    else:
        legs = p.get("legs", NAVY)
        items += [rect(-20, -94, 17, 88, legs, INK, 3), rect(3, -94, 17, 88, legs, INK, 3),
                  ellipse(-13, -5, 15, 7, p.get("boots", BLACK), INK, 2.5),
                  ellipse(13, -5, 15, 7, p.get("boots", BLACK), INK, 2.5)]
    # The arms hang behind the body only when raised forwards; a held thing is drawn by the scene.
    arms = []
    for side, angle in ((-1, left), (1, right)):
        hx, hy = hand_at(0, 0, 1, side, angle)
        sx = side * 23
        arms += [line(sx, SHOULDER_Y, hx, hy, INK, 15), line(sx, SHOULDER_Y, hx, hy, sleeve, 9),
                 circle(hx, hy, 7, skin, INK, 2.5)]
    items.append(path("M-26,-154 Q0,-162 26,-154 L24,-88 L-24,-88 Z", coat, INK, 3.5))
    if p.get("shirt"):
        items.append(path("M-9,-158 L0,-128 L9,-158 Z", p["shirt"], INK, 2))
    if p.get("sash"):
        items.append(path("M-24,-150 L-16,-154 L24,-98 L24,-90 Z", p["sash"], INK, 2))
    for by in p.get("buttons", ()):
        items.append(circle(0, by, 4.5, GOLD, INK, 1.5))
    if p.get("belt"):
        items.append(rect(-25, -102, 50, 10, p["belt"], INK, 2))
        if p.get("buckle", True):
            items.append(rect(-7, -105, 14, 16, GOLD, INK, 2, rx=2))
    items.append(arms)
    # Neck, head and face.
    items += [rect(-7, -168, 14, 14, skin, INK, 2), circle(0, -186, 21, skin, INK, 3)]
    if p.get("hair"):
        items.append(path("M-21,-190 Q-20,-208 0,-208 Q20,-208 21,-190 Q10,-198 0,-196 Q-10,-198 -21,-190 Z",
                          p["hair"], INK, 2.5))
    if p.get("long_hair"):
        items.append(path("M-21,-192 Q-30,-160 -24,-140 L-16,-146 Q-20,-170 -17,-186 Z "
                          "M21,-192 Q30,-160 24,-140 L16,-146 Q20,-170 17,-186 Z", p["long_hair"], INK, 2))
    if p.get("beard"):
        items.append(path("M-19,-182 Q-16,-156 0,-152 Q16,-156 19,-182 Q10,-170 0,-172 Q-10,-170 -19,-182 Z",
                          p["beard"], INK, 2))
    for side in (-1, 1):
        if p.get("eyepatch") == side:
            items += [ellipse(side * 8, -188, 6, 5, BLACK), line(-20, -196, 20, -196, BLACK, 2)]
        elif p.get("eyes") == "shut":
            items.append(path(f"M{side * 8 - 4},-188 Q{side * 8},-185 {side * 8 + 4},-188", "none", INK, 2))
        else:
            items.append(circle(side * 8, -188, 2.6, BLACK))
    if p.get("spectacles"):
        items += [circle(-8, -188, 6.5, "none", GOLD_DARK, 2.2), circle(8, -188, 6.5, "none", GOLD_DARK, 2.2),
                  line(-2, -189, 2, -189, GOLD_DARK, 2)]
    items.append(ellipse(0, -180, 4, 3.5, p.get("skin_dark", SKIN_DARK)))
    mouth = p.get("mouth", "smile")
    if mouth == "open":
        items.append(ellipse(0, -171, 5, 4, RED_DARK, INK, 1.5))
    elif mouth == "flat":
        items.append(line(-6, -172, 6, -172, INK, 2))
    else:
        items.append(path("M-7,-174 Q0,-168 7,-174", "none", INK, 2))
    if p.get("moustache"):
        items.append(path("M0,-177 Q-8,-180 -13,-173 Q-6,-175 0,-174 Q6,-175 13,-173 Q8,-180 0,-177 Z",
                          p["moustache"], INK, 1.5))
    if p.get("earring"):
        items.append(circle(21, -178, 4, "none", GOLD, 2.2))
    items.append(_figure_hat(p))
    return g(items, transform=tr(x, y, s))


def sack(x, y, s=1.0, mark="ring", tie=True, col="#d8c08a"):
    """A tied sack standing on (x, y) with a stencilled mark on its front: "ring", "cross" or none."""
    items = [path("M-38,0 Q-50,-40 -34,-74 Q-20,-90 -8,-92 L8,-92 Q20,-90 34,-74 Q50,-40 38,0 Z", col, INK, 3.5),
             path("M-14,-86 Q0,-80 14,-86", "none", INK, 2.5)]
    if tie:
        items.append(path("M-6,-92 Q-14,-112 -2,-114 Q6,-112 2,-94 M2,-92 Q12,-110 18,-106", "none", INK, 10))
        items.append(path("M-6,-92 Q-14,-112 -2,-114 Q6,-112 2,-94 M2,-92 Q12,-110 18,-106", "none", "#ead9a8", 6))
    if mark == "ring":
        items.append(circle(0, -42, 16, "none", INK, 4))
        items.append(circle(0, -42, 4, INK))
    elif mark == "cross":
        items += [line(-11, -53, 11, -31, INK, 4), line(11, -53, -11, -31, INK, 4)]
    return g(items, transform=tr(x, y, s))


def flame(x, y, s=1.0):
    """A small candle flame whose foot is on (x, y)."""
    return g(path("M0,-22 Q8,-10 5,-3 Q0,2 -5,-3 Q-8,-10 0,-22 Z", ORANGE, INK, 1.5),
             path("M0,-14 Q4,-7 2,-3 Q0,-1 -2,-3 Q-4,-7 0,-14 Z", GOLD_LIGHT), transform=tr(x, y, s))


def stone_wall(x0, y0, x1, y1, col="#6f6a62", edge="#3d3a35", bw=64, bh=34):
    """Rows of stone blocks, each row shifted by half a block."""
    items = [rect(x0, y0, x1 - x0, y1 - y0, col)]
    for row, yy in enumerate(range(y0, y1, bh)):
        off = (row % 2) * bw / 2
        for xx in range(int(x0 - bw / 2), x1, bw):
            items.append(rect(xx + off, yy, bw, bh, "none", edge, 3, rx=4))
    return g(items)


# --- Level 60: a merchant's warehouse -----------------------------------------------------------------

MERCHANT = dict(coat=PURPLE, shirt=CREAM, hat="wig", hat_color="#e6e1d6", legs="#3a2a4a", buttons=(-122, -108),
                arms=(14, 30), mouth="flat")
PORTER = dict(coat="#d9d2c0", legs=WOOD_DARK, belt=BLACK, hat="bandana", hat_color=RED, beard="#4a2e1a",
              arms=(150, 10), skin="#e0ac7a", skin_dark="#b07a48")


def mouse(x, y, s=1.0, tail=True):
    """A mouse on the floor at (x, y) facing left, with its tail or without."""
    return g(path("M22,-6 Q52,-4 62,-20", "none", "#b98a8a", 4.5) if tail else None,
             ellipse(0, -12, 24, 13, GREY, INK, 3), ellipse(-22, -16, 11, 9, GREY, INK, 3),
             circle(-17, -27, 6, PINK, INK, 2), circle(-27, -18, 2, BLACK), circle(-33, -15, 2.5, PINK),
             transform=tr(x, y, s))


def jar(x, y, col, label=True):
    """A jar of spice standing on a shelf at (x, y), with its paper label or without."""
    return g(rect(-13, -40, 26, 40, col, INK, 3, rx=5), rect(-10, -48, 20, 9, WOOD, INK, 2.5, rx=2),
             rect(-10, -33, 20, 20, PARCH, INK, 2) if label else None, transform=tr(x, y))


def scene_60(d, right, diffs):
    d.add(rect(0, 0, W, 450, "#6e4a2a"))
    d.add([rect(x, 0, 60, 450, "#664424" if i % 2 else "#6e4a2a", INK, 2.5) for i, x in enumerate(range(0, W, 60))])
    d.add(rect(-10, 0, W + 20, 26, WOOD_DARK, INK, 4))
    # The high window and the light it throws.
    d.add(rect(300, 50, 130, 100, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 50, 0, 150), INK, 4),
          line(365, 50, 365, 150, WOOD_DARK, 6), rect(292, 146, 146, 12, WOOD_LIGHT, INK, 3))
    diffs.add(334, 100, 35, "the left half of the window's cross bar is gone")
    d.add(None if right else line(300, 100, 365, 100, WOOD_DARK, 8), line(365, 100, 430, 100, WOOD_DARK, 8))
    d.add(poly([(300, 158), (438, 158), (470, 450), (250, 450)], "#fff6dc", opacity="0.12"))
    # Shelves of spice jars on the left wall.
    d.add(rect(10, 120, 170, 10, WOOD_DARK, INK, 3), rect(10, 210, 170, 10, WOOD_DARK, INK, 3))
    diffs.add(112, 98, 35, "the red jar on the top shelf has lost its label")
    d.add(jar(34, 120, "#9ad7b8"), jar(72, 120, ORANGE), jar(112, 120, RED, label=not right), jar(150, 120, "#9ad7b8"),
          jar(40, 210, GOLD), jar(84, 210, SEA_PALE), jar(128, 210, SAND))
    # The floor.
    d.add(plank_floor(0, 450, W, 190, 4, seed=60))
    d.add(rect(-10, 444, W + 20, 12, WOOD_DARK, INK, 3))
    # The great balance hanging from the beam: a sack of spice on one pan and weights on the other.
    d.add(line(210, 26, 210, 96, GREY_DARK, 5), rect(120, 96, 180, 10, GOLD_DARK, INK, 3, rx=5),
          poly([(202, 106), (218, 106), (210, 122)], GOLD, INK, 2.5))
    d.add(line(210, 96, 210, 58, BLACK, 4))
    for px in (132, 288):
        d.add(line(px, 106, px - 26, 182, INK, 2), line(px, 106, px + 26, 182, INK, 2),
              path(f"M{px - 34},180 L{px + 34},180 Q{px + 26},198 {px},198 Q{px - 26},198 {px - 34},180 Z",
                   GOLD, INK, 3))
    d.add(sack(132, 182, 0.42, mark=None, col="#c98a3a"))
    d.add(weight(272, 180, 0.8))
    diffs.add(304, 166, 35, "the smaller weight on the balance is smaller still")
    d.add(weight(304, 180, pick(right, 0.62, 0.4)))
    # The merchant behind his desk with the ledger, the inkpot and his coins.
    diffs.add(400, 280, 35, "a curl is gone from the merchant's wig")
    d.add(figure(380, 470, 1.0, **dict(MERCHANT, curls=pick(right, 4, 3))))
    d.add(rect(276, 380, 200, 18, WOOD_LIGHT, INK, 4), rect(290, 398, 172, 80, WOOD, INK, 4),
          rect(306, 412, 140, 24, "none", WOOD_DARK, 3, rx=3), circle(376, 424, 5, GOLD, INK, 2))
    d.add(g(rect(-40, -8, 80, 16, PARCH, INK, 3), line(0, -8, 0, 8, INK, 2),
            [line(xx, -3 + k * 5, xx + 28, -3 + k * 5, "#b38f54", 1.5) for xx in (-34, 6) for k in range(2)],
            transform=tr(350, 374)))
    diffs.add(440, 360, 35, "one stack of coins on the desk is lower")
    for cx, n in ((416, 4), (442, pick(right, 5, 1))):
        d.add([ellipse(cx, 378 - i * 6, 11, 4, GOLD, INK, 2) for i in range(n)])
    diffs.add(294, 346, 35, "the quill in the inkpot leans the other way")
    d.add(g(path("M0,0 Q-4,-24 10,-44 Q8,-22 2,0 Z", CREAM, INK, 2), transform=tr(294, 366, rot=pick(right, 0, -36))))
    d.add(path("M284,380 L284,368 Q284,362 294,362 Q304,362 304,368 L304,380 Z", NAVY, INK, 3))
    # The porter carrying a sack on his shoulder.
    diffs.add(110, 449, 35, "the porter's belt has no buckle")
    d.add(figure(110, 560, 1.05, **dict(PORTER, buckle=not right)))
    d.add(sack(72, 372, 0.7, mark="ring", col="#cdb27a"))
    # Sacks piled on the floor.
    diffs.add(236, 562, 35, "the mark on the front sack is a cross, not a ring")
    diffs.add(300, 512, 35, "the tie on the right-hand sack is gone")
    d.add(sack(190, 610, 0.9, mark="ring"), sack(300, 606, 0.85, mark="ring", col="#cdb27a", tie=not right))
    d.add(sack(236, 614, 0.95, mark=pick(right, "ring", "cross")))
    # The barrel with its bung, the cat on a crate with her bell, and the mouse she watches.
    d.add(quay_barrel(440, 630, 0.9))
    diffs.add(440, 578, 35, "the barrel's bung is gone")
    if not right:
        d.add(circle(440, 578, 8, WOOD_DARK, INK, 2.5))
    d.add(quay_crate(40, 640, 0.7))
    d.add(cabin_cat(40, 578, 0.5))
    diffs.add(40, 528, 35, "the cat's collar and its bell are gone")
    if not right:
        d.add(path("M22,524 Q40,532 58,524", "none", RED, 5), circle(40, 533, 6, GOLD, INK, 2))
    diffs.add(370, 612, 35, "the mouse's tail is gone")
    d.add(mouse(330, 630, 1.0, tail=not right))


# --- Level 62: the fort's prison ---------------------------------------------------------------------

JAILER = dict(coat="#4f5a4a", legs="#2e2a26", belt=WOOD_DARK, hat="cap", hat_color="#3a3a44", band=GREY,
              skin="#e8b888", skin_dark="#c48852", arms=(10, 34), mouth="flat", moustache="#3a2a1a", boots=WOOD_DARK)
PRISONER = dict(coat=CREAM, legs="#6a6a6a", hair="#6a4020", beard="#6a4020", arms=(150, 150), mouth="open",
                skin="#f0c08a", boots="#3a2a1a")
IRON = "#34343a"


def key_ring(x, y, keys=3):
    """An iron ring with `keys` keys hanging from it, hung at (x, y)."""
    return g([g(ic.key(col=GREY), transform=tr(x + dx, y + 30, 0.2, rot=rot))
              for dx, rot in ((-8, 20), (8, -20), (0, 0))[:keys]],
             circle(x, y + 10, 11, "none", IRON, 4))


def padlock_on(x, y, s=1.0, shut=True):
    """A padlock hanging at (x, y): shut, or with its shackle sprung up and swung aside."""
    shackle = "M-14,2 L-14,-16 Q-14,-30 0,-30 Q14,-30 14,-16 L14,2"
    return g(g(path(shackle, "none", INK, 9), path(shackle, "none", STEEL, 4.5),
               transform=None if shut else "translate(0 -9)"),
             rect(-20, 0, 40, 32, GOLD_DARK, INK, 3, rx=5), circle(0, 12, 4, INK), rect(-1.5, 13, 3, 10, INK),
             transform=tr(x, y, s))


def shackles(x, y, links=5, shut=True):
    """A chain hanging from a ring in the wall at (x, y), ending in an iron cuff."""
    items = [circle(x, y, 8, "none", IRON, 5)]
    for i in range(links):
        items.append(ellipse(x, y + 14 + i * 13, 5, 8, "none", IRON, 3.5) if i % 2 == 0 else
                     line(x, y + 8 + i * 13, x, y + 20 + i * 13, IRON, 4))
    cy = y + 22 + links * 13
    items.append(circle(x, cy + 2, 16, "none", IRON, 8) if shut else
                 path(f"M{x - 14},{cy - 6} A16,16 0 1 0 {x + 12},{cy - 9}", "none", IRON, 8))
    return g(items)


def wanted(x, y, beard=False):
    """A wanted poster pinned to the wall at (x, y): a pirate's face over a row of ruled lines."""
    return g(rect(-32, -42, 64, 84, PARCH, INK, 3), circle(0, -12, 15, "#e3c79a", INK, 2.5),
             path("M-17,-16 Q-16,-34 0,-34 Q16,-34 17,-16 Q0,-24 -17,-16 Z", INK),
             circle(-6, -12, 2, INK), circle(6, -12, 2, INK), path("M-5,-3 Q0,0 5,-3", "none", INK, 1.5),
             path("M-15,-10 Q-14,16 0,18 Q14,16 15,-10 Q6,0 0,-1 Q-6,0 -15,-10 Z", INK) if beard else None,
             [line(-22, yy, 22, yy, "#b38f54", 2.5) for yy in (20, 28, 36)], circle(0, -38, 3, RED, INK, 1.5),
             transform=tr(x, y))


def scene_62(d, right, diffs):
    d.add(stone_wall(0, 0, W, 520))
    # The high window with its bars and the moon beyond.
    d.add(rect(330, 40, 110, 84, d.lin([(0, "#3a5f94"), (1, "#6d8fc0")], 0, 40, 0, 124), INK, 5))
    d.add(circle(368, 78, 15, "#fdf3c8"), circle(377, 73, 12, "#4a6ea4"))
    diffs.add(418, 82, 44, "a bar of the window is gone")
    d.add([line(bx, 40, bx, 124, IRON, 6) for bx in ((352, 385) if right else (352, 385, 418))])
    d.add(rect(326, 120, 118, 10, "#56524c", INK, 3))
    # The torch on the wall between the cell and the window.
    diffs.add(262, 160, 35, "the torch's flame is smaller")
    d.add(rect(258, 186, 8, 46, WOOD_DARK, INK, 2.5), rect(252, 192, 20, 7, GREY_DARK, INK, 2.5),
          circle(262, 172, 26, "#ffcf6b", opacity="0.3"),
          g(path("M0,-40 Q13,-21 7,-10 Q0,-4 -7,-10 Q-13,-21 0,-40 Z", ORANGE, INK, 2.5),
            path("M0,-28 Q6,-18 3,-12 Q0,-9 -3,-12 Q-6,-18 0,-28 Z", GOLD_LIGHT),
            transform=tr(262, 186, 1, sy=pick(right, 1.0, 0.72))))
    # The wanted poster and the shackles on the wall.
    diffs.add(300, 286, 35, "the pirate on the wanted poster has grown a beard")
    d.add(wanted(300, 290, beard=right))
    diffs.add(440, 300, 35, "the cuff on the wall chain hangs open")
    d.add(shackles(440, 200, links=6, shut=not right))
    # The prisoner behind the bars of his cell, with his bowl and his straw.
    d.add(path("M10,520 Q40,490 90,500 Q140,488 200,520 Z", "#d9b85a", "#a8883a", 3))
    d.add(figure(100, 500, 1.05, **PRISONER))
    diffs.add(106, 380, 35, "the patch on the prisoner's shirt is gone")
    if not right:
        d.add(g(rect(-9, -9, 18, 18, "#8a7a5a", INK, 2), path("M-5,-5 L5,5 M5,-5 L-5,5", "none", INK, 1.5),
                transform=tr(106, 380, rot=8)))
    diffs.add(170, 500, 35, "the spoon is gone from the prisoner's bowl")
    d.add(ellipse(170, 508, 22, 8, GREY_DARK, INK, 3))
    if not right:
        d.add(line(164, 506, 186, 484, STEEL, 4), ellipse(188, 482, 5, 4, STEEL, INK, 1.5))
    d.add(rect(0, 140, 236, 14, IRON, INK, 3), rect(0, 300, 236, 10, IRON, INK, 3))
    diffs.add(150, 226, 38, "a bar of the cell is bent")
    for bx in range(20, 236, 34):
        bend = 12 if bx == 156 and right else 0
        for dx, col, sw in ((0, IRON, 8), (-2, "#6a6a72", 2)):
            d.add(path(f"M{bx + dx},156 L{bx + dx},194 C{bx + dx - bend},210 {bx + dx - bend},242 {bx + dx},258 "
                       f"L{bx + dx},518", "none", col, sw))
    diffs.add(200, 360, 35, "the padlock on the cell door hangs open")
    d.add(padlock_on(206, 372, 0.9, shut=not right))
    # The floor.
    d.add(rect(0, 520, W, 120, "#5a5650"), [line(0, yy, W, yy, "#3d3a35", 3) for yy in (520, 570, 620)],
          [line(xx + (i % 2) * 40, 520 + (i // 6) * 50, xx + (i % 2) * 40, 570 + (i // 6) * 50, "#3d3a35", 3)
           for i, xx in enumerate([60, 160, 260, 360, 460, 560] * 2)])
    # The jailer with his keys, the table with his candle and the rat.
    d.add(figure(360, 590, 1.15, **dict(JAILER, moustache=None if right else JAILER["moustache"])))
    diffs.add(360, 391, 35, "the jailer's moustache is gone")
    hx, hy = hand_at(360, 590, 1.15, 1, 34)
    diffs.add(hx, hy + 30, 35, "one key fewer hangs from the jailer's ring")
    d.add(key_ring(hx, hy + 4, keys=pick(right, 3, 1)))
    d.add(rect(236, 470, 100, 12, WOOD_LIGHT, INK, 3), rect(246, 482, 10, 70, WOOD, INK, 3),
          rect(316, 482, 10, 70, WOOD, INK, 3))
    diffs.add(262, 440, 35, "the candle on the table is shorter")
    tall = pick(right, 28, 16)
    d.add(rect(254, 470 - tall, 16, tall, CREAM, INK, 2.5), flame(262, 468 - tall),
          ellipse(262, 470, 14, 4, GOLD_DARK, INK, 2))
    d.add(g(ic.bottle(), transform=tr(306, 448, 0.26)))
    diffs.add(160, 592, 40, "the rat's tail is gone")
    d.add(rat(110, 614, 0.9, tail=not right))


SCENES = {"warehouse": (scene_60, 12, "a merchant's warehouse with a great balance, sacks, a porter, a cat and a mouse"),
          "prison": (scene_62, 12, "the fort's prison with the jailer and his keys, a prisoner behind bars and a rat")}
