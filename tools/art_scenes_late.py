"""Hand-drawn spot-the-difference scenes of the later levels, in the manner of the first levels'
scenes (tools/art_levels.py): a place with people, animals and things, each change drawn only in
the right picture and listed with its spot. Their changes are smaller than the first levels' ones:
a part of a thing, its brightness, a thing turned or moved a little.
"""

import art_icons as ic
import art_levels
from art_levels import cabin_cat, hanging_lantern, market_fish, pick
from art_lib import *  # noqa: F401,F403
from art_things import shaded
from art_parts import cloud, gull, palm, plank_floor, sea, ship, sun
from art_people import bust, silhouette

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


# --- Level 26: the ship's galley at dinner time -----------------------------------------------------

COOK = dict(skin="#f3cfa0", shirt=WHITE, hat="bandana", hat_color="#e8e2d4", mouth="smile", moustache="#6a4020",
            hair="#6a4020", neckerchief=RED, backdrop=None)


def rat(x, y, s=1.0, tail=True):
    """A rat on the floor at (x, y), facing left, its tail curling behind it or gone."""
    return g(path("M30,-4 Q60,-10 70,-30 Q76,-44 90,-40", "none", "#b98a8a", 4) if tail else None,
             ellipse(0, -16, 34, 18, GREY, INK, 3), ellipse(-32, -22, 16, 12, GREY, INK, 3),
             circle(-26, -36, 8, PINK, INK, 2.5), circle(-38, -24, 2.5, BLACK), circle(-48, -20, 3, PINK),
             transform=tr(x, y, s))


def ladle(x, y, s=1.0, rot=0):
    """A ladle hanging from a hook at (x, y)."""
    return g(line(0, 0, 0, 90, GREY_DARK, 7), line(0, 0, 0, 90, STEEL, 3), ellipse(0, 104, 20, 16, STEEL, INK, 3),
             transform=tr(x, y, s, rot=rot))


def scene_26(d, right, diffs):
    d.add(rect(0, 0, W, 420, "#7a4d26"))
    d.add([rect(x, 0, 60, 420, "#6e4522" if i % 2 else "#7a4d26", INK, 3) for i, x in enumerate(range(0, W, 60))])
    # The porthole, the sea and a gull beyond it.
    d.add(circle(236, 84, 52, GOLD_DARK, INK, 5), circle(236, 84, 40, d.lin([(0, SKY), (1, SEA)], 0, 44, 0, 124), INK, 4),
          path("M196,98 Q236,86 276,98 L276,114 Q236,134 196,114 Z", SEA))
    diffs.add(232, 72, 36, "the gull beyond the porthole is gone")
    if not right:
        d.add(gull(232, 74, 0.9))
    # The rail with a pan and the ladle.
    d.add(rect(300, 30, 170, 10, GREY_DARK, INK, 3))
    d.add(g(circle(0, 70, 38, "#3a3a44", INK, 4), rect(-6, 0, 12, 34, "#3a3a44", INK, 3), transform=tr(350, 40)))
    diffs.add(416, 94, 66, "the ladle hangs askew")
    d.add(ladle(424, 40, 0.9, rot=pick(right, 0, 24)))
    # The cook.
    d.add(g(bust(COOK), transform=tr(150, 160, 0.62)))
    # The stove with a pot steaming on it, and the fire in its door.
    d.add(rect(10, 250, 130, 170, "#3a3a44", INK, 5, rx=8), rect(6, 240, 138, 16, "#2a2a30", INK, 4, rx=4))
    d.add(rect(36, 320, 78, 70, "#1d1d22", INK, 4, rx=6))
    diffs.add(75, 360, 38, "the fire in the stove is lower")
    flame = pick(right, 1.0, 0.62)
    d.add(g(path("M0,-50 Q22,-20 14,0 L-14,0 Q-22,-20 0,-50 Z", ORANGE, INK, 3),
            path("M0,-30 Q10,-12 6,0 L-6,0 Q-10,-12 0,-30 Z", GOLD_LIGHT), transform=tr(75, 386, 1, sy=flame)))
    d.add(path("M34,240 L38,196 L112,196 L116,240 Z", GREY, INK, 4), rect(30, 188, 90, 12, GREY_DARK, INK, 3, rx=4))
    diffs.add(75, 146, 40, "one wisp of steam fewer rises from the pot")
    wisps = (52, 75, 98) if not right else (52, 98)
    d.add([path(f"M{x},182 q-12,-16 0,-30 q12,-14 0,-30", "none", WHITE, 5, opacity="0.8") for x in wisps])
    # The table with the dinner on it.
    d.add(rect(150, 400, 330, 24, WOOD_LIGHT, INK, 4), rect(160, 424, 310, 40, WOOD, INK, 4))
    d.add(ellipse(250, 396, 60, 12, CREAM, INK, 3))
    diffs.add(250, 382, 50, "the fish on the plate lies the other way round")
    d.add(market_fish(250, 384, 0.62, col="#8fb3c2", flip=right))
    d.add(g(ic.bottle(), transform=tr(340, 356, 0.4)))
    diffs.add(420, 384, 38, "an orange on the table is gone")
    d.add(g(ic.orange_fruit(), transform=tr(396, 384, 0.26)))
    if not right:
        d.add(g(ic.orange_fruit(), transform=tr(424, 384, 0.26)))
    # The floor, a barrel and the galley's rat.
    d.add(plank_floor(0, 464, W, 176, 4, seed=26))
    d.add(rect(-10, 420, 160, 44, WOOD_DARK, INK, 4))
    diffs.add(80, 500, 40, "the barrel's lid is off")
    d.add(quay_barrel(80, 610, 1.0, hoops=2, lid=not right))
    diffs.add(345, 566, 54, "the rat's tail is gone")
    d.add(rat(300, 590, 1.0, tail=not right))


# --- Level 29: on deck at sea ---------------------------------------------------------------------------

HELMSMAN = dict(skin="#e8b888", skin_dark="#c48852", shirt="#2f6fb0", hat="tricorn", hat_color="#2b2b33",
                feather=False, emblem="skull", mouth="grin", beard="#3a2a1a", backdrop=None)


def cannonballs(x, y, n=3):
    """A pyramid of `n` cannonballs on the deck at (x, y), two below and one on top."""
    places = [(-14, -12), (14, -12), (0, -34)][:n]
    return g([circle(x + dx, y + dy, 14, "#2a2a30", INK, 3) for dx, dy in places],
             [circle(x + dx - 4, y + dy - 5, 4, WHITE, opacity="0.35") for dx, dy in places])


def scene_29(d, right, diffs):
    d.add(rect(0, 0, W, 300, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 300)))
    diffs.add(360, 70, 52, "the cloud on the right is smaller")
    d.add(cloud(110, 90, 0.5), cloud(360, 74, pick(right, 0.55, 0.4)))
    d.add(rect(0, 250, W, 90, SEA), sea(d, 0, W, 252, 340, bands=2, amp=4, length=40))
    diffs.add(340, 240, 36, "the far sail on the horizon is gone")
    if not right:
        d.add(path("M328,252 L340,222 L340,252 Z M342,252 L342,228 L354,252 Z", CREAM, INK, 2),
              path("M324,252 L358,252 L352,260 L330,260 Z", WOOD_DARK, INK, 2))
    # The mast with its pennant, the rail and the deck.
    d.add(rect(410, 0, 26, 420, WOOD, INK, 4))
    diffs.add(368, 160, 58, "the pennant on the mast is shorter")
    tail = pick(right, 92, 60)
    d.add(path(f"M410,140 L{410 - tail},160 L410,180 Z", RED, INK, 3))
    d.add(rect(0, 320, W, 24, WOOD_DARK, INK, 4), [rect(x, 344, 14, 60, WOOD, INK, 3) for x in range(16, W, 48)],
          rect(0, 400, W, 16, WOOD_DARK, INK, 4))
    d.add(plank_floor(0, 416, W, 224, 4, seed=29))
    # The helmsman at the wheel; the parrot on the rail.
    d.add(g(bust(HELMSMAN), transform=tr(120, 170, 0.62)))
    d.add(rect(204, 470, 20, 90, WOOD_DARK, INK, 4))
    diffs.add(214, 460, 66, "the ship's wheel is turned")
    d.add(g(ic.helm(), transform=tr(214, 460, 0.7, rot=pick(right, 0, 22))))
    diffs.add(60, 290, 44, "the parrot on the rail looks the other way")
    d.add(g(ic.parrot(), transform=tr(60, 300, pick(right, 0.34, -0.34), sy=0.34)))
    # A lantern on the mast, the cannon with its balls, a bucket and a coil of rope.
    diffs.add(450, 258, 40, "the lantern on the mast is not lit")
    d.add(hanging_lantern(450, 206, 0.55, lit=not right))
    d.add(g(ic.cannon(), transform=tr(370, 520, 0.75)))
    diffs.add(300, 578, 40, "one cannonball fewer lies by the cannon")
    d.add(cannonballs(300, 600, pick(right, 3, 2)))
    diffs.add(76, 506, 54, "the mop is gone from the bucket")
    if not right:
        d.add(line(66, 520, 96, 462, WOOD_LIGHT, 8), path("M56,514 L76,524 L64,548 L44,540 Z", CREAM, INK, 3))
    d.add(g(ic.bucket(), transform=tr(80, 560, 0.45)))
    d.add(g(ic.rope_coil(), transform=tr(180, 600, 0.4)))


# --- Level 31: the shipwright's beach ----------------------------------------------------------------

def hull(x, y, s=1.0, patch=True):
    """A boat's hull lying keel up on two trestles standing on (x, y), with a fresh plank or without."""
    return g(path("M-40,0 L-30,-50 L-20,0 Z M20,0 L30,-50 L40,0 Z", "none", WOOD_DARK, 6),
             path("M-130,-50 Q-120,-120 0,-128 Q120,-120 130,-50 Z", WOOD, INK, 5),
             [path(f"M{-124 + i * 4},{-66 - i * 16} Q0,{-86 - i * 18} {124 - i * 4},{-66 - i * 16}", "none", WOOD_DARK, 3)
              for i in range(3)],
             rect(-30, -108, 60, 16, WOOD_LIGHT, INK, 3, rx=3) if patch else None,
             transform=tr(x, y, s))


def scene_31(d, right, diffs):
    d.add(rect(0, 0, W, 300, d.lin([(0, SKY_TOP), (1, "#d6f2f6")], 0, 0, 0, 300)))
    d.add(sun(d, 400, 80, 36))
    diffs.add(400, 122, 44, "a small cloud drifts before the sun")
    if right:
        d.add(cloud(394, 130, 0.34))
    d.add(gull(120, 60, 1.0), gull(170, 90, 0.8))
    diffs.add(250, 50, 36, "one more gull flies in the sky")
    if right:
        d.add(gull(250, 50, 0.9))
    d.add(rect(0, 240, W, 90, SEA), sea(d, 0, W, 242, 330, bands=2, amp=4, length=40))
    d.add(path("M0,320 Q140,300 260,312 Q380,322 480,300 L480,640 L0,640 Z", SAND, SAND_DARK, 3))
    d.add(palm(40, 420, 260, 14, 0.9))
    # The shipwright at the hull, with his tools about him.
    diffs.add(300, 320, 42, "a fresh plank on the hull is gone")
    d.add(hull(300, 440, 1.2, patch=not right))
    diffs.add(140, 252, 48, "the shipwright wears a bandana, not a tricorn")
    d.add(silhouette(pick(right, "tricorn", "bandana"), 140, 440, 0.7, "#3b2a22"))
    diffs.add(200, 500, 46, "the hammer on the sand is turned")
    d.add(g(ic.hammer(), transform=tr(200, 500, 0.38, rot=pick(right, -20, 50))))
    diffs.add(330, 510, 46, "the saw on the sand is gone")
    if not right:
        d.add(g(ic.saw(), transform=tr(330, 510, 0.42, rot=10)))
    # The tar pot with its brush, a turtle and a crab.
    d.add(path("M406,468 L414,528 L458,528 L466,468 Z", "#2a2a30", INK, 4), ellipse(436, 468, 30, 8, BLACK, INK, 3))
    diffs.add(444, 432, 40, "the brush is gone from the tar pot")
    if not right:
        d.add(line(436, 468, 452, 418, WOOD_LIGHT, 7), rect(444, 404, 18, 16, CREAM, INK, 3, rx=3))
    diffs.add(100, 580, 50, "the turtle's shell is darker")
    d.add(g(shaded(ic.turtle()) if right else ic.turtle(), transform=tr(100, 580, 0.5)))
    diffs.add(250, 598, 40, "the crab is turned")
    d.add(g(ic.crab(), transform=tr(250, 600, 0.34, rot=pick(right, 0, -35))))
    diffs.add(62, 284, 46, "the rowboat on the sea has lost its oar")
    d.add(g(ic.rowboat(), transform=tr(60, 290, 0.3)))
    if not right:
        d.add(line(30, 270, 96, 300, WOOD_DARK, 5))


SCENES = {"quay": (scene_21, 8, "a harbour quay at sunset with two pirates, a cat, barrels and a lantern"),
          "galley": (scene_26, 8, "a ship's galley with the cook, a stove, a steaming pot, dinner and a rat"),
          "deck": (scene_29, 8, "the ship's deck at sea with the helmsman at the wheel, a parrot, a cannon and a mop"),
          "shipwright": (scene_31, 10, "the shipwright's beach with a hull on trestles, tools, a turtle and a crab"),
          "cave": (scene_24, 8, "a treasure cave by torchlight with a pirate, a bat, a chest of gold and a crab")}

