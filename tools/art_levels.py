"""Level pictures: spot-the-difference pairs and picture riddles, with their manifests."""

import json
import math

import art_icons as ic
import art_people as people
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, palm, rock, sea, ship, sun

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
            assert 35 <= r <= 70, (self.level, i, r)
            assert r * 0.5 <= x <= W - r * 0.5 and r * 0.5 <= y <= H - r * 0.5, (self.level, i)
            for j in range(i):
                x2, y2 = self.items[j][0], self.items[j][1]
                assert math.hypot(x - x2, y - y2) >= MIN_APART, (self.level, i, j)

    def manifest(self):
        return [{"x": x, "y": y, "r": r, "description": what} for x, y, r, what in self.items]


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
    diffs.add(402, 566, 50, "a fish jumps out of the water")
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
    diffs.add(436, 370, 40, "the tall mug on the right has no handle")
    d.add(mug(390, 370, 0.9, handle=not right))
    d.add(mug(90, 560, 0.75, col="#9a6a3a"))
    # A stack of coins and a few loose ones.
    n = 6 if right else 4
    diffs.add(330, 500, 48, "the stack of coins is taller")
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
    diffs.add(300, 590, 45, "a pile of gold coins lies in front of the chest")
    if right:
        d.add([ellipse(x, y, 22, 8, GOLD, INK, 3) for x, y in ((276, 600), (320, 602), (298, 590), (298, 578))])
        d.add(circle(300, 566, 12, GOLD, INK, 3))
    diffs.add(152, 546, 38, "the crab has lost its right claw")
    d.add(g(ic.crab(claws=(True, not right)), transform=tr(120, 580, 0.6)))
    bottle_col = pick(right, "#9ad7b8", "#8fb4f0")
    diffs.add(408, 560, 50, "the bottle on the sand is blue instead of green")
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
    # In the right picture: no feather, an anchor on the hat, an earring, a green parrot, one button less.
    diffs.add(round(252 * s), round(72 * s), 55, "the feather on the hat is gone")
    diffs.add(round(150 * s), round(114 * s), 42, "the hat's badge is an anchor, not a skull")
    diffs.add(round(88 * s), round(216 * s), 38, "the captain wears a gold earring")
    diffs.add(round(246 * s), round(258 * s), 62, "the parrot is green instead of red")
    diffs.add(round(188 * s), round(386 * s), 36, "the lowest coat button is missing")
    if right:
        p.update(feather=False, emblem="anchor", earring=-1, parrot_body="#3f9a3a", parrot_wing=GOLD,
                 buttons=(330, 358))
    d.add(g(people.bust(p), transform=tr(0, 0, s)))


SCENES = {1: (scene_1, 3, "a ship on the sea with a sun and gulls"),
          4: (scene_4, 4, "a tavern table with mugs, a candle, coins and a map"),
          7: (scene_7, 5, "a beach with palms, a chest, a crab and a bottle"),
          11: (scene_11, 5, "a pirate captain with a hat, a parrot and an eyepatch")}


def build_differences():
    manifest = {}
    for level, (draw, count, what) in SCENES.items():
        diffs = None
        for side in ("left", "right"):
            diffs = Differences(level)
            d = Doc(W, H)
            draw(d, side == "right", diffs)
            d.save(f"Levels/Level {level}/{side}")
        diffs.check(count)
        manifest[str(level)] = {
            "scene": what,
            "left": f"Sprites/Levels/Level {level}/left",
            "right": f"Sprites/Levels/Level {level}/right",
            "size": [W, H],
            "differences": diffs.manifest(),
        }
    out = SPRITES / "Levels" / "differences.json"
    out.write_text(json.dumps(manifest, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    return manifest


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


def build_puzzles():
    manifest = {}
    # Level 3
    folder = "Levels/Level 3/"
    map_question().save(folder + "question")
    opts = map_options()
    for i, (_, drawing) in enumerate(opts):
        d = Doc(300, 300)
        d.add(option_bg(d), g(drawing, transform=tr(150, 146)))
        d.save(folder + f"option_{i}")
    manifest["3"] = {"riddle": "which piece completes the torn map", "correct": 2,
                     "question": "a treasure map on a table with a jagged piece torn out where the trail ends",
                     "options": [w for w, _ in opts]}
    # Level 6
    folder = "Levels/Level 6/"
    ship_question().save(folder + "question")
    opts = ship_options()
    for i, (_, o) in enumerate(opts):
        d = Doc(300, 300)
        d.add(option_bg(d), ellipse(150, 236, 130, 12, "#1e2a38", opacity="0.25"),
              g(ship(o), transform=tr(140, 232, 0.34)))
        d.save(folder + f"option_{i}")
    manifest["6"] = {"riddle": "which shadow is this ship's", "correct": 1,
                     "question": "a two-masted ship with a bowsprit, topsails and a black flag",
                     "options": [w for w, _ in opts]}
    # Level 10
    folder = "Levels/Level 10/"
    key_question().save(folder + "question")
    opts = key_options()
    for i, (_, bits) in enumerate(opts):
        d = Doc(300, 300)
        d.add(option_bg(d), g(ic.key(bits), transform=tr(140, 162, 1.5)))
        d.save(folder + f"option_{i}")
    manifest["10"] = {"riddle": "which key opens the chest", "correct": 3,
                      "question": "a chest whose lock plate has a keyhole shaped like a key's bit with three teeth",
                      "options": [w for w, _ in opts]}
    for level, m in manifest.items():
        m["question_picture"] = f"Sprites/Levels/Level {level}/question"
        m["option_pictures"] = [f"Sprites/Levels/Level {level}/option_{i}" for i in range(4)]
    out = SPRITES / "Levels" / "puzzles.json"
    out.write_text(json.dumps(manifest, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    return manifest


def build():
    return build_differences(), build_puzzles()
