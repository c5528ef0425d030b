"""Hand-drawn spot-the-difference scenes of the last voyage (levels 60 to 71), in the manner of the
other drawn scenes (tools/art_levels.py, tools/art_scenes_late.py): a place with people, animals and
things, each change drawn only in the right picture and listed with its spot. These are the game's
subtlest changes: a small part of a thing, its brightness, a thing turned or moved a little.
"""

import math

import art_icons as ic
from art_levels import cabin_cat, hanging_lantern, pick, weight
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, palm, plank_floor, sea, ship, stars_field
from art_scenes_late import quay_barrel, quay_crate, rat, treasure_chest

W, H = 480, 640


# --- People ------------------------------------------------------------------------------------------
# A standing person seen from the front, feet on (0, 0), about 210 px tall at scale 1. Arms hang from
# the shoulders at an angle from straight down (outwards positive, 180 raised overhead).

SHOULDER_Y, ARM = -148, 56


def _hand(side, angle):
    """The hand of the arm on `side` (-1 left) hanging at `angle`, in the figure's own coordinates."""
    a = math.radians(angle)
    return side * (23 + ARM * math.sin(a)), SHOULDER_Y + ARM * math.cos(a)


def hand_at(x, y, s, side, angle):
    """Where that hand is, to the nearest pixel, for a figure standing on (x, y) at scale s."""
    hx, hy = _hand(side, angle)
    return round(x + s * hx), round(y + s * hy)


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
                  path("M-36,-40 Q0,-30 36,-40", "none", p.get("hem", p["skirt"]), 5) if p.get("hem") else None,
                  ellipse(-14, -4, 10, 5, BLACK), ellipse(14, -4, 10, 5, BLACK)]
    else:
        legs = p.get("legs", NAVY)
        items += [rect(-20, -94, 17, 88, legs, INK, 3), rect(3, -94, 17, 88, legs, INK, 3),
                  ellipse(-13, -5, 15, 7, p.get("boots", BLACK), INK, 2.5),
                  ellipse(13, -5, 15, 7, p.get("boots", BLACK), INK, 2.5)]
    # The arms hang behind the body only when raised forwards; a held thing is drawn by the scene.
    arms = []
    for side, angle in ((-1, left), (1, right)):
        hx, hy = _hand(side, angle)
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


def crescent(x, y, r, col="#fdf3c8"):
    """A crescent moon of radius r at (x, y), lit on its left, drawn on its own so any sky shows through."""
    return path(f"M{x},{y - r} A{r},{r} 0 1 0 {x},{y + r} A{r * 0.5},{r} 0 1 1 {x},{y - r} Z", col)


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


def wall_torch(x, y, flame_height=1.0):
    """A torch in an iron bracket with its foot at (x, y), its flame `flame_height` times its full height."""
    return g(rect(-4, 0, 8, 46, WOOD_DARK, INK, 2.5), rect(-10, 6, 20, 7, GREY_DARK, INK, 2.5),
             circle(0, -14, 26, "#ffcf6b", opacity="0.3"),
             g(path("M0,-40 Q13,-21 7,-10 Q0,-4 -7,-10 Q-13,-21 0,-40 Z", ORANGE, INK, 2.5),
               path("M0,-28 Q6,-18 3,-12 Q0,-9 -3,-12 Q-6,-18 0,-28 Z", GOLD_LIGHT),
               transform=tr(0, 0, 1, sy=flame_height)),
             transform=tr(x, y))


def scene_62(d, right, diffs):
    d.add(stone_wall(0, 0, W, 520))
    # The high window with its bars and the moon beyond.
    d.add(rect(330, 40, 110, 84, d.lin([(0, "#3a5f94"), (1, "#6d8fc0")], 0, 40, 0, 124), INK, 5))
    d.add(crescent(368, 78, 15))
    diffs.add(418, 82, 44, "a bar of the window is gone")
    d.add([line(bx, 40, bx, 124, IRON, 6) for bx in ((352, 385) if right else (352, 385, 418))])
    d.add(rect(326, 120, 118, 10, "#56524c", INK, 3))
    # The torch on the wall between the cell and the window.
    diffs.add(262, 160, 35, "the torch's flame is smaller")
    d.add(wall_torch(262, 186, flame_height=pick(right, 1.0, 0.72)))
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
    diffs.add(hx, hy + 30, 35, "two keys are gone from the jailer's ring")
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


# --- Level 65: the mermaid's grotto -------------------------------------------------------------------

TAIL, TAIL_DARK, MERMAID_HAIR = "#2fa88a", "#1d7862", "#d9542b"


def mermaid(x, y, s=1.0, comb=True, fin=1.0):
    """A mermaid sitting on a rock with her hips at (x, y), combing her long hair with her raised hand,
    her tail curling down the rock to the left with a fin `fin` times its usual size."""
    tail = "M-22,0 Q-30,40 -70,56 Q-110,66 -128,48 L-118,40 Q-100,50 -72,40 Q-40,28 22,0 Z"
    fx, fy = -124, 44
    fin_d = "M0,0 Q-22,-30 -44,-34 Q-30,-12 -34,6 Q-20,0 0,0 Z M0,0 Q-18,22 -40,34 Q-24,14 -20,6 Z"
    return g(path("M-26,-96 Q-48,-40 -34,-6 L-16,-10 Q-26,-50 -10,-90 Z", MERMAID_HAIR, INK, 3),
             path(tail, TAIL, INK, 3.5),
             [path(f"M{-40 - k * 18},{34 + k * 5} q6,-8 12,0", "none", TAIL_DARK, 2.5) for k in range(4)],
             g(path(fin_d, TAIL, INK, 3), transform=tr(fx, fy, fin)),
             path("M-22,0 Q-26,-40 -18,-70 L18,-70 Q26,-40 22,0 Z", SKIN, INK, 3),
             path("M-18,-50 Q-10,-60 -2,-50 Q-10,-42 -18,-50 Z M2,-50 Q10,-60 18,-50 Q10,-42 2,-50 Z", PURPLE, INK, 2),
             line(-16, -70, -34, -28, INK, 11), line(-16, -70, -34, -28, SKIN, 6), circle(-34, -26, 6, SKIN, INK, 2),
             line(16, -68, 30, -104, INK, 11), line(16, -68, 30, -104, SKIN, 6), circle(30, -106, 6, SKIN, INK, 2),
             rect(-6, -80, 12, 12, SKIN, INK, 2), circle(0, -94, 18, SKIN, INK, 3),
             path("M-20,-96 Q-20,-118 0,-116 Q22,-118 22,-94 Q12,-106 0,-104 Q-12,-104 -20,-96 Z",
                  MERMAID_HAIR, INK, 2.5),
             circle(-7, -95, 2.4, BLACK), circle(7, -95, 2.4, BLACK), path("M-5,-85 Q0,-81 5,-85", "none", INK, 2),
             [circle(-8 + k * 8, -74, 3.5, WHITE, INK, 1.5) for k in range(3)],
             g(rect(-4, -20, 8, 12, GOLD, INK, 2), rect(-12, -8, 24, 8, GOLD, INK, 2),
               [line(-10 + k * 5, 0, -10 + k * 5, 8, INK, 2) for k in range(5)], transform=tr(30, -106, 1.15, rot=-30))
             if comb else None,
             transform=tr(x, y, s))


def striped_fish(x, y, s=1.0, stripes=2, flip=False, col=ORANGE):
    """A small reef fish with white bands, nose to the left (to the right when flipped)."""
    bands = [(-14, 9), (10, 10.5)][:stripes]
    return g(path("M28,0 L52,-20 L48,0 L52,20 Z", col, INK, 3), ellipse(-4, 0, 36, 22, col),
             [path(f"M{bx},-21 Q{bx + 6},0 {bx},21", "none", WHITE, w) for bx, w in bands],
             ellipse(-4, 0, 36, 22, "none", INK, 3), circle(-26, -5, 5, WHITE, INK, 2), circle(-27, -5, 2.5, BLACK),
             transform=tr(x, y, -s if flip else s, sy=s))


def clam(x, y, s=1.0, black_pearl=False):
    """An open clam on the sea floor at (x, y) holding three pearls, the right one black or white."""
    return g(path("M-40,0 Q-44,-46 0,-52 Q44,-46 40,0 Z", "#c9a0b8", INK, 3),
             [path(f"M0,-4 L{k * 12},-48", "none", "#a07890", 2) for k in (-3, -1, 1, 3)],
             path("M-42,0 Q0,20 42,0 Q0,8 -42,0 Z", "#e8c0d8", INK, 3),
             ellipse(0, 0, 34, 8, "#6a3a5a"),
             [circle(-18 + k * 18, -4, 9.5, "#3a3440" if black_pearl and k == 2 else WHITE, INK, 2) for k in range(3)],
             transform=tr(x, y, s))


def jelly(x, y, s=1.0, tentacles=5):
    """A jellyfish drifting at (x, y) with `tentacles` tentacles."""
    return g([path(f"M{tx},10 Q{tx + 14},34 {tx},52 Q{tx - 14},66 {tx + 4},82", "none", PINK, 8)
              for tx in (-36, -18, 0, 18, 36)[:tentacles]],
             path("M-56,14 C-60,-72 60,-72 56,14 Q42,4 28,14 Q14,4 0,14 Q-14,4 -28,14 Q-42,4 -56,14 Z", PINK, INK, 5),
             circle(-16, -18, 6, BLACK), circle(16, -18, 6, BLACK), path("M-8,-4 Q0,2 8,-4", "none", INK, 3),
             transform=tr(x, y, s))


def waving_crab(x, y, s=1.0, raised=True):
    """A crab at (x, y) with its right claw raised high, or lowered to its side."""
    arm = "M30,-10 Q52,-30 50,-46"
    return g(ic.crab(claws=(True, False)),
             g(path(arm, "none", INK, 12), path(arm, "none", RED, 6),
               path("M50,-44 Q78,-56 66,-82 L56,-62 L40,-74 Q30,-52 50,-44 Z", RED, INK, 4),
               transform=None if raised else "rotate(40 30 -10)"),
             transform=tr(x, y, s))


def crystal(x, y, s=1.0, tip=True):
    """A cluster of glowing crystals growing from the rock at (x, y); the tallest one's tip may be broken."""
    col, edge = "#a8f0ff", "#4ab8d8"
    top = [(4, -40), (12, -64), (18, -36)] if tip else [(4, -34), (18, -30)]
    return g(poly([(-10, 0), (-16, -30), (-8, -48), (0, -30), (2, 0)], col, edge, 2.5),
             poly([(0, 0)] + top + [(14, 0)], col, edge, 2.5),
             poly([(12, 0), (22, -22), (30, -26), (26, 0)], col, edge, 2.5), transform=tr(x, y, s))


def scene_65(d, right, diffs):
    d.add(rect(0, 0, W, H, d.lin([(0, "#1e3a44"), (1, "#0e1e26")], 0, 0, 0, H)))
    # The mouth of the grotto with the sea and the sky beyond, and a rowboat looking in.
    d.add(path("M150,0 L330,0 Q350,90 320,170 L160,170 Q130,90 150,0 Z",
               d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 120)))
    diffs.add(248, 62, 35, "the pirate in the rowboat has lost his hat")
    d.add(figure(248, 166, 0.58, coat=RED, hat="tricorn" if not right else None, hat_color=BLACK, arms=(20, 20),
                 beard="#3a2a1a"))
    d.add(path("M152,126 L328,126 Q326,150 320,170 L160,170 Q154,150 152,126 Z", SEA))
    d.add(g(ic.rowboat(), transform=tr(250, 134, 0.46)))
    # The rock walls, the stalactites and the crystals.
    d.add(path("M0,0 L150,0 Q130,90 160,170 Q120,250 60,300 Q20,330 0,320 Z", "#2a4650", INK, 3),
          path("M480,0 L330,0 Q350,90 320,170 Q380,240 430,300 Q460,330 480,320 Z", "#2a4650", INK, 3))
    d.add([path(f"M{sx - 10},0 L{sx + 10},0 L{sx},{ln} Z", "#345560", INK, 2.5)
           for sx, ln in ((40, 60), (96, 44), (380, 52), (436, 70))])
    diffs.add(96, 62, 35, "a drop is falling from a stalactite")
    if right:
        d.add(path("M96,52 Q107,70 96,80 Q85,70 96,52 Z", "#a8f0ff", INK, 1.5))
    diffs.add(414, 212, 38, "the tip of a crystal on the right wall has broken off")
    d.add(crystal(60, 250, 1.1), crystal(404, 244, 1.0, tip=not right), crystal(440, 290, 0.8))
    # The water, with the rock in it where the mermaid sits.
    d.add(rect(0, 300, W, 340, d.lin([(0, "#2a8aa0"), (1, "#0e4a5e")], 0, 300, 0, 640)))
    d.add(path(wave_path(0, W, 302, 4, 40, 310), "#5fb8cc"))
    d.add(path("M40,470 Q60,360 150,350 Q250,344 300,400 Q330,440 320,480 Z", "#4a5a60", INK, 3.5))
    diffs.add(44, 427, 50, "the mermaid's tail fin is smaller")
    diffs.add(230, 260, 35, "the mermaid has put down her comb")
    d.add(mermaid(212, 376, 1.15, comb=not right, fin=pick(right, 1.0, 0.88)))
    diffs.add(304, 350, 35, "the crab's raised claw is lower")
    d.add(waving_crab(290, 384, 0.34, raised=not right))
    # Under the water: fish, a jellyfish, the sea floor with a clam, a starfish and a sunken chest.
    diffs.add(400, 420, 35, "the fish has one white band fewer")
    d.add(striped_fish(400, 420, 0.9, stripes=pick(right, 2, 1)))
    d.add(striped_fish(90, 520, 0.7, flip=True, col=GOLD))
    diffs.add(380, 510, 35, "the jellyfish has one tentacle fewer")
    d.add(jelly(380, 490, 0.5, tentacles=pick(right, 5, 4)))
    diffs.add(232, 530, 35, "a bubble fewer rises from the deep")
    d.add([circle(bx, by, br, "none", "#d6f2f6", 3, opacity="0.85")
           for bx, by, br in ((226, 470, 6), (240, 500, 8), (232, 530, 7))[:pick(right, 3, 2)]])
    d.add(path("M0,600 Q120,580 240,596 Q360,610 480,590 L480,640 L0,640 Z", SAND_DARK, INK, 3))
    diffs.add(150, 580, 35, "a pearl in the clam is black")
    d.add(clam(150, 594, 0.9, black_pearl=right))
    diffs.add(260, 604, 35, "the starfish is turned a little")
    d.add(g(ic.starfish(), transform=tr(260, 606, 0.28, rot=pick(right, 0, 24))))
    d.add(g(ic.seahorse(), transform=tr(60, 470, 0.4)))
    diffs.add(400, 590, 35, "the sunken chest has lost its lock plate")
    d.add(treasure_chest(400, 624, 0.6, plate=not right))


# --- Level 67: the governor's ballroom -------------------------------------------------------------------

GOVERNOR = dict(coat=RED_DARK, shirt=CREAM, sash=GOLD, hat="wig", hat_color="#eeeae0", legs=CREAM, boots=BLACK,
                arms=(8, 30), mouth="flat", moustache="#8a8a8a", buttons=(-120, -106))
# The dancers hold hands between them, so their inner arms reach halfway across.
DANCER = dict(coat=NAVY, shirt=WHITE, legs=CREAM, hair="#5a3a1a", arms=(10, 24), buttons=(-118, -104))
LADY = dict(coat=PINK, skirt=PINK, hem=CREAM, hat="bun", hat_color="#e0b050", skin="#f6d8b4", arms=(24, 10))
FIDDLER = dict(coat="#3a6a4a", shirt=CREAM, legs="#2a2a30", hat="tricorn", hat_color="#2b2b33", arms=(70, 40),
               beard="#7a5a3a")


def chandelier(x, y, s=1.0, lit=(True,) * 6):
    """A brass chandelier hanging from the ceiling at (x, y) with six candles, each lit or not."""
    items = [line(0, 0, 0, 60, GOLD_DARK, 4), ellipse(0, 66, 14, 9, GOLD, INK, 2.5),
             path("M-96,84 Q0,124 96,84", "none", INK, 9), path("M-96,84 Q0,124 96,84", "none", GOLD, 5)]
    for k, on in enumerate(lit):
        cx = -96 + k * 38.4
        cy = 84 + 40 * (1 - ((cx / 96) ** 2))
        items += [rect(cx - 4, cy - 22, 8, 20, CREAM, INK, 2), ellipse(cx, cy - 1, 9, 3.5, GOLD, INK, 2)]
        if on:
            items.append(flame(cx, cy - 22))
    return g(items, transform=tr(x, y, s))


def curtain(x, y, w, h, flip=False):
    """A red drape hanging from (x, y), gathered by a gold tie a little below its middle."""
    ty = h * 0.55
    d = (f"M0,0 L{w},0 Q{w * 0.5},{ty * 0.6} {w * 0.3},{ty} Q{w * 0.6},{ty + (h - ty) * 0.5} {w * 0.9},{h} L0,{h} Z")
    return g(path(d, RED, INK, 3), path(f"M{w * 0.3},{ty * 0.2} Q{w * 0.2},{ty * 0.6} {w * 0.12},{h * 0.95}", "none",
                                        RED_DARK, 3),
             rect(-4, ty - 6, w * 0.42, 12, GOLD, INK, 2, rx=5), transform=tr(x, y, -1 if flip else 1, sy=1))


def fan(x, y, s=1.0, spread=True, rot=0):
    """A lady's fan held at (x, y): spread open, or folded shut."""
    if spread:
        body = [path("M0,0 L-34,-26 A42,42 0 0 1 34,-26 Z", CREAM, INK, 2.5),
                [line(0, 0, 42 * math.sin(math.radians(a)), -42 * math.cos(math.radians(a)), "#c9a0b8", 2)
                 for a in range(-48, 60, 16)]]
    else:
        body = [path("M-3,0 L-7,-42 L7,-42 L3,0 Z", CREAM, INK, 2.5)]
    return g(body, transform=tr(x, y, s, rot=rot))


def small_dog(x, y, s=1.0, spot=True):
    """A little white dog standing on (x, y) facing left, with a dark patch on its back or without."""
    tail = "M34,-30 Q46,-48 40,-58"
    return g(path(tail, "none", INK, 8), path(tail, "none", CREAM, 4),
             [rect(lx, -20, 9, 20, CREAM, INK, 2.5, rx=3) for lx in (-26, -12, 14, 26)],
             ellipse(4, -28, 36, 16, CREAM, INK, 3),
             ellipse(12, -33, 16, 10, "#6a4a3a") if spot else None,
             circle(-32, -42, 14, CREAM, INK, 3),
             path("M-40,-52 Q-50,-40 -42,-30 Q-36,-40 -34,-50 Z", "#6a4a3a", INK, 2),
             circle(-37, -44, 2.2, BLACK), circle(-46, -38, 3, BLACK), transform=tr(x, y, s))


def fiddle_and_bow(x, y, s, arms, bow_turn=0):
    """The fiddle under the left hand and the bow in the right hand of a fiddler standing on (x, y) at
    scale s with his arms at `arms`; the bow turned by `bow_turn` degrees."""
    fx, fy = hand_at(x, y, s, -1, arms[0])
    bx, by = hand_at(x, y, s, 1, arms[1])
    return g(g(ellipse(0, 0, 10, 16, WOOD_LIGHT, INK, 2), ellipse(0, 10, 8, 8, WOOD_LIGHT, INK, 2),
               line(0, -14, 0, -34, WOOD_DARK, 3), transform=tr(fx + 14, fy - 6, rot=60)),
             g(line(0, 0, -46, 0, INK, 6), line(0, 0, -46, 0, "#e8e0c8", 2.5), transform=tr(bx, by, rot=bow_turn)))


def punch_table(d, right, diffs):
    """The refreshment table at the front right: a punch bowl with its ladle and a cake with cherries."""
    d.add(rect(330, 520, 160, 16, CREAM, INK, 3), path("M330,536 L490,536 L490,600 Q410,590 330,600 Z", WHITE, INK, 3),
          [line(xx, 536, xx - 6, 596, "#d8d0c0", 2) for xx in (360, 400, 440, 480)])
    diffs.add(400, 478, 35, "the ladle is gone from the punch bowl")
    if not right:
        d.add(line(382, 504, 410, 461, GREY_DARK, 6.5), ellipse(412, 459, 8.5, 6.5, STEEL, INK, 2))
    d.add(path("M336,500 Q340,522 370,522 Q400,522 404,500 Z", "#c8e0e8", INK, 3),
          ellipse(370, 500, 34, 7, RED, INK, 2.5), rect(362, 520, 16, 4, GREY_DARK))
    d.add(rect(420, 484, 56, 34, "#f3d9b0", INK, 3, rx=4), rect(420, 484, 56, 10, WHITE, INK, 2, rx=4),
          ellipse(448, 518, 36, 5, GOLD_LIGHT, INK, 2), [circle(cx, 480, 5.5, RED, INK, 1.5) for cx in (434, 448, 462)])


def scene_67(d, right, diffs):
    d.add(rect(0, 0, W, 430, "#4f6f7a"))
    d.add([rect(x, 330, 80, 90, "none", "#3a565e", 3) for x in range(0, W, 80)])
    d.add(rect(0, 420, W, 12, "#b89a60", INK, 3))
    # The two tall windows on the night, with their drapes.
    for wx in (20, 370):
        d.add(path(f"M{wx},330 L{wx},110 Q{wx + 45},50 {wx + 90},110 L{wx + 90},330 Z", NAVY, INK, 4),
              line(wx + 45, 66, wx + 45, 330, "#c8b890", 4), line(wx, 200, wx + 90, 200, "#c8b890", 4))
    diffs.add(64, 160, 35, "a star fewer shines in the left window")
    d.add([poly(star_points(sx, sy, 11, 4.4), "#fff6c8") for sx, sy in ((44, 130), (80, 266), (400, 140), (440, 250))
           + (((66, 168),) if not right else ())])
    d.add(curtain(2, 60, 44, 290), curtain(478, 60, 44, 290, flip=True))
    d.add(curtain(370, 60, 40, 290, flip=False), curtain(110, 60, 40, 290, flip=True))
    # The portrait of the governor and the chandelier before it.
    d.add(rect(186, 150, 108, 140, GOLD, INK, 4), rect(196, 160, 88, 120, "#3a5a4a", INK, 2),
          path("M206,280 Q210,236 240,232 Q270,236 274,280 Z", RED_DARK, INK, 2), circle(240, 214, 17, SKIN, INK, 2),
          ellipse(240, 196, 20, 11, "#eeeae0", INK, 2), circle(234, 214, 2, BLACK), circle(246, 214, 2, BLACK))
    diffs.add(240, 208, 35, "the governor in the portrait has lost the curls of his wig")
    if not right:
        d.add(circle(222, 208, 7.5, "#eeeae0", INK, 1.5), circle(258, 208, 7.5, "#eeeae0", INK, 1.5))
    d.add(path("M240,220 Q230,216 224,226 Q233,223 240,225 Q247,223 256,226 Q250,216 240,220 Z", "#6a6a6a", INK, 1.5))
    diffs.add(221, 90, 35, "a candle on the chandelier has gone out")
    d.add(chandelier(240, 0, 1.0, lit=(True, True, not right, True, True, True)))
    # The floor of black and white squares.
    d.add(rect(0, 432, W, 208, "#f0ece0"))
    d.add([rect(x, y, 60, 52, "#3a3a44")
           for row, y in enumerate(range(432, 640, 52)) for x in range((row % 2) * 60, W, 120)])
    # The fiddler on the dais by the right window.
    d.add(rect(340, 414, 140, 20, WOOD, INK, 3))
    d.add(figure(424, 414, 0.8, **dict(FIDDLER, feather=GOLD_LIGHT if right else None)))
    bx, by = hand_at(424, 414, 0.8, 1, FIDDLER["arms"][1])
    diffs.add(bx - 18, by - 4, 35, "the fiddler's bow is turned")
    diffs.add(450, 230, 35, "a feather is stuck in the fiddler's hat")
    d.add(fiddle_and_bow(424, 414, 0.8, FIDDLER["arms"], bow_turn=pick(right, 10, -11)))
    # The governor with his cane and sash.
    d.add(figure(80, 600, 1.1, **GOVERNOR))
    diffs.add(66, 449, 35, "the medal on the governor's sash is gone")
    if not right:
        d.add(poly(star_points(66, 449, 10, 4.5), GOLD_LIGHT, INK, 1.5))
    cx, cy = hand_at(80, 600, 1.1, 1, 30)
    diffs.add(cx, cy - 20, 35, "the knob of the governor's cane is gone")
    d.add(line(cx, cy - 18, cx + 8, 610, INK, 6), line(cx, cy - 18, cx + 8, 610, WOOD_DARK, 3))
    d.add(circle(cx, cy, 7, SKIN, INK, 2.5))
    if not right:
        d.add(circle(cx, cy - 22, 8, GOLD, INK, 2))
    # The dancing couple.
    d.add(figure(190, 580, 1.1, **DANCER))
    diffs.add(290, 536, 42, "the lady's gown has lost the frill at its hem")
    diffs.add(290, 402, 35, "the lady's necklace is gone")
    d.add(figure(290, 580, 1.1, **dict(LADY, hem=None if right else CREAM)))
    if not right:
        d.add([circle(290 + 6 * k, 406 - abs(k) * 2, 3.6, WHITE, INK, 1) for k in range(-2, 3)])
    lx, ly = hand_at(290, 580, 1.1, 1, LADY["arms"][1])
    diffs.add(lx + 2, ly - 16, 35, "the lady's fan is folded shut")
    d.add(fan(lx, ly, 0.62, spread=not right, rot=10))
    # The little dog and the refreshment table.
    diffs.add(156, 596, 35, "the little dog's patch is gone")
    d.add(small_dog(150, 626, 0.9, spot=not right))
    punch_table(d, right, diffs)


# --- Level 69: the treasure dig ------------------------------------------------------------------------

CAPTAIN = dict(coat=NAVY, shirt=CREAM, hat="tricorn", hat_color=BLACK, feather=RED, legs="#5a4a3a", boots=BLACK,
               belt=WOOD_DARK, beard="#2e1e12", arms=(40, 46), eyepatch=1)
DIGGER = dict(coat="#e8e0cc", hat="bandana", hat_color=BLUE, legs=WOOD_DARK, arms=(40, 40), skin="#d8a070",
              skin_dark="#a87040", mouth="open")
MONKEY = "#8a5a34"


def monkey(x, y, s=1.0, tail=True):
    """A monkey clinging to a palm trunk at (x, y), with its curled tail or without."""
    t = "M0,24 Q30,40 34,16 Q36,0 24,4"
    return g([path(t, "none", INK, 9), path(t, "none", MONKEY, 5)] if tail else None,
             ellipse(0, 8, 18, 24, MONKEY, INK, 3), ellipse(0, 12, 10, 14, "#d8b080"),
             line(-14, -4, -26, 14, INK, 9), line(-14, -4, -26, 14, MONKEY, 5),
             line(14, -4, 26, 14, INK, 9), line(14, -4, 26, 14, MONKEY, 5),
             circle(-16, -30, 7, "#d8b080", INK, 2.5), circle(16, -30, 7, "#d8b080", INK, 2.5),
             circle(0, -26, 16, MONKEY, INK, 3), ellipse(0, -22, 11, 9, "#e8c8a0"),
             circle(-5, -28, 2.2, BLACK), circle(5, -28, 2.2, BLACK), path("M-4,-19 Q0,-16 4,-19", "none", INK, 1.5),
             transform=tr(x, y, s))


def pickaxe(x, y, s=1.0, rot=0):
    """A pickaxe stuck in the ground at (x, y), its head turned by `rot` degrees about the handle."""
    return g(line(0, 0, 0, -70, INK, 9), line(0, 0, 0, -70, WOOD_LIGHT, 5),
             g(path("M-36,4 Q0,-12 36,4 L34,8 Q0,-4 -34,8 Z", GREY_DARK, INK, 2.5), transform=tr(0, -70, rot=rot)),
             transform=tr(x, y, s))


def skull_stake(x, y, s=1.0, rot=0):
    """A warning skull on a stake driven into the sand at (x, y), the skull turned by `rot`."""
    return g(line(0, 0, 0, -60, INK, 8), line(0, 0, 0, -60, WOOD, 4),
             g(ic.skull(), transform=tr(0, -70, 0.2, rot=rot)), transform=tr(x, y, s))


def scene_69(d, right, diffs):
    d.add(rect(0, 0, W, 200, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 200)))
    d.add(cloud(120, 70, 0.4), cloud(380, 60, 0.4))
    diffs.add(220, 120, 35, "a gull flies over the sea")
    if right:
        d.add(gull(220, 122, 1.2))
    d.add(rect(0, 170, W, 70, SEA), sea(d, 0, W, 172, 240, bands=2, amp=3, length=36))
    # The ship at anchor, her flag flying.
    d.add(g(ship(cannons=3, stripe=None, gold=False, figurehead=False, lanterns=False, flag=None, emblem=False),
            transform=tr(330, 214, 0.22)))
    diffs.add(352, 88, 35, "the ship's flag is shorter")
    fl = pick(right, 26, 13)
    d.add(line(334, 95, 334, 78, WOOD_DARK, 2), path(f"M334,78 L{334 + fl},84 L334,92 Z", BLACK, INK, 1.5))
    # The island: sand, the jungle behind, a palm with a monkey on it and coconuts beneath.
    d.add(path("M0,230 Q240,210 480,232 L480,640 L0,640 Z", SAND, SAND_DARK, 3))
    d.add([circle(bx, 236, br, GREEN_DARK, INK, 3) for bx, br in ((330, 30), (380, 40), (440, 34), (480, 44))])
    d.add(palm(70, 430, 250, lean=10, s=0.85, coconuts=True))
    diffs.add(100, 310, 35, "the monkey's tail is gone")
    d.add(monkey(76, 290, 0.9, tail=not right))
    diffs.add(26, 430, 35, "one coconut fewer lies under the palm")
    nuts = ((12, 446), (32, 442), (22, 426))[:pick(right, 3, 2)]
    d.add([circle(cx, cy, 8.5, WOOD_DARK, INK, 2.5) for cx, cy in nuts])
    # The warning skull on its stake, and footprints leading to the pit.
    diffs.add(270, 270, 35, "the skull on the stake is turned")
    d.add(skull_stake(270, 340, 1.0, rot=pick(right, 0, 14)))
    diffs.add(208, 346, 35, "a footprint fewer in the sand")
    steps = ((150, 300), (170, 314), (188, 330), (208, 346))[:pick(right, 4, 3)]
    d.add([ellipse(fx, fy, 6, 10, SAND_DARK) for fx, fy in steps])
    # The heap of dug sand with the pickaxe in it.
    d.add(path("M330,470 Q360,390 410,392 Q470,400 480,470 Z", SAND_DARK, INK, 3))
    diffs.add(420, 362, 40, "the pickaxe's head is turned")
    d.add(pickaxe(420, 432, 1.0, rot=pick(right, 0, -6)))
    # The pit, with the chest's lid showing and the digger standing in it with his shovel.
    d.add(ellipse(250, 510, 130, 46, "#6a4a2a", INK, 4))
    diffs.add(250, 492, 35, "a gold band on the chest's lid is gone")
    d.add(path("M166,516 L166,494 Q220,466 274,494 L274,516 Z", WOOD, INK, 3))
    d.add([rect(bx - 6, 478, 12, 38, GOLD, INK, 2) for bx in ((190, 220, 250) if not right else (190, 220))])
    diffs.add(346, 372, 35, "the knot of the digger's bandana is gone")
    d.add(figure(320, 560, 1.0, **dict(DIGGER, knot=not right)))
    hx, hy = hand_at(320, 560, 1.0, 1, 40)
    d.add(g(ic.shovel(), transform=tr(hx + 16, hy + 20, 0.42, rot=20)))
    d.add(path("M120,510 A130,46 0 0 0 380,510 L380,640 L120,640 Z", SAND),
          path("M120,510 A130,46 0 0 0 380,510", "none", INK, 4))
    # The captain with his map and the parrot on his shoulder.
    d.add(figure(80, 620, 1.1, **CAPTAIN))
    d.add(g(ic.parrot(perch=False), transform=tr(50, 418, 0.26)))
    mx, my = hand_at(80, 620, 1.1, 1, 46)
    trail = path("M-20,10 Q-6,-8 10,0", "none", RED, 2, stroke_dasharray="4 3")
    d.add(g(rect(-30, -22, 60, 44, PARCH, INK, 2.5), trail, transform=tr(mx + 14, my - 12, rot=-8)))
    diffs.add(mx + 26, my - 16, 35, "the X on the captain's map is gone")
    if not right:
        d.add(g(line(-6, -6, 6, 6, RED, 3.5), line(6, -6, -6, 6, RED, 3.5), transform=tr(mx + 26, my - 16)))
    diffs.add(442, 560, 35, "the crab has lost a claw")
    d.add(g(ic.crab(claws=(True, not right)), transform=tr(420, 590, 0.36)))
    diffs.add(300, 610, 35, "the lantern on the sand is not lit")
    d.add(hanging_lantern(300, 560, 0.33, lit=not right))


# --- Level 71: the crew's victory feast on the beach ------------------------------------------------------

FEAST_CAPTAIN = dict(coat=RED_DARK, shirt=CREAM, hat="tricorn", hat_color=BLACK, feather=GOLD, legs="#3a3a44",
                     belt=BLACK, beard="#2e1e12", arms=(16, 170), mouth="open")
DANCER_PIRATE = dict(coat="#2f6fb0", legs=CREAM, hat="bandana", hat_color=RED, belt=BLACK, arms=(150, 24),
                     mouth="open", skin="#d8a070", skin_dark="#a87040", earring=True)
FIDDLER_PIRATE = dict(coat="#5a7a3a", legs="#4a3a2a", hat="cap", hat_color="#6a3a8a", band=GOLD, arms=(72, 20),
                      beard="#9a9a9a", mouth="smile")


def bonfire(x, y, s=1.0, flames=1.0, logs=3):
    """A beach fire on (x, y): crossed logs and flames `flames` times their full height."""
    logs_at = [(34, 6, 16), (0, 12, 0), (-34, 6, -16)][:logs]
    return g(ellipse(0, 10, 70, 14, "#3a2a1a"),
             [g(rect(-40, -7, 80, 14, WOOD_DARK, INK, 3, rx=6), transform=tr(lx, ly, rot=rot))
              for lx, ly, rot in logs_at],
             g(path("M-40,0 Q-50,-50 -20,-80 Q-18,-50 0,-40 Q-6,-90 20,-120 Q24,-70 40,-60 Q50,-30 40,0 Z",
                    ORANGE, INK, 3),
               path("M-22,0 Q-26,-34 -8,-54 Q-4,-30 8,-28 Q10,-60 22,-70 Q30,-36 22,0 Z", GOLD_LIGHT),
               transform=tr(0, 0, 1, sy=flames)),
             transform=tr(x, y, s))


def mug_raised(x, y, s=1.0, foam=True):
    """A tankard held up at (x, y), foaming over or not."""
    return g(rect(-12, -14, 24, 30, "#b97a3c", INK, 2.5, rx=3), path("M12,-8 Q24,-8 24,2 Q24,12 12,12", "none", INK, 3),
             path("M-14,-12 Q-16,-24 -6,-22 Q0,-30 8,-22 Q16,-24 14,-12 Z", CREAM, INK, 2) if foam else None,
             transform=tr(x, y, s))


def roast(x, y, s=1.0, legs=2):
    """A roast bird on a platter at (x, y), with `legs` drumsticks."""
    return g(ellipse(0, 8, 44, 9, GREY, INK, 2.5), ellipse(0, -6, 30, 18, "#c9782e", INK, 3),
             [g(ellipse(0, 0, 10, 7, "#b8682a", INK, 2.5), line(8, 0, 20, 0, CREAM, 5), circle(21, -2, 3.5, CREAM),
                circle(21, 2, 3.5, CREAM), transform=tr(sx * 26, -12, sx, sy=1)) for sx in (1, -1)[:legs]],
             path("M-14,-14 Q0,-22 14,-14", "none", GOLD_LIGHT, 3, opacity="0.7"), transform=tr(x, y, s))


def scene_71(d, right, diffs):
    d.add(rect(0, 0, W, 300, d.lin([(0, "#2a2050"), (0.6, "#8a4a6a"), (1, "#f0a060")], 0, 0, 0, 300)))
    d.add(stars_field(W, 200, 14, 71, 120))
    diffs.add(150, 60, 35, "a star fewer shines in the sky")
    if not right:
        d.add(poly(star_points(150, 60, 9.5, 4), "#fff6c8"))
    d.add(crescent(380, 70, 30))
    d.add(rect(0, 250, W, 60, "#3a4a7a"), sea(d, 0, W, 252, 310, night=True, bands=2, amp=3, length=36))
    d.add(g(ship(cannons=3, stripe=None, gold=False, figurehead=False, lanterns=False, flag="jolly", emblem=False,
                 night=True, cabin=False), transform=tr(380, 274, 0.2)))
    d.add(path("M0,300 Q240,284 480,300 L480,640 L0,640 Z", "#d8b880", "#b8985a", 3))
    # Two palms with a string of lanterns between them.
    d.add(palm(20, 420, 300, lean=8, s=0.8), palm(464, 420, 300, lean=-8, s=0.8))
    d.add(path("M40,190 Q240,250 440,190", "none", INK, 2.5))
    for k, lx in enumerate((100, 170, 240, 310, 380)):
        ly = round(190 + 60 * (1 - ((lx - 240) / 200) ** 2) * 0.82 - 2)
        if k == 4:
            diffs.add(lx, ly + 26, 35, "a lantern on the string has gone out")
        d.add(hanging_lantern(lx, ly, 0.305 if k == 4 else 0.28, lit=not (k == 4 and right)))
    # The fire in the middle of the beach.
    diffs.add(206, 442, 42, "a log of the fire is gone")
    d.add(bonfire(240, 434, 0.9, logs=pick(right, 3, 2)))
    diffs.add(270, 318, 35, "a spark flies up from the fire")
    if right:
        d.add(circle(270, 318, 6, "#e05a20", INK, 1.5))
    # The captain raising his tankard beside the chest of gold.
    d.add(figure(96, 520, 1.05, **FEAST_CAPTAIN))
    mx, my = hand_at(96, 520, 1.05, 1, 170)
    diffs.add(mx, my - 22, 35, "the foam is gone from the captain's tankard")
    d.add(mug_raised(mx, my - 12, 1.1, foam=not right))
    d.add(treasure_chest(40, 560, 0.42))
    diffs.add(72, 588, 35, "a ruby by the chest has rolled a little")
    d.add([poly([(cx - 8, cy), (cx - 4, cy - 6), (cx + 4, cy - 6), (cx + 8, cy), (cx, cy + 7)], RED, INK, 1.5)
           for cx, cy in ((54, 576), pick(right, (78, 584), (72, 589)))])
    # The dancer and the fiddler by the fire.
    diffs.add(318, 460, 35, "the dancer's belt is gone")
    d.add(figure(318, 552, 0.95, **dict(DANCER_PIRATE, belt=None if right else BLACK)))
    d.add(figure(428, 520, 0.9, **FIDDLER_PIRATE))
    bx, by = hand_at(428, 520, 0.9, 1, FIDDLER_PIRATE["arms"][1])
    diffs.add(bx - 18, by - 2, 35, "the fiddler's bow is turned")
    d.add(fiddle_and_bow(428, 520, 0.9, FIDDLER_PIRATE["arms"], bow_turn=pick(right, 8, -5)))
    # The feast table along the front.
    d.add(rect(130, 560, 350, 14, WOOD_LIGHT, INK, 3), rect(140, 574, 12, 66, WOOD, INK, 3),
          rect(460, 574, 12, 66, WOOD, INK, 3))
    diffs.add(198, 538, 35, "the roast has lost a drumstick")
    d.add(roast(232, 552, 1.05, legs=pick(right, 2, 1)))
    diffs.add(330, 540, 35, "one orange fewer in the fruit bowl")
    d.add(path("M300,556 Q330,576 360,556 Z", "#9a6a3a", INK, 2.5))
    oranges = ((316, 548), (344, 548), (330, 534))[:pick(right, 3, 2)]
    d.add([g(ic.orange_fruit(), transform=tr(ox, oy, 0.19)) for ox, oy in oranges])
    diffs.add(410, 530, 35, "the bottle on the table has lost its cork")
    d.add(rect(402, 520, 16, 40, "#2f6f4a", INK, 2.5, rx=4), rect(406, 508, 8, 14, "#2f6f4a", INK, 2))
    if not right:
        d.add(rect(403, 496, 14, 13, WOOD_LIGHT, INK, 1.5, rx=2))
    d.add(mug_raised(444, 548, 0.7))
    # The cat with its fish on the sand, and the parrot on a barrel.
    d.add(cabin_cat(104, 640, 0.42))
    diffs.add(152, 614, 35, "the cat's fish has lost its tail")
    d.add(g(ellipse(0, 0, 16, 7, GREY, INK, 2), circle(-10, -1, 1.8, BLACK),
            path("M14,0 L26,-8 L24,0 L26,8 Z", GREY, INK, 2) if not right else None, transform=tr(136, 620)))


SCENES = {
    "warehouse": (scene_60, 12, "a merchant's warehouse with a great balance, sacks, a porter, a cat and a mouse"),
    "prison": (scene_62, 12, "the fort's prison with the jailer and his keys, a prisoner behind bars and a rat"),
    "grotto": (scene_65, 12, "a mermaid's grotto with the mermaid on her rock, fish, a crab, a clam and a chest"),
    "ballroom": (scene_67, 12, "the governor's ballroom with a chandelier, dancers, a fiddler, the governor and a dog"),
    "dig": (scene_69, 12, "the treasure dig with the captain and his map, a digger in the pit, a monkey and a crab"),
    "feast": (scene_71, 12, "the crew's victory feast on the beach by night: a fire, lanterns, a fiddler, a table"),
}
