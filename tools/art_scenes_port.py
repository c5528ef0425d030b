"""Hand-drawn spot-the-difference scenes aboard ship and in port (levels 33 to 44): the hold, the gun
deck, the lighthouse keeper's room, the harbour master's office, the rigging and the sailmaker's
loft. As in tools/art_scenes_late.py each change is drawn only in the right picture and listed with
its spot; these are subtler still: a small part of a thing, a hand of a clock, a thing turned or
moved a little, a patch a shade darker.
"""

import math

import art_icons as ic
from art_levels import cabin_cat, hanging_lantern, pick
from art_lib import *  # noqa: F401,F403
from art_things import shaded
from art_parts import cloud, gull, plank_floor, sea, ship
from art_people import bust, silhouette
from art_scenes_late import quay_barrel, quay_crate, rat

W, H = 480, 640


# --- Pieces shared by these scenes ---------------------------------------------------------------

def plank_wall(y0, y1, width, light, dark):
    """Upright boards from y0 to y1, alternately light and dark."""
    return [rect(x, y0, width, y1 - y0, dark if i % 2 else light, INK, 3) for i, x in enumerate(range(0, W, width))]


def sack(x, y, s=1.0, patch=False, col="#c8ad7a"):
    """A grain sack standing on (x, y), tied at the neck with a cord, with a patch or not."""
    return g(path("M-46,0 Q-62,-40 -40,-80 Q-20,-96 -12,-104 L12,-104 Q20,-96 40,-80 Q62,-40 46,0 Z", col, INK, 4),
             path("M-12,-104 Q-18,-124 -4,-128 L4,-128 Q18,-124 12,-104 Z", col, INK, 3),
             rect(-16, -110, 32, 8, WOOD_DARK, INK, 2.5, rx=3),
             rect(8, -56, 26, 24, "#8a7048", INK, 2.5, rx=2, transform=tr(0, 0, rot=-8)) if patch else None,
             path("M-30,-40 Q-20,-30 -26,-14 M20,-20 Q30,-10 26,-2", "none", "#9c845a", 3),
             transform=tr(x, y, s))


def ladder(x, y0, y1, width, rungs, missing=None):
    """A ladder from y0 down to y1 with `rungs` rungs; the rung numbered `missing` (0 the top) is gone."""
    step = (y1 - y0) / (rungs + 1)
    return g(rect(x - 6, y0, 12, y1 - y0, WOOD, INK, 3), rect(x + width - 6, y0, 12, y1 - y0, WOOD, INK, 3),
             [rect(x + 4, y0 + step * (i + 1) - 7, width - 8, 14, WOOD_LIGHT, INK, 3, rx=2)
              for i in range(rungs) if i != missing])


def cheese(x, y, s=1.0, cut=False):
    """A wheel of cheese lying on (x, y); a wedge cut out of its front when `cut`."""
    body = [path("M-50,-30 L-50,0 Q0,22 50,0 L50,-30", "#f0c74a", INK, 4), ellipse(0, -30, 50, 18, "#ffe08a", INK, 4)]
    if cut:
        body.append(path("M0,-30 L-22,-14 L-22,16 L0,-2 Z M0,-30 L22,-14 L22,16 L0,-2 Z", "#f7d978", INK, 3))
        body.append(path("M0,-30 L-22,-14 L-14,7 L14,7 L22,-14 Z", "#3a2a1a"))
        body.append(path("M-22,-14 L0,-30 L22,-14 L22,16 L0,-2 L-22,16 Z", "none", INK, 3))
    return g(body, [circle(px, py, 4, "#d9a830") for px, py in ((-34, -10), (30, -8), (-10, 4))], transform=tr(x, y, s))


def clock(x, y, r, hour, minute, rim=WOOD_DARK):
    """A round wall clock with its hands at hour:minute."""
    def hand(angle, length, width):
        a = math.radians(angle - 90)
        return line(0, 0, length * math.cos(a), length * math.sin(a), BLACK, width)
    return g(circle(0, 0, r, CREAM, rim, r * 0.16),
             [line(r * 0.72 * math.cos(math.radians(a)), r * 0.72 * math.sin(math.radians(a)),
                   r * 0.84 * math.cos(math.radians(a)), r * 0.84 * math.sin(math.radians(a)), INK, 3)
              for a in range(0, 360, 30)],
             hand(hour * 30 + minute / 2, r * 0.45, 6), hand(minute * 6, r * 0.7, 4), circle(0, 0, 4, BLACK),
             transform=tr(x, y))


def book(x, y, w, h, col, lean=0):
    """A book standing on a shelf at (x, y), its spine w wide and h tall, leaning by `lean` degrees."""
    return g(rect(0, -h, w, h, col, INK, 3, rx=2), line(2, -h + 10, w - 2, -h + 10, GOLD, 2.5),
             line(2, -18, w - 2, -18, GOLD, 2.5), transform=tr(x, y, rot=lean))


def spool(x, y, s=1.0, thread=RED):
    """A spool of thread standing on (x, y)."""
    return g(rect(-22, -60, 44, 10, WOOD_LIGHT, INK, 3, rx=3), rect(-16, -52, 32, 44, thread, INK, 3),
             [line(-16, yy, 16, yy, WHITE, 1.5, opacity="0.4") for yy in (-42, -30, -18)],
             rect(-22, -10, 44, 10, WOOD_LIGHT, INK, 3, rx=3), transform=tr(x, y, s))


def scissors(x, y, s=1.0, spread=18):
    """Shears lying at (x, y), their blades `spread` degrees apart."""
    def half(sign):
        return g(path("M0,0 L90,-6 L92,0 L0,8 Z", STEEL, INK, 3), circle(-26, 6, 14, "none", INK, 9),
                 circle(-26, 6, 14, "none", ORANGE, 5), transform=f"rotate({num(sign * spread / 2)})")
    return g(half(-1), half(1), circle(0, 2, 4, GREY_DARK, INK, 2), transform=tr(x, y, s))


def signal_flag(x, y, w, h, colours):
    """A signal flag hanging from a line at (x, y): horizontal bands of `colours`, top first."""
    band = h / len(colours)
    return g([rect(x, y + i * band, w, band, c) for i, c in enumerate(colours)],
             rect(x, y, w, h, "none", INK, 3))


# --- Level 33: the ship's hold ----------------------------------------------------------------------

PURSER = dict(skin="#f1c592", shirt=CREAM, coat="#4d5a7a", hat="cap", hat_color="#3a3030", cap_band=GOLD,
              mouth="flat", moustache="#7a5030", moustache_style="flat", hair="#7a5030", prop="quill",
              backdrop=None, buttons=(340, 366))


def scene_33(d, right, diffs):
    d.add(rect(0, 0, W, 440, "#4a2f18"), plank_wall(0, 440, 60, "#5a3a1e", "#4a2f18"))
    # The hull's curved ribs and the deck beam overhead.
    d.add([path(f"M{x},0 Q{x + bend},220 {x},440", "none", INK, 26) for x, bend in ((22, 30), (458, -30))],
          [path(f"M{x},0 Q{x + bend},220 {x},440", "none", WOOD_DARK, 18) for x, bend in ((22, 30), (458, -30))])
    d.add(rect(-10, 0, W + 20, 30, WOOD_DARK, INK, 4))
    d.add(ellipse(240, 160, 220, 170, d.rad([(0, "#ffd98a", 0.35), (1, "#ffd98a", 0)], 240, 160, 220)))
    d.add(hanging_lantern(240, 30, 0.6))
    # The ladder up to the hatch; one rung is gone on the right.
    diffs.add(432, 235, 38, "the ladder has lost a rung")
    d.add(ladder(404, 30, 440, 56, 7, missing=pick(right, None, 3)))
    # The purser counts the cargo in his ledger.
    diffs.add(242, 283, 36, "the purser has taken off his glasses")
    d.add(g(bust(dict(PURSER, glasses=not right)), transform=tr(150, 172, 0.61)))
    d.add(plank_floor(0, 440, W, 200, 4, seed=33), rect(-10, 432, W + 20, 14, WOOD_DARK, INK, 4))
    # Crates on the left, the top one with its brace and a coil of rope on it.
    d.add(quay_crate(96, 452, 1.0))
    diffs.add(96, 324, 54, "the top crate's brace is gone")
    d.add(quay_crate(96, 364, 0.95, brace=not right))
    d.add(g(ic.rope_coil(), transform=tr(96, 262, 0.42)))
    # Sacks in front of the purser.
    d.add(sack(196, 470, 0.8))
    diffs.add(282, 440, 36, "the middle sack has a patch")
    d.add(sack(264, 478, 0.86, patch=right), sack(330, 488, 0.74))
    # Barrels on the right, the front one with three hoops, the small one with its lid.
    diffs.add(392, 504, 46, "the big barrel has lost a hoop")
    d.add(quay_barrel(392, 560, 1.0, hoops=pick(right, 3, 2)))
    diffs.add(300, 515, 36, "the small barrel's lid is off")
    d.add(quay_barrel(300, 600, 0.85, lid=not right))
    # The anchor leaning in the corner and the rats after the cheese.
    diffs.add(58, 574, 60, "the anchor leans a little further")
    d.add(g(ic.anchor(), transform=tr(58, 574, 0.6, rot=pick(right, -10, -18))))
    diffs.add(250, 608, 36, "a wedge is cut out of the cheese")
    d.add(cheese(250, 614, 0.8, cut=right))
    diffs.add(168, 552, 46, "the rat by the anchor is darker")
    grey_rat = rat(156, 566, 0.62)
    d.add(shaded(grey_rat) if right else grey_rat)
    diffs.add(426, 605, 38, "the rat by the barrel has crept a little closer to it")
    d.add(rat(pick(right, 438, 422), 616, 0.5, tail=False))


# --- Level 35: the gun deck ---------------------------------------------------------------------------

def gunport(x, y, w, h, sail=False, island=False):
    """A square gunport in the ship's side with the sea beyond, a far sail or an island on it."""
    return g(rect(x, y, w, h, SKY), rect(x, y + h * 0.55, w, h * 0.45, SEA),
             line(x + 6, y + h * 0.7, x + w * 0.4, y + h * 0.7, WHITE, 3, opacity="0.6"),
             path(f"M{x + w * 0.52},{y + h * 0.55} L{x + w * 0.7},{y + h * 0.13} L{x + w * 0.7},{y + h * 0.55} Z",
                  CREAM, INK, 2) if sail else None,
             path(f"M{x + w * 0.1},{y + h * 0.56} Q{x + w * 0.45},{y + h * 0.33} {x + w * 0.8},{y + h * 0.56} Z",
                  SAND, INK, 2) if island else None,
             rect(x, y, w, h, "none", INK, 5))


def powder_keg(x, y, s=1.0, band=WHITE):
    return g(path("M-30,-70 Q-38,-35 -30,0 L30,0 Q38,-35 30,-70 Z", "#6a3a1a", INK, 4),
             rect(-36, -44, 72, 16, band, INK, 3), ellipse(0, -70, 30, 8, "#4a2a12", INK, 3),
             transform=tr(x, y, s))


def rammer(x, y, length, sponge=36, rot=0):
    """A rammer leaning at (x, y): a pole `length` long with a sponge on top."""
    return g(rect(-4, -length, 8, length, WOOD_LIGHT, INK, 3),
             rect(-14, -length - sponge, 28, sponge, "#d8c49a", INK, 3, rx=8),
             transform=tr(x, y, rot=rot))


GUNNER_COL = "#2b2430"


def scene_35(d, right, diffs):
    d.add(rect(0, 0, W, 420, "#6e4522"), plank_wall(0, 420, 80, "#7a4d26", "#6e4522"))
    d.add([rect(x, 0, 26, 420, WOOD_DARK, INK, 3) for x in (150, 310)])
    d.add(rect(-10, 0, W + 20, 40, WOOD_DARK, INK, 4), rect(-10, 36, W + 20, 10, "#4a2f18"))
    # Two gunports with the sea beyond.
    diffs.add(71, 183, 38, "an island shows on the sea through the left gunport")
    d.add(gunport(28, 140, 96, 84, island=right))
    diffs.add(398, 170, 36, "a sail shows on the sea through the right gunport")
    d.add(gunport(340, 140, 96, 84, sail=right))
    # A hammock slung under the beams, and the lantern before it.
    d.add([line(hx, 50, ex, 84, INK, 3) for hx, ex in ((163, 184), (163, 190), (323, 296), (323, 290))],
          [circle(hx, 50, 5, GREY_DARK, INK, 2) for hx in (163, 323)],
          path("M182,82 Q240,124 298,82 L298,92 Q240,140 182,92 Z", "#d8c8a0", INK, 3),
          path("M196,96 Q240,124 284,96", "none", "#b8a880", 2))
    diffs.add(230, 115, 46, "the lantern on the beam is not lit")
    d.add(hanging_lantern(230, 46, 0.65, lit=not right))
    d.add(plank_floor(0, 420, W, 220, 4, seed=35), rect(-10, 412, W + 20, 14, WOOD_DARK, INK, 4))
    # The gunners, dark against the ports, at their cannons.
    diffs.add(114, 284, 36, "the left gunner has a parrot on his shoulder")
    d.add(silhouette("bandana", 80, 420, 0.7, GUNNER_COL))
    if right:
        d.add(g(path("M34,-196 Q40,-230 56,-226 Q66,-210 56,-190 Z", GUNNER_COL),
                path("M52,-190 L60,-160 L46,-188 Z", GUNNER_COL), transform=tr(80, 420, 0.7)))
    d.add(silhouette("tricorn", 270, 424, 0.74, GUNNER_COL))
    diffs.add(150, 418, 72, "the left cannon is turned a little")
    d.add(g(ic.cannon(), transform=tr(150, 414, 0.7, rot=pick(right, 0, -4))))
    d.add(g(ic.cannon(), transform=tr(360, 470, 0.8)))
    # The powder keg, the rammer, the bucket and the shot.
    diffs.add(50, 536, 36, "the powder keg's band is dark")
    d.add(powder_keg(50, 580, 0.8, band=pick(right, WHITE, GREY_DARK)))
    diffs.add(424, 331, 36, "the rammer's sponge is shorter")
    d.add(rammer(440, 560, 200, sponge=pick(right, 40, 20), rot=-4))
    diffs.add(218, 590, 36, "one cannonball has rolled away from the pile")
    balls = [(188, 610), (216, 610), (202, 586)]
    d.add([circle(bx, by, 13, "#2a2a30", INK, 3) for bx, by in balls[:2]])
    top = pick(right, balls[2], (232, 586))
    d.add(circle(top[0], top[1], 13, "#2a2a30", INK, 3), circle(top[0] - 4, top[1] - 5, 4, WHITE, opacity="0.35"))
    diffs.add(300, 574, 36, "the bucket is empty")
    d.add(g(ic.bucket(), transform=tr(300, 594, 0.5)))
    if right:
        d.add(ellipse(300, 574, 28, 6, "#3a2a1a", INK, 2))
    diffs.add(420, 598, 42, "the powder horn on the floor is turned")
    d.add(g(path("M-30,-6 Q0,-24 34,-4 L30,6 Q0,-8 -26,8 Z", CREAM, INK, 3), rect(-38, -8, 12, 18, WOOD_DARK, INK, 2.5),
            transform=tr(420, 600, 1, rot=pick(right, 0, 24))))


# --- Level 38: the lighthouse keeper's room ------------------------------------------------------------

KEEPER = dict(skin="#e8c4a0", shirt="#2f4f6e", hat="cap", hat_color="#2f3f55", cap_band=WHITE, beard="#e0e0e0",
              moustache="#e0e0e0", brow_color="#d0d0d0", mouth="smile", backdrop=None, neckerchief=RED)


def stone_wall():
    items = [rect(0, 0, W, 440, "#8a8478")]
    for row, y in enumerate(range(0, 440, 40)):
        off = 30 if row % 2 else 0
        items += [rect(x + off - 30, y, 60, 40, "#948e82" if (x // 60 + row) % 3 else "#7e786c", "#5e5a52", 3, rx=4)
                  for x in range(0, W + 60, 60)]
    return items


def scene_38(d, right, diffs):
    d.add(stone_wall())
    # The window on the night sea: the moon and the beam of the light.
    d.add(rect(246, 40, 200, 170, NAVY, INK, 6, rx=8))
    d.add(rect(252, 150, 188, 54, "#163d57"), rect(252, 178, 188, 26, NAVY),
          [line(x0, y0, x0 + 30, y0, "#9cc4d8", 3, opacity="0.45")
           for x0, y0 in ((270, 166), (380, 160), (320, 188), (400, 194))])
    diffs.add(404, 84, 36, "the moon is a fuller crescent")
    d.add(circle(400, 86, 24, "#fdf3c8"), circle(pick(right, 412, 426), pick(right, 80, 73), 20, NAVY))
    d.add(path("M252,96 L360,118 L252,138 Z", "#fff3b0", opacity="0.35"))
    d.add(line(346, 40, 346, 210, WOOD_DARK, 8), line(246, 125, 446, 125, WOOD_DARK, 8),
          rect(246, 40, 200, 170, "none", INK, 6, rx=8))
    d.add([circle(sx, sy, 3, "#fff6c8") for sx, sy in ((322, 64), (270, 104), (290, 62))])
    # The clock on the wall and the shelf of books.
    diffs.add(110, 76, 44, "the clock's long hand has moved on")
    d.add(clock(110, 76, 38, 9, pick(right, 10, 20)))
    d.add(rect(20, 196, 190, 12, WOOD, INK, 3))
    d.add(book(30, 196, 22, 66, RED_DARK), book(54, 196, 18, 58, "#2a4f6e"), book(74, 196, 24, 70, GREEN_DARK))
    diffs.add(105, 165, 40, "a book on the shelf leans over")
    d.add(book(102, 196, 20, 62, "#7a3b1e", lean=pick(right, 0, -14)))
    d.add(book(128, 196, 22, 54, PURPLE))
    spout = 30
    d.add(g(path(f"M14,-30 L{14 + spout},{-30 - spout}", "none", INK, 7),
            path(f"M14,-30 L{14 + spout},{-30 - spout}", "none", GOLD_DARK, 3),
            path("M-20,0 L-16,-36 L16,-36 L20,0 Z", GOLD, INK, 3), rect(-8, -46, 16, 10, GOLD_DARK, INK, 2.5),
            transform=tr(174, 196)))
    # The keeper at his table writing up the night's log.
    diffs.add(202, 288, 50, "the keeper's cap has lost its white band and bobble")
    keeper = dict(KEEPER, cap_band=pick(right, WHITE, "#2f3f55"))
    d.add(g(bust(keeper), transform=tr(120, 220, 0.55)))
    d.add(rect(0, 440, W, 200, "#5e5a52"), [line(0, y, W, y, "#4a463f", 3) for y in (480, 530, 590)])
    d.add(rect(40, 416, 360, 22, WOOD_LIGHT, INK, 4), rect(60, 438, 20, 150, WOOD, INK, 4),
          rect(360, 438, 20, 150, WOOD, INK, 4))
    d.add(rect(110, 392, 120, 26, PARCH, INK, 3, rx=2), line(170, 392, 170, 418, INK, 2))
    diffs.add(140, 412, 36, "a line more is written in the log")
    d.add([line(118, yy, 162, yy, "#6a5844", 2.5) for yy in (399, 406)])
    if right:
        d.add(line(116, 413, 164, 413, "#4a3824", 5))
    # On the table: a mug and the spyglass.
    diffs.add(275, 402, 36, "the mug is dark instead of white")
    d.add(rect(262, 386, 26, 32, pick(right, "#e8e2d4", "#6a5040"), INK, 3, rx=4),
          path("M288,392 Q302,394 300,404 Q298,414 288,412", "none", INK, 4))
    diffs.add(362, 382, 50, "the spyglass on the table is turned")
    d.add(g(ic.spyglass(), transform=tr(360, 386, 0.5, rot=pick(right, 10, -4))))
    # The stove with its kettle, and the cat on the floor.
    d.add(rect(408, 300, 70, 140, "#2a2a30", INK, 4, rx=6), rect(400, 292, 86, 14, "#1d1d22", INK, 4))
    d.add(path("M420,292 L424,264 L456,264 L462,292 Z", GREY_DARK, INK, 3))
    diffs.add(442, 252, 36, "the kettle's lid has lost its knob")
    d.add(ellipse(442, 264, 22, 5, GREY, INK, 3))
    if not right:
        d.add(circle(442, 253, 10, GREY, INK, 3))
    d.add(rect(424, 360, 40, 40, ORANGE, INK, 3, rx=4))
    diffs.add(200, 526, 36, "the cat has shut its eyes")
    d.add(cabin_cat(200, 620, 0.78))
    if right:
        d.add(g([ellipse(sx, -120, 9, 10, "#8e9aa3") for sx in (-15, 15)],
                [path(f"M{sx - 8},-121 Q{sx},-114 {sx + 8},-121", "none", INK, 3) for sx in (-15, 15)],
                transform=tr(200, 620, 0.78)))
    d.add(g(ic.rope_coil(), transform=tr(420, 600, 0.42)))
    d.add(rect(288, 550, 62, 80, "#6a3a2a", INK, 4, rx=6), [line(288, yy, 350, yy, INK, 3) for yy in (572, 606)])
    diffs.add(319, 545, 36, "the oil drum's cap is gone")
    if not right:
        d.add(rect(303, 536, 32, 16, GREY_DARK, INK, 3, rx=3))


# --- Level 40: the harbour master's office -----------------------------------------------------------

HARBOUR_MASTER = dict(skin="#f1c592", shirt=WHITE, coat=NAVY, lapel=GOLD, hat="cap", hat_color=NAVY, cap_band=GOLD,
                      mouth="smile", moustache="#4a2e1a", glasses=True, backdrop=None, buttons=(340, 366, 392),
                      hair="#4a2e1a")


def scene_40(d, right, diffs):
    d.add(rect(0, 0, W, 430, "#d9c9a0"), [rect(x, 0, 4, 430, "#c9b88e") for x in range(0, W, 40)])
    d.add(rect(0, 0, W, 24, WOOD_DARK, INK, 4))
    # The window on the harbour, with masts beyond.
    d.add(rect(300, 44, 160, 150, d.lin([(0, SKY), (1, "#d6f2f6")], 0, 44, 0, 194), INK, 6))
    d.add(rect(303, 150, 154, 42, SEA))
    d.add(line(340, 70, 340, 156, WOOD_DARK, 5), line(414, 84, 414, 156, WOOD_DARK, 5),
          line(318, 100, 362, 100, WOOD_DARK, 4))
    diffs.add(428, 92, 36, "the far ship's pennant is gone")
    if not right:
        d.add(path("M414,84 L448,92 L414,100 Z", RED, INK, 2))
    d.add(path("M310,156 L370,156 L362,170 L318,170 Z M390,156 L440,156 L432,170 L398,170 Z", WOOD, INK, 3))
    d.add(line(380, 44, 380, 194, WOOD, 8), line(300, 119, 460, 119, WOOD, 8), rect(300, 44, 160, 150, "none", INK, 6))
    # The harbour chart with its pins, the signal flags and the keys on their hooks.
    d.add(rect(24, 48, 180, 130, PARCH, INK, 4, rx=3),
          path("M40,150 Q60,90 120,100 Q170,80 190,120 L190,170 L40,170 Z", "#cfe3a8", GREEN_DARK, 3),
          path("M60,70 q10,-6 20,0 t20,0 M130,64 q10,-6 20,0", "none", SEA, 3))
    diffs.add(120, 123, 36, "a red pin on the chart has moved")
    pin = pick(right, (106, 115), (134, 131))
    d.add(circle(70, 140, 8, BLUE, INK, 2), circle(164, 154, 8, BLUE, INK, 2), circle(pin[0], pin[1], 9, RED, INK, 2))
    # The signal flags under the window: the third one's middle band is darker on the right.
    d.add(line(286, 210, 476, 210, INK, 2.5))
    flags = [[RED, WHITE], [BLUE, GOLD, BLUE], [WHITE, pick(right, RED, "#5a1a14"), WHITE], [GREEN, WHITE]]
    diffs.add(404, 236, 36, "the third signal flag's middle band is darker")
    d.add([signal_flag(292 + i * 46, 212, 40, 48, cols) for i, cols in enumerate(flags)])
    diffs.add(250, 152, 36, "a key is gone from its hook")
    d.add(rect(216, 118, 70, 12, WOOD, INK, 3))
    d.add([g(ic.key(), transform=tr(kx, 156, 0.38)) for kx in ((230, 270) if right else (230, 250, 270))])
    # The harbour master at his desk.
    diffs.add(158, 336, 38, "the harbour master's moustache is gone")
    hm = dict(HARBOUR_MASTER, moustache=pick(right, "#4a2e1a", None))
    d.add(g(bust(hm), transform=tr(62, 188, 0.64)))
    d.add(rect(0, 430, W, 210, "#7a4d26"), rect(-10, 420, W + 20, 28, WOOD, INK, 4),
          rect(10, 448, 460, 180, WOOD_DARK, INK, 4))
    d.add(rect(40, 470, 170, 60, WOOD, INK, 3, rx=4), rect(270, 470, 170, 60, WOOD, INK, 3, rx=4),
          circle(125, 500, 6, GOLD, INK, 2), circle(355, 500, 6, GOLD, INK, 2))
    # On the desk: the ledger, the stamp, the inkpot, the bell and the model ship.
    d.add(rect(40, 394, 130, 30, PARCH, INK, 3, rx=2), line(105, 394, 105, 424, INK, 2))
    diffs.add(234, 386, 36, "the stamp's handle is shorter")
    d.add(rect(218, 404, 34, 14, RED_DARK, INK, 3, rx=2),
          rect(226, pick(right, 374, 390), 16, pick(right, 30, 14), WOOD, INK, 3, rx=3))
    d.add(rect(210, 416, 50, 6, RED, INK, 2))
    diffs.add(316, 362, 40, "the quill is gone from the inkpot")
    d.add(path("M296,420 L294,404 Q294,396 310,396 Q326,396 326,404 L324,420 Z", NAVY, INK, 3))
    if not right:
        d.add(path("M304,398 Q300,350 328,326 Q322,362 310,398 Z", CREAM, INK, 2.5))
    diffs.add(400, 328, 42, "the ship's bell hangs askew")
    d.add(line(360, 300, 440, 300, WOOD_DARK, 8))
    d.add(g(path("M-22,40 Q-22,6 0,4 Q22,6 22,40 L28,48 L-28,48 Z", GOLD, INK, 3), circle(0, 52, 5, GOLD_DARK, INK, 2),
            rect(-4, -4, 8, 10, GOLD_DARK, INK, 2), transform=tr(400, 300, 1, rot=pick(right, 0, 12))))
    diffs.add(402, 482, 36, "the model ship has lost its flag")
    d.add(g(ship(cannons=2, stripe=None, gold=False, figurehead=False, lanterns=False, flag=pick(right, "jolly", None),
                 emblem=False, pennants=False, jib=False), transform=tr(388, 600, 0.22)))
    d.add(rect(310, 600, 164, 10, WOOD_LIGHT, INK, 3))
    d.add(g(ic.compass(), transform=tr(80, 580, 0.34)))
    diffs.add(230, 580, 36, "the drawer's knob is gone")
    if not right:
        d.add(circle(230, 580, 10, GOLD, INK, 3))
    d.add(rect(170, 556, 120, 50, "none", WOOD, 3, rx=4))


# --- Level 42: the rigging and the crow's nest -------------------------------------------------------

LOOKOUT = dict(skin="#f3cfa0", shirt=WHITE, stripes="#2f6fb0", hat="bandana", hat_color=RED, mouth="smile",
               look="right", backdrop=None, neckerchief=GOLD, hair="#7a4a22")


def scene_42(d, right, diffs):
    d.add(rect(0, 0, W, H, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, H)))
    d.add(cloud(90, 80, 0.4))
    diffs.add(401, 140, 50, "the cloud on the right is smaller")
    d.add(cloud(400, 150, pick(right, 0.42, 0.34)))
    d.add(rect(0, 560, W, 80, SEA), sea(d, 0, W, 562, 640, bands=2, amp=4, length=40))
    diffs.add(114, 544, 36, "the island on the horizon has lost a palm")
    d.add(path("M50,566 Q96,540 140,566 Z", SAND, INK, 3))
    d.add(line(80, 554, 74, 530, WOOD_DARK, 3),
          path("M74,530 q-10,-4 -16,4 M74,530 q10,-6 16,2", "none", GREEN_DARK, 4))
    if not right:
        d.add(line(110, 556, 116, 534, WOOD_DARK, 3),
              path("M116,534 q-10,-4 -16,4 M116,534 q10,-6 16,2", "none", GREEN_DARK, 3.5))
    # The mast, its yard and the shrouds with their ratlines.
    d.add(rect(226, 0, 28, H, WOOD, INK, 4))
    d.add(rect(40, 330, 400, 14, WOOD_DARK, INK, 3, rx=6))
    d.add(path("M60,344 L420,344 Q440,430 430,500 Q240,530 50,500 Q40,430 60,344 Z", CREAM, INK, 4),
          path("M150,350 Q160,430 150,506 M330,350 Q320,430 330,506", "none", "#d8c8a0", 3))
    shroud = [(300, 180, 460, 640), (300, 180, 400, 640)]
    d.add([line(x0, y0, x1, y1, INK, 4) for x0, y0, x1, y1 in shroud])
    diffs.add(404, 548, 36, "a ratline on the shrouds is gone")
    for i, t in enumerate((0.2, 0.35, 0.5, 0.65, 0.8, 0.95)):
        if right and i == 4:
            continue
        ya = 180 + t * 460
        d.add(line(300 + t * 100, ya, 300 + t * 160, ya, "#8a6a3a", 5))
    # A sailor climbing the ratlines.
    diffs.add(372, 282, 36, "the climbing sailor wears a bandana, not a tricorn")
    d.add(silhouette(pick(right, "tricorn", "bandana"), 372, 420, 0.55, "#2b2430"))
    # The crow's nest with the lookout and his spyglass.
    d.add(g(bust(LOOKOUT), transform=tr(150, 50, 0.5)))
    diffs.add(286, 214, 40, "the lookout's spyglass points higher")
    d.add(g(ic.spyglass(), transform=tr(280, 222, 0.5, rot=pick(right, -20, -28))))
    d.add(path("M148,230 L332,230 L320,300 L160,300 Z", WOOD_LIGHT, INK, 5), line(154, 256, 326, 256, WOOD_DARK, 4),
          line(158, 278, 322, 278, WOOD_DARK, 4))
    diffs.add(166, 264, 36, "a plank of the nest is darker")
    d.add(path("M152,232 L180,232 L176,300 L160,300 Z", pick(right, WOOD_LIGHT, WOOD_DARK), INK, 3))
    # The flag at the masthead, a block on the yard and the gulls.
    d.add(line(240, 0, 240, 24, WOOD_DARK, 5))
    diffs.add(290, 30, 40, "the flag's tail is shorter")
    d.add(path(f"M254,10 L{pick(right, 320, 300)},24 L254,44 Z", BLACK, INK, 3))
    diffs.add(100, 367, 36, "a block on the yard is gone")
    if not right:
        d.add(ellipse(100, 358, 9, 12, WOOD_DARK, INK, 3), line(100, 370, 100, 388, INK, 3))
    d.add(ellipse(420, 358, 10, 14, WOOD_DARK, INK, 3))
    diffs.add(120, 186, 36, "a gull has flown a little lower")
    d.add(gull(120, pick(right, 180, 196), 0.9), gull(60, 230, 0.8), gull(420, 120, 0.7))
    diffs.add(200, 460, 40, "a patch on the sail")
    if right:
        d.add(rect(186, 444, 30, 30, "#d8c8a0", INK, 3, rx=2, transform=None))


# --- Level 44: the sailmaker's loft ------------------------------------------------------------------

SAILMAKER = dict(skin="#e8b888", skin_dark="#c48852", shirt="#b8a080", hat="bald", mouth="flat", glasses=True,
                 beard="#6a4a2a", beard_len=270, backdrop=None, vest=GREEN_DARK)


def scene_44(d, right, diffs):
    d.add(rect(0, 0, W, 400, "#8a6a48"), plank_wall(0, 400, 60, "#8a6a48", "#7e5e3e"))
    # The roof beams and the skylight.
    d.add(path("M0,0 L240,-60 L480,0 L480,40 L240,-20 L0,40 Z", WOOD_DARK, INK, 4))
    d.add(rect(170, 40, 140, 100, SKY, INK, 5), line(240, 40, 240, 140, WOOD_DARK, 6),
          line(170, 90, 310, 90, WOOD_DARK, 6))
    diffs.add(206, 60, 36, "a gull passes the skylight")
    if right:
        d.add(gull(206, 66, 0.84))
    # A sail hung up to dry, with its grommets.
    d.add(line(20, 150, 150, 150, INK, 4))
    d.add(path("M24,150 L146,150 L140,320 L30,320 Z", CREAM, INK, 4))
    diffs.add(60, 164, 36, "a grommet is gone from the hanging sail")
    d.add([circle(gx, 164, 8, "none", GREY_DARK, 4) for gx in ((60, 86, 112) if not right else (86, 112))])
    d.add([path(f"M{40 + i * 24},180 L{40 + i * 24},310", "none", "#d8c8a0", 2) for i in range(5)])
    # Rolls of canvas seen end-on on the rack, and folded canvas below them.
    d.add(rect(350, 160, 120, 10, WOOD, INK, 3), rect(350, 260, 120, 10, WOOD, INK, 3))
    diffs.add(416, 144, 36, "the middle roll of canvas is a shade darker")
    for i, rx in enumerate((382, 416, 450)):
        end = pick(right and i == 1, "#e8dcc0", "#a89878")
        d.add(circle(rx, 145, 16, end, INK, 3), circle(rx, 145, 4, WOOD_DARK))
    d.add(rect(362, 222, 104, 38, "#e8dcc0", INK, 3), line(362, 241, 466, 241, "#c8bc9a", 2))
    # The sailmaker on his bench, stitching a patch.
    diffs.add(184, 270, 36, "the sailmaker has taken off his glasses")
    d.add(g(bust(dict(SAILMAKER, glasses=not right)), transform=tr(100, 168, 0.56)))
    d.add(plank_floor(0, 400, W, 240, 4, seed=44), rect(-10, 392, W + 20, 14, WOOD_DARK, INK, 4))
    # The sail spread on the floor, a patch half stitched on it.
    d.add(path("M20,440 L460,430 L470,560 L30,600 Z", CREAM, INK, 4))
    d.add(path("M40,520 L450,500", "none", "#d8c8a0", 3), path("M200,440 L210,590", "none", "#d8c8a0", 3))
    d.add(rect(260, 460, 90, 70, "#e8dcc0", INK, 3))
    d.add([line(254, yy, 266, yy, INK, 2.5) for yy in (472, 488, 504, 518)])
    diffs.add(339, 519, 36, "the patch's corner is folded over")
    if right:
        d.add(path("M350,530 L327,530 L350,507 Z", CREAM), path("M327,530 L350,507 L327,507 Z", "#c8bc9a", INK, 3))
    diffs.add(374, 445, 42, "the needle is stuck in at a steeper slant")
    d.add(g(line(0, 0, 40, 0, GREY_DARK, 4), line(40, 0, 64, 10, RED, 3),
            transform=tr(344, 470, rot=pick(right, -30, -60))))
    # The spools, the shears and the wax on the floor.
    d.add(spool(58, 630, 0.75, RED))
    diffs.add(110, 608, 36, "the middle spool's thread is darker")
    d.add(spool(110, 630, 0.75, pick(right, GOLD, GOLD_DARK)))
    d.add(spool(162, 630, 0.75, BLUE))
    diffs.add(279, 607, 41, "the shears are opened wider")
    d.add(scissors(270, 612, 0.5, spread=pick(right, 14, 30)))
    diffs.add(410, 604, 38, "the cake of wax is smaller")
    d.add(pick(right, ellipse(410, 604, 34, 16, "#f0d070", INK, 3), ellipse(403, 604, 26, 16, "#f0d070", INK, 3)))
    diffs.add(127, 477, 36, "the chalk line on the sail is shorter")
    d.add(line(60, 480, pick(right, 144, 110), pick(right, 475.8, 477.5), "#7a90a8", 6))
    d.add(g(ic.parrot(), transform=tr(430, 330, 0.3)))


SCENES = {
    "hold": (scene_33, 10, "the ship's hold with the purser among crates, sacks, barrels, an anchor and rats"),
    "gun deck": (scene_35, 10, "the gun deck with two gunners at their cannons by the open gunports"),
    "lighthouse": (scene_38, 10, "the lighthouse keeper's room at night with his log, a clock, books, a stove, a cat"),
    "harbour office": (scene_40, 10,
                       "the harbour master's office with a chart, signal flags, keys, a bell and a model ship"),
    "rigging": (scene_42, 10, "the rigging and the crow's nest with the lookout, a climbing sailor, a sail and gulls"),
    "sail loft": (scene_44, 10, "the sailmaker's loft with the sailmaker, a sail on the floor, spools, shears and wax"),
}
