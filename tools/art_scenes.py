"""Big pictures: the two backgrounds, the story messages, the raid pictures, the ship stages, the crew."""

import random

import art_icons as ic
import art_people as people
from art_lib import *  # noqa: F401,F403
from art_parts import cloud, gull, island, palm, pier, rock, sea, ship, stars_field, sun, moon

DESCRIPTIONS = {}


def save(doc, rel, what):
    DESCRIPTIONS[rel] = (what, doc.w, doc.h)
    return doc.save(rel)


def sky(d, w, h, top=SKY_TOP, bottom="#c9eef5"):
    return rect(0, 0, w, h, d.lin([(0, top), (1, bottom)], 0, 0, 0, h))


def night_sky(d, w, h):
    return rect(0, 0, w, h, d.lin([(0, "#0a1f33"), (1, "#24506e")], 0, 0, 0, h))


def barrel(x, y, s=1.0):
    return g(path("M-34,-50 Q-44,0 -34,50 L34,50 Q44,0 34,-50 Z", WOOD, INK, 4),
             rect(-40, -34, 80, 10, GREY_DARK, INK, 3, rx=3), rect(-40, 24, 80, 10, GREY_DARK, INK, 3, rx=3),
             ellipse(0, -50, 34, 8, WOOD_LIGHT, INK, 3),
             [line(xx, -46, xx * 1.1, 46, WOOD_DARK, 2.5, opacity="0.6") for xx in (-16, 0, 16)],
             transform=tr(x, y, s))


def crate(x, y, s=1.0):
    return g(rect(-44, -44, 88, 88, WOOD_LIGHT, INK, 4), rect(-44, -44, 88, 88, "none", WOOD_DARK, 8),
             line(-38, -38, 38, 38, WOOD_DARK, 7), line(-44, -44, 44, -44, INK, 4), transform=tr(x, y, s))


def rope_post(x, y, s=1.0):
    return g(rect(-16, -70, 32, 100, WOOD_DARK, INK, 4, rx=6), ellipse(0, -70, 16, 6, WOOD, INK, 3),
             [ellipse(0, -40 + i * 10, 20, 6, "#d7b47a", INK, 2.5) for i in range(3)], transform=tr(x, y, s))


# ----------------------------------------------------------------------------------------------

def bg_menu():
    d = Doc(1080, 1920)
    d.add(sky(d, 1080, 1100, "#4aa6cc", "#d6f2f6"))
    d.add(sun(d, 820, 300, 90))
    d.add(cloud(240, 250, 1.5), cloud(640, 520, 1.0, opacity=0.9), cloud(960, 160, 0.9, opacity=0.85),
          cloud(120, 640, 0.8, opacity=0.8))
    d.add(gull(560, 300, 1.6), gull(640, 350, 1.2), gull(470, 380, 1.0))
    # Distant hills on the horizon.
    d.add(path("M560,1000 Q700,880 820,930 Q920,860 1080,940 L1080,1000 Z", "#7fb8a8", opacity="0.8"),
          path("M-20,1000 Q120,930 260,960 L300,1000 Z", "#8cc2b0", opacity="0.7"))
    d.add(rect(0, 996, 1080, 924, d.lin([(0, SEA_PALE), (0.25, SEA_LIGHT), (1, SEA)], 0, 996, 0, 1920)))
    d.add(sea(d, 0, 1080, 1000, 1920, bands=3, amp=6, length=70))
    # The island on the left with palms, rocks and a small hut.
    d.add(path("M-60,1130 Q40,960 200,950 Q360,950 470,1130 Z", SAND, INK, 5),
          path("M-40,1040 Q60,930 200,930 Q300,930 360,1010 Q220,990 -40,1040 Z", GREEN, INK, 4),
          path("M-70,1136 Q200,1100 480,1136", "none", WHITE, 8, opacity="0.8"))
    d.add(palm(120, 990, 330, lean=14, s=1.0), palm(260, 980, 260, lean=-16, s=0.9), palm(40, 1040, 220, lean=20, s=0.8))
    d.add(g(path("M-70,0 L70,0 L60,-70 L-60,-70 Z", WOOD_LIGHT, INK, 4), path("M-90,-66 L0,-130 L90,-66 Z", SAND_DARK, INK, 4),
            rect(-16, -46, 32, 46, WOOD_DARK, INK, 3), transform=tr(370, 1060, 0.9)))
    d.add(rock(470, 1150, 0.9), rock(520, 1162, 0.6, GREY_DARK))
    # The ship at anchor, sails furled, with its anchor chain and reflection.
    d.add(ellipse(700, 1260, 280, 26, "#155d75", opacity="0.5"))
    d.add(g(ship(furled=True), transform=tr(700, 1250, 0.74)))
    d.add(line(930, 1164, 990, 1290, GREY_DARK, 5), path("M580,1262 Q700,1290 820,1262", "none", WHITE, 6, opacity="0.6"))
    d.add(path(scallop_path(-40, 1120, 1262, 12, 80, 1330), SEA, opacity="0.85"))
    # A rowing boat tied to the dock.
    d.add(g(ic.rowboat(), transform=tr(820, 1620, 1.3)))
    # The dock in the foreground.
    for x in (20, 250, 480):
        d.add(rect(x, 1680, 40, 240, WOOD_DARK, INK, 5))
    d.add(path("M-20,1700 L640,1700 L680,1760 L-20,1760 Z", WOOD, INK, 5))
    for i, x in enumerate(range(-20, 660, 68)):
        d.add(line(x, 1700, x + 16, 1760, WOOD_DARK, 3))
    d.add(rect(-20, 1756, 700, 24, WOOD_DARK, INK, 4))
    d.add(barrel(110, 1650, 1.0), barrel(200, 1664, 0.8), crate(360, 1656, 0.9), rope_post(560, 1700, 1.0))
    d.add(path("M560,1650 Q640,1640 720,1600", "none", "#d7b47a", 6))
    d.add(path(scallop_path(-40, 1120, 1860, 14, 90, 1920), "#155d75"))
    save(d, "UI/bg_menu", "menu background: the bay with an island, palms, the ship at anchor and the dock")


def bg_game():
    d = Doc(1080, 1920)
    d.add(rect(0, 0, 1080, 1920, d.lin([(0, "#6fbfd2"), (0.18, "#4aa3bb"), (1, "#1f6d85")], 0, 0, 0, 1920)))
    rng = random.Random(5)
    for i in range(14):
        y = 260 + i * 110
        for _ in range(3):
            x = rng.uniform(-60, 1000)
            ln = rng.uniform(90, 200)
            d.add(path(f"M{num(x)},{num(y)} q{num(ln / 4)},-14 {num(ln / 2)},0 t{num(ln / 2)},0", "none", WHITE, 4,
                       opacity="0.12"))
    d.add(cloud(200, 150, 1.2, opacity=0.25), cloud(860, 210, 0.9, opacity=0.2))
    # A rope with knots across the top and the deck rail across the bottom.
    d.add(path("M-20,40 Q540,90 1100,40", "none", "#b38f54", 14, opacity="0.9"))
    d.add([ellipse(x, 40 + 25 * (1 - ((x - 540) / 560) ** 2), 14, 9, "#d7b47a", INK, 2.5) for x in range(60, 1080, 120)])
    d.add(rect(0, 1760, 1080, 160, WOOD_DARK))
    for x in range(-40, 1080, 180):
        d.add(rect(x, 1760, 180, 160, WOOD if (x // 180) % 2 else WOOD_LIGHT, INK, 3, opacity="0.9"))
    d.add(rect(0, 1720, 1080, 44, WOOD, INK, 4), rect(0, 1722, 1080, 10, WHITE, opacity="0.15"))
    for x in range(40, 1080, 120):
        d.add(rect(x - 8, 1764, 16, 40, WOOD_DARK, opacity="0.7"))
    save(d, "UI/bg_game", "game background: a calm, low-contrast sea with a rope above and the deck rail below")


# ----------------------------------------------------------------------------------------------

def message_1():
    d = Doc(800, 500)
    d.add(sky(d, 800, 320, "#f6b37a", "#ffe7b0"))
    d.add(sun(d, 560, 300, 70, rays=False))
    d.add(cloud(160, 110, 0.8, color="#fff2dc"), cloud(640, 80, 0.6, color="#fff2dc"))
    d.add(rect(0, 300, 800, 200, SEA_LIGHT))
    d.add(sea(d, 0, 800, 300, 500, bands=3, amp=5, length=50))
    d.add(island(120, 330, 320, 80, palms=2))
    d.add(path("M380,420 Q560,400 740,430", "none", WHITE, 6, opacity="0.7"),
          path("M360,440 Q520,430 660,450", "none", WHITE, 4, opacity="0.5"))
    d.add(g(ship(sails=2, cannons=0, stripe=None, gold=False, lanterns=False, figurehead=False, emblem=False),
            transform=tr(560, 400, 0.5)))
    d.add(path(scallop_path(-20, 820, 420, 8, 60, 500), SEA, opacity="0.9"))
    d.add(gull(300, 120, 1.3), gull(360, 160, 1.0))
    save(d, "Messages/message_1", "story 1: the ship sets sail from the bay at sunrise")


def message_2():
    d = Doc(800, 500)
    d.add(sky(d, 800, 330))
    d.add(cloud(620, 90, 0.8), cloud(180, 70, 0.6))
    d.add(rect(0, 320, 800, 180, SEA))
    d.add(sea(d, 0, 800, 320, 500, bands=3, amp=5, length=50))
    d.add(g(ship(hull="patched", masts=("main",), sails=0, flag=None, cannons=0, stripe=None, gold=False,
                 cabin=False, lanterns=False, figurehead=False, pennants=False, bowsprit=False, nest=False, rail=False),
            transform=tr(330, 400, 0.52, rot=-3)))
    d.add(path(scallop_path(-20, 820, 404, 8, 60, 500), SEA, opacity="0.9"))
    # The dock with the tools of the repair.
    d.add(pier(520, 380, 300, 140))
    d.add([rect(540 + i * 10, 348 - i * 14, 170, 14, WOOD_LIGHT, INK, 3) for i in range(3)])
    d.add(g(ic.bucket(), transform=tr(750, 316, 0.55)), g(ic.saw(), transform=tr(640, 292, 0.6, rot=-8)),
          g(ic.hammer(), transform=tr(610, 352, 0.5, rot=45)))
    d.add(path("M478,330 Q510,370 548,372", "none", "#b38f54", 5), rope_post(548, 392, 0.5))
    save(d, "Messages/message_2", "story 2: the battered ship at the dock with planks and tools for the rebuild")


def message_4():
    d = Doc(800, 500)
    d.add(sky(d, 800, 260))
    d.add(rect(0, 240, 800, 260, SEA))
    d.add(sea(d, 0, 800, 240, 500, bands=3, amp=5, length=50))
    d.add(island(660, 280, 260, 80, palms=2, seed=5))
    # A big treasure map laid over the view.
    d.add(g(path("M-250,-150 L250,-160 L262,150 L-240,160 Z", "#5a3716", opacity="0.35", transform=tr(10, 12)),
            path("M-250,-150 L250,-160 L262,150 L-240,160 Z", PARCH, INK, 5),
            path("M-190,-40 Q-150,-120 -40,-100 Q40,-130 110,-70 Q180,-10 110,70 Q40,120 -60,90 Q-170,80 -190,-40 Z",
                 "#cfe3a8", GREEN_DARK, 4),
            path("M-120,40 Q-90,-10 -40,10 Q10,30 40,-20 Q60,-50 90,-40", "none", RED, 6, stroke_dasharray="14 12"),
            line(76, -62, 112, -26, RED, 12), line(112, -62, 76, -26, RED, 12),
            [g(path("M0,0 Q4,-30 10,-48", "none", WOOD_DARK, 5),
               path("M10,-48 Q-10,-62 -26,-46 M10,-48 Q30,-64 44,-44 M10,-48 Q6,-70 -10,-74 M10,-48 Q22,-72 34,-70",
                    "none", GREEN_DARK, 6), transform=tr(px, py)) for px, py in ((-90, -10), (-40, -40), (-130, 40))],
            path("M-20,60 l14,-24 l14,24 z M-2,60 l12,-20 l12,20 z", GREY_DARK, INK, 2),
            g(ic.compass(), transform=tr(200, 100, 0.4)),
            transform=tr(330, 300, 1.0, rot=-4)))
    save(d, "Messages/message_4", "story 4: a treasure map with a red X in front of an island (adventures)")


def message_6():
    d = Doc(800, 500)
    d.add(sky(d, 800, 320, "#7aa8c4", "#d3e6ee"))
    d.add(cloud(160, 90, 0.9, color="#e6edf2"), cloud(600, 60, 0.7, color="#e6edf2"))
    d.add(rect(0, 310, 800, 190, "#17627a"))
    d.add(sea(d, 0, 800, 310, 500, bands=3, amp=7, length=50))
    d.add(g(ship(big_flag=True, cannons=6, sails=2, emblem=False), transform=tr(380, 410, 0.56)))
    for x, y, s in ((600, 375, 1.0), (640, 360, 0.8), (575, 350, 0.7), (470, 380, 0.7), (500, 362, 0.6)):
        d.add(circle(x, y, 26 * s, "#eef2f4", "#c8d2d8", 3, opacity="0.9"))
    d.add(poly(star_points(560, 380, 26, 10, 8), GOLD, ORANGE, 3))
    d.add(path(scallop_path(-20, 820, 414, 9, 60, 500), "#17627a", opacity="0.9"))
    d.add(circle(720, 250, 12, BLACK), line(720, 250, 640, 320, "#ffffff", 3, opacity="0.5"))
    save(d, "Messages/message_6", "story 6: the ship under the black flag with its cannons firing (raids)")


def message_7():
    d = Doc(800, 500)
    d.add(rect(0, 0, 800, 500, d.lin([(0, "#3a2a5a"), (0.55, "#e0704a"), (1, "#ffc46a")], 0, 0, 0, 380)))
    d.add(sun(d, 400, 360, 110, rays=False))
    d.add(rect(0, 380, 800, 120, "#2a1e2e"))
    d.add(path("M0,380 Q400,350 800,380 L800,500 L0,500 Z", "#3a2634"))
    col = "#2a1a22"
    for kind, x, s in (("tricorn", 400, 1.15), ("bandana", 290, 1.0), ("big", 520, 1.08), ("peg", 180, 0.95),
                       ("sword", 630, 1.0), ("parrot", 80, 0.9), ("bandana", 720, 0.9)):
        d.add(people.silhouette(kind, x, 470, s, col))
    save(d, "Messages/message_7", "story 7: the crew, pirate silhouettes against the sunset")


# ----------------------------------------------------------------------------------------------

def raids():
    d = Doc(800, 500)
    d.add(sky(d, 800, 300))
    d.add(cloud(150, 80, 0.8), cloud(560, 60, 0.6))
    d.add(path("M0,300 Q120,220 260,250 Q330,210 420,300 Z", "#7fb8a8"))
    d.add(rect(0, 296, 800, 204, SEA))
    d.add(sea(d, 0, 800, 296, 500, bands=3, amp=5, length=50))
    d.add(g(ship(furled=True), transform=tr(330, 400, 0.56)))
    d.add(path(scallop_path(-20, 820, 404, 8, 60, 500), SEA, opacity="0.9"))
    d.add(pier(560, 400, 260, 120), barrel(620, 354, 0.6), crate(700, 352, 0.6), barrel(760, 356, 0.55))
    save(d, "Raids/000", "raid 000: the ship ready in port, sails furled")

    d = Doc(800, 500)
    d.add(night_sky(d, 800, 320), stars_field(800, 500, 60, 9, 260))
    d.add(rect(0, 300, 800, 200, "#123752"))
    d.add(sea(d, 0, 800, 300, 500, night=True, bands=3, amp=5, length=50))
    d.add(path("M610,320 L670,320 L660,480 L620,480 Z", "#f7eec0", opacity="0.15"))
    d.add(g(ship(furled=True, night=True, hull="painted"), transform=tr(360, 410, 0.56)))
    d.add(path(scallop_path(-20, 820, 414, 8, 60, 500), "#123752", opacity="0.9"))
    d.add(rect(0, 0, 800, 500, NAVY, opacity="0.38"))
    d.add(stars_field(800, 500, 30, 19, 200), moon(640, 100, 46))
    d.add(circle(192, 286, 46, d.rad([(0, "#ffe9a0", 0.8), (1, "#ffe9a0", 0)], 192, 286, 46)))
    for wx in (-276, -238, -200):
        x, y = 360 + (wx + 12) * 0.56, 410 - 118 * 0.56
        d.add(circle(x, y, 16, d.rad([(0, "#ffe9a0", 0.6), (1, "#ffe9a0", 0)], x, y, 16)))
    d.add(line(520, 360, 560, 470, GREY_DARK, 4))
    save(d, "Raids/001", "raid 001: the ship resting at anchor at night, lanterns lit")

    d = Doc(800, 500)
    d.add(sky(d, 800, 300, "#4aa6cc", "#d6f2f6"))
    d.add(cloud(200, 100, 0.9), cloud(620, 60, 0.7))
    d.add(rect(0, 290, 800, 210, SEA))
    d.add(sea(d, 0, 800, 290, 500, bands=3, amp=6, length=50))
    d.add(path("M80,430 Q320,400 520,352 L524,366 Q330,424 80,466 Z", WHITE, opacity="0.4"))
    d.add(g(ship(), transform=tr(620, 352, 0.3)))
    d.add(path(scallop_path(-20, 820, 358, 6, 50, 500), SEA, opacity="0.9"))
    d.add(gull(300, 140, 1.3), gull(380, 110, 1.0), gull(240, 180, 0.9))
    save(d, "Raids/002", "raid 002: the ship sailing away at sea, full sails")


# ----------------------------------------------------------------------------------------------

STAGES = [
    ("a wreck: broken hull with holes, a snapped mast stump, listing",
     dict(hull="wreck", masts=(), sails=0, flag=None, cannons=0, stripe=None, gold=False, cabin=False,
          lanterns=False, figurehead=False, pennants=False, bowsprit=False, jib=False, nest=False, rail=False,
          emblem=False, tilt=-7, sink=34)),
    ("hull patched with new planks", dict(hull="patched", stump=True)),
    ("hull repainted, deck rails rebuilt", dict(hull="painted", rail=True)),
    ("main mast with yards and a crow's nest", dict(masts=("main",), nest=True)),
    ("sails on the main mast", dict(sails=2)),
    ("fore mast, bowsprit and jib", dict(masts=("fore", "main"), bowsprit=True, jib=True)),
    ("black flag and a row of cannons", dict(flag="jolly", cannons=5)),
    ("mizzen mast with its sail and stern cabin windows", dict(masts=("fore", "main", "mizzen"), cabin=True)),
    ("red stripe along the hull and pennants", dict(stripe=RED, pennants=True)),
    ("gold trim, a figurehead and a stern lantern", dict(gold=True, figurehead=True, lanterns=True)),
    ("a proud galleon: emblem on the sails, a big flag, gleaming", dict(emblem=True, big_flag=True, shine=True)),
]


def ship_stages():
    state = {}
    for k, (what, change) in enumerate(STAGES):
        if k == 1:
            # The wreck's pose does not carry over.
            state.pop("tilt", None)
            state.pop("sink", None)
        state.update(change)
        d = Doc(900, 700)
        water = d.lin([(0, SEA_LIGHT), (1, SEA)], 0, 560, 0, 700)
        d.add(ellipse(450, 620, 430, 80, water, INK, 4))
        d.add(path("M60,600 Q250,585 450,598 Q650,610 840,596", "none", WHITE, 5, opacity="0.6"))
        opts = dict(state)
        tilt, sink = opts.pop("tilt", 0), opts.pop("sink", 0)
        shine_on = opts.pop("shine", False)
        d.add(g(ship(opts), transform=tr(430, 600 + sink, 0.86, rot=tilt)))
        d.add(path("M30,606 Q130,592 230,606 Q330,620 430,606 Q530,592 630,606 Q730,620 870,606 "
                   "Q860,690 450,698 Q40,690 30,606 Z", water, INK, 4))
        if opts.get("hull") == "wreck":
            # Loose planks drifting by the wreck.
            d.add([rect(-35, -7, 70, 14, "#7a6a58", INK, 3, rx=3, transform=tr(x, y, rot=r))
                   for x, y, r in ((730, 628, 8), (140, 636, -6))])
        if shine_on:
            for x, y, s in ((200, 190, 1.0), (720, 260, 0.8), (520, 90, 0.7), (300, 420, 0.6)):
                d.add(path("M0,-30 Q4,-4 30,0 Q4,4 0,30 Q-4,4 -30,0 Q-4,-4 0,-30 Z", GOLD_LIGHT, GOLD_DARK, 2,
                           transform=tr(x, y, s)))
        save(d, f"Ship/stage_{k:02d}", f"ship stage {k}: {what}")


def crew():
    for name in ("lookout", "cutthroat", "thug", "boatswain", "quartermaster", "parrot"):
        what = {"lookout": "the lookout: striped shirt, red bandana, spyglass",
                "cutthroat": "the cutthroat: eyepatch, scar, gold tooth, dagger",
                "thug": "the thug: big, bald and bearded, with a club",
                "boatswain": "the boatswain: grey beard, sailor's cap, whistle",
                "quartermaster": "the quartermaster: tricorn, spectacles, ledger and quill",
                "parrot": "the parrot: a scarlet parrot"}[name]
        save(people.portrait(name), f"Crew/{name}", what)


def build():
    bg_menu()
    bg_game()
    message_1()
    message_2()
    message_4()
    message_6()
    message_7()
    raids()
    ship_stages()
    crew()
