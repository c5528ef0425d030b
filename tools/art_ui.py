"""Interface pictures: buttons, panels, icons, cards, the letter, flags and particle pieces."""

import math
import random

import art_icons as ic
from art_lib import *  # noqa: F401,F403
from art_parts import skull_mark

UI = "UI/"
DESCRIPTIONS = {}


def save(doc, name, what, folder=UI):
    DESCRIPTIONS[folder + name] = (what, doc.w, doc.h)
    return doc.save(folder + name)


def grain(x, y, w, h, seed, col=WOOD_DARK, n=4, op=0.35):
    rng = random.Random(seed)
    out = []
    for i in range(n):
        yy = y + h * (i + 1) / (n + 1) + rng.uniform(-h * 0.06, h * 0.06)
        x0 = x + rng.uniform(0.02, 0.3) * w
        x1 = x0 + rng.uniform(0.25, 0.55) * w
        out.append(path(f"M{num(x0)},{num(yy)} Q{num((x0 + x1) / 2)},{num(yy + rng.uniform(-8, 8))} {num(x1)},{num(yy)}",
                        "none", col, 3, opacity=num(op)))
    knot_x = x + rng.uniform(0.6, 0.85) * w
    out.append(ellipse(knot_x, y + h * 0.5, w * 0.03, h * 0.12, "none", col, 3, opacity=num(op)))
    return out


def nail(x, y, r=7):
    return g(circle(x, y, r, GREY_DARK, INK, 2.5), circle(x - r * 0.3, y - r * 0.3, r * 0.35, STEEL))


def board(doc, w, h, face_top, face_bot, seed, rx=None, edge=WOOD_DARK, nails=True, inset=0):
    """A plank-like button face with a darker base to give it depth."""
    rx = rx if rx is not None else h * 0.28
    face = doc.lin([(0, face_top), (1, face_bot)], 0, inset, 0, h - 14)
    items = [
        rect(inset + 4, inset + 14, w - 2 * inset - 8, h - 2 * inset - 16, edge, INK, 5, rx=rx),
        rect(inset + 4, inset + 4, w - 2 * inset - 8, h - 2 * inset - 22, face, INK, 5, rx=rx),
        rect(inset + rx * 0.6, inset + 12, w - 2 * inset - rx * 1.2, (h - 2 * inset) * 0.14, WHITE, opacity="0.22",
             rx=(h - 2 * inset) * 0.07),
    ]
    items += grain(inset + 20, inset + 14, w - 2 * inset - 40, h - 2 * inset - 40, seed, col=INK, n=3, op=0.18)
    if nails:
        ny = inset + (h - 2 * inset - 18) / 2 + 4
        items += [nail(inset + rx * 0.75 + 4, ny), nail(w - inset - rx * 0.75 - 4, ny)]
    return items


def buttons():
    d = Doc(600, 160)
    d.add(board(d, 600, 160, WOOD_LIGHT, WOOD, 1))
    save(d, "button", "wooden plank button")
    d = Doc(600, 160)
    d.add(board(d, 600, 160, "#6cc25a", "#3f8f35", 2, edge="#2c5f26"))
    save(d, "button_green", "green painted plank button (confirm, take, buy)")
    d = Doc(600, 160)
    d.add(board(d, 600, 160, "#e05a48", RED_DARK, 3, edge="#5e1a13"))
    save(d, "button_red", "red painted plank button (cancel, give up)")
    d = Doc(200, 200)
    face = d.rad([(0, WOOD_LIGHT), (1, WOOD)], 86, 80, 100)
    d.add(circle(100, 108, 88, WOOD_DARK, INK, 5), circle(100, 98, 86, face, INK, 5),
          circle(100, 98, 70, "none", WOOD_DARK, 4, opacity="0.5"),
          grain(40, 50, 120, 90, 4, col=INK, n=3, op=0.18),
          path("M44,70 Q70,26 120,24", "none", WHITE, 8, opacity="0.3"))
    save(d, "button_round", "round wooden button, for icons")


def frame_and_parchment(d, w, h, frame=40, rx=44):
    paper = d.rad([(0, "#f8ebc4"), (0.7, PARCH), (1, PARCH_DARK)], w / 2, h / 2, max(w, h) * 0.62)
    wood = d.lin([(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)], 0, 0, 0, h)
    items = [
        rect(4, 10, w - 8, h - 14, WOOD_DARK, INK, 6, rx=rx),
        rect(4, 4, w - 8, h - 14, wood, INK, 6, rx=rx),
        rect(frame, frame, w - 2 * frame, h - 2 * frame - 10, paper, INK, 5, rx=rx * 0.45),
        rect(frame + 14, frame + 14, w - 2 * frame - 28, h - 2 * frame - 38, "none", PARCH_DARK, 3, rx=rx * 0.3,
             opacity="0.8"),
    ]
    # Grain on the four sides of the frame.
    rng = random.Random(w + h)
    for i in range(6):
        y = 14 + i * 4
        x0 = rng.uniform(60, w * 0.3)
        items.append(line(x0, y + 2, x0 + rng.uniform(80, w * 0.4), y + 2, INK, 2.5, opacity="0.2"))
        yb = h - 34 + i * 3
        items.append(line(x0 + 40, yb, x0 + rng.uniform(80, w * 0.4), yb, INK, 2.5, opacity="0.2"))
    for x in (16, w - 24):
        for i in range(3):
            y0 = rng.uniform(80, h * 0.4)
            items.append(line(x + i * 4, y0, x + i * 4, y0 + rng.uniform(100, h * 0.45), INK, 2.5, opacity="0.2"))
    # Gold corner brackets with rivets.
    for cx, cy, sx, sy in ((frame - 6, frame - 6, 1, 1), (w - frame + 6, frame - 6, -1, 1),
                           (frame - 6, h - frame - 16, 1, -1), (w - frame + 6, h - frame - 16, -1, -1)):
        items.append(path(f"M{cx - sx * 26},{cy - sy * 26} L{cx + sx * 56},{cy - sy * 26} L{cx + sx * 56},{cy - sy * 6} "
                          f"L{cx - sx * 6},{cy - sy * 6} L{cx - sx * 6},{cy + sy * 56} L{cx - sx * 26},{cy + sy * 56} Z",
                          GOLD, INK, 4))
        items.append(circle(cx - sx * 16, cy - sy * 16, 5, GOLD_DARK))
    return items


def panels():
    d = Doc(900, 1200)
    d.add(frame_and_parchment(d, 900, 1200))
    save(d, "panel", "parchment panel in a wooden frame with gold corners")
    d = Doc(1000, 700)
    d.add(frame_and_parchment(d, 1000, 700, frame=36, rx=40))
    save(d, "panel_wide", "wide parchment panel in a wooden frame")
    d = Doc(1000, 180)
    wood = d.lin([(0, WOOD_LIGHT), (1, WOOD)], 0, 20, 0, 160)
    ribbon = ("M20,40 L120,40 L120,150 L20,150 L52,95 Z", "M980,40 L880,40 L880,150 L980,150 L948,95 Z")
    d.add([path(p, WOOD_DARK, INK, 5) for p in ribbon],
          rect(80, 14, 840, 150, WOOD_DARK, INK, 5, rx=22),
          rect(80, 8, 840, 144, wood, INK, 5, rx=22),
          rect(110, 20, 780, 16, WHITE, opacity="0.2", rx=8),
          grain(120, 20, 760, 120, 9, col=INK, n=3, op=0.2),
          nail(118, 80), nail(882, 80))
    save(d, "plank", "header plank with folded ends, for titles")


def icon(name, what, draw, scale=0.72, size=128, bg=None):
    d = Doc(size, size)
    if bg:
        d.add(bg(d))
    d.add(g(draw, transform=tr(size / 2, size / 2, scale)))
    save(d, name, what)


def star_doc(filled):
    d = Doc(160, 160)
    p = star_points(80, 86, 74, 32, 5)
    if filled:
        face = d.lin([(0, GOLD_LIGHT), (1, GOLD)], 0, 10, 0, 150)
        d.add(poly(star_points(80, 92, 74, 32, 5), GOLD_DARK, INK, 5), poly(p, face, INK, 5),
              path("M56,62 Q66,44 76,30", "none", WHITE, 7, opacity="0.7"))
    else:
        d.add(poly(p, "#2b2320", "#1a1410", 6, fill_opacity="0.55"),
              poly(star_points(80, 86, 60, 26, 5), "none", "#5b4a3c", 3))
    return d


def marks():
    save(star_doc(True), "star", "gold star")
    save(star_doc(False), "star_empty", "dark outline of a star, not yet earned")
    d = Doc(160, 160)
    for col, sw in ((INK, 40), (RED, 26)):
        d.add(line(34, 34, 126, 126, col, sw), line(126, 34, 34, 126, col, sw))
    d.add(line(42, 40, 70, 68, WHITE, 6, opacity="0.35"))
    save(d, "cross", "red cross mark for a wrong answer")
    d = Doc(160, 160)
    for col, sw in ((INK, 40), ("#43a83a", 26)):
        d.add(polyline([(26, 86), (62, 122), (134, 40)], col, sw))
    d.add(line(34, 84, 60, 108, WHITE, 6, opacity="0.35"))
    save(d, "check", "green tick for a right answer")
    d = Doc(160, 160)
    d.add(path("M20,60 L84,60 L84,22 L146,80 L84,138 L84,100 L20,100 Z", GOLD, INK, 7),
          path("M30,70 L92,70 L92,44", "none", WHITE, 6, opacity="0.5"))
    save(d, "arrow", "right arrow")


def cards():
    d = Doc(400, 300)
    paper = d.lin([(0, "#fbf0cf"), (1, PARCH)], 0, 0, 0, 300)
    d.add(rect(6, 12, 388, 282, WOOD_DARK, INK, 5, rx=28), rect(6, 6, 388, 282, WOOD, INK, 5, rx=28),
          rect(24, 22, 352, 248, paper, INK, 4, rx=16),
          rect(36, 34, 328, 224, "none", PARCH_DARK, 3, rx=10))
    save(d, "option", "framed neutral card for an answer option")

    d = Doc(220, 300)
    back = d.lin([(0, SEA), (1, NAVY)], 0, 0, 0, 300)
    rope = []
    for i in range(0, 36):
        t = i / 36.0
        # Rope beads around the inner frame.
        per = 2 * (170 + 250)
        s = t * per
        if s < 170:
            x, y = 25 + s, 25
        elif s < 170 + 250:
            x, y = 195, 25 + (s - 170)
        elif s < 340 + 250:
            x, y = 195 - (s - 420), 275
        else:
            x, y = 25, 275 - (s - 590)
        rope.append(ellipse(x, y, 7, 5, SAND, INK, 2, transform=None))
    rose = [poly([(0, -62), (12, -12), (0, 0), (-12, -12)], GOLD, INK, 3, transform=tr(110, 150, rot=a))
            for a in (0, 90, 180, 270)]
    rose += [poly([(0, -38), (8, -8), (0, 0), (-8, -8)], PARCH, INK, 2, transform=tr(110, 150, rot=a))
             for a in (45, 135, 225, 315)]
    d.add(rect(4, 4, 212, 292, back, INK, 6, rx=20), rope,
          circle(110, 150, 64, "none", GOLD, 4), circle(110, 150, 54, "none", GOLD, 2, opacity="0.6"), rose,
          circle(110, 150, 8, GOLD, INK, 3),
          [circle(x, y, 6, GOLD, INK, 2) for x, y in ((25, 25), (195, 25), (25, 275), (195, 275))])
    save(d, "card_back", "memory card back: navy with a rope border and a compass rose")

    d = Doc(220, 300)
    face = d.lin([(0, "#fff8e2"), (1, PARCH)], 0, 0, 0, 300)
    d.add(rect(4, 4, 212, 292, face, INK, 6, rx=20), rect(16, 16, 188, 268, "none", GOLD, 4, rx=12))
    save(d, "card_front", "plain memory card face, the picture is drawn on top")


def letter():
    d = Doc(900, 1100)
    rng = random.Random(11)
    edge = []
    # Slightly wavy, torn edges all round.
    for x in range(40, 861, 40):
        edge.append((x, 40 + rng.uniform(-8, 8)))
    for y in range(80, 1021, 40):
        edge.append((860 + rng.uniform(-8, 8), y))
    for x in range(820, 39, -40):
        edge.append((x, 1040 + rng.uniform(-8, 8)))
    for y in range(1000, 79, -40):
        edge.append((40 + rng.uniform(-8, 8), y))
    paper = d.rad([(0, "#fbf1cf"), (0.75, PARCH), (1, "#d6b878")], 450, 520, 640)
    d.add(poly([(x + 8, y + 12) for x, y in edge], WOOD_DARK, opacity="0.35"),
          poly(edge, paper, INK, 4),
          # ruled lines above and below the letter's text (its label lies between y 215 and 815)
          line(60, 190, 840, 190, PARCH_DARK, 4, opacity="0.8"), line(60, 194, 840, 194, WHITE, 3, opacity="0.5"),
          line(60, 845, 840, 845, PARCH_DARK, 4, opacity="0.8"), line(60, 849, 840, 849, WHITE, 3, opacity="0.5"),
          [circle(rng.uniform(100, 800), rng.uniform(100, 1000), rng.uniform(8, 22), "#d9bd80",
                  opacity=num(rng.uniform(0.15, 0.3))) for _ in range(9)],
          )
    # Wax seal with ribbon tails at the bottom.
    d.add(path("M420,960 L390,1070 L420,1052 L440,1078 L450,960 Z", RED_DARK, INK, 3),
          path("M480,960 L510,1070 L480,1052 L460,1078 L450,960 Z", RED, INK, 3),
          path(" ".join(f"{'M' if i == 0 else 'L'}{num(450 + (62 if i % 2 else 70) * math.cos(i * math.pi / 9))},"
                        f"{num(960 + (62 if i % 2 else 70) * math.sin(i * math.pi / 9))}" for i in range(18)) + " Z",
               RED, INK, 4),
          circle(450, 960, 46, "#a8301f", "#7d2217", 3),
          skull_mark(450, 962, 54, "#e46a58"),
          path("M408,924 Q424,906 450,902", "none", WHITE, 6, opacity="0.4"))
    save(d, "letter", "opened letter on parchment with a red wax seal at the bottom")


def small_icons():
    icon("coin", "gold doubloon", ic.coin(), 0.88)
    icon("heart", "red heart", ic.heart(), 0.82)
    icon("hint", "spyglass, a hint", ic.spyglass(), 0.74)
    icon("gear", "options: a ship's helm wheel", ic.helm(WOOD, GOLD, 44), 0.76)
    icon("ship_icon", "ship, the improvements", g(ic.galleon_icon(), transform=tr(6, -6)), 0.68)
    icon("map_icon", "treasure map, the adventures", ic.scroll_map(), 0.7)
    icon("skull_icon", "skull and bones, the raids", ic.skull(), 0.74)
    icon("lock", "padlock", ic.padlock(), 0.78)
    d = Doc(200, 200)
    d.add(g(ic.bottle(), transform=tr(100, 104, 1.0, rot=20)))
    save(d, "message_icon", "bottle with a message, the new-message button")

    video = g(rect(-70, -50, 140, 100, BLACK, INK, 5, rx=14),
              [rect(x, -44, 14, 10, "#7b8a94", rx=2) for x in range(-60, 60, 24)],
              [rect(x, 34, 14, 10, "#7b8a94", rx=2) for x in range(-60, 60, 24)],
              rect(-58, -28, 116, 56, SEA, rx=6),
              poly([(-16, -22), (24, 0), (-16, 22)], WHITE, INK, 4))
    icon("video", "film screen with a play sign: watch a video", video, 0.78)
    music = g(path("M-30,46 L-30,-46 L50,-66 L50,28", "none", INK, 16), path("M-30,46 L-30,-46 L50,-66 L50,28", "none", NAVY, 8),
              path("M-30,-46 L50,-66 L50,-44 L-30,-24 Z", NAVY, INK, 4),
              ellipse(-46, 48, 22, 17, NAVY, INK, 5, transform=None), ellipse(34, 30, 22, 17, NAVY, INK, 5))
    icon("music", "musical note", music, 0.78)
    sound = g(path("M-66,-22 L-36,-22 L4,-56 L4,56 L-36,22 L-66,22 Z", NAVY, INK, 5),
              path("M22,-28 Q40,0 22,28", "none", NAVY, 10), path("M40,-50 Q72,0 40,50", "none", NAVY, 10))
    icon("sound", "loudspeaker", sound, 0.8)

    def disc(col):
        return lambda doc: [circle(64, 68, 56, WOOD_DARK, INK, 4),
                            circle(64, 62, 56, doc.lin([(0, col[0]), (1, col[1])], 0, 6, 0, 118), INK, 4)]

    plus = g(rect(-44, -14, 88, 28, WHITE, INK, 4, rx=6), rect(-14, -44, 28, 88, WHITE, INK, 4, rx=6),
             rect(-12, -12, 24, 24, WHITE))
    icon("plus", "plus sign on a green disc", g(plus, transform=tr(0, -8)), 0.9, bg=disc(("#6cc25a", "#3f8f35")))
    icon("minus", "minus sign on a red disc", g(rect(-44, -14, 88, 28, WHITE, INK, 4, rx=6), transform=tr(0, -8)), 0.9,
         bg=disc(("#e05a48", RED_DARK)))
    close = g(line(-30, -30, 30, 30, INK, 26), line(30, -30, -30, 30, INK, 26),
              line(-30, -30, 30, 30, WHITE, 14), line(30, -30, -30, 30, WHITE, 14), transform=tr(0, -8))
    icon("close", "close: white cross on a red disc", close, 0.9, bg=disc(("#e05a48", RED_DARK)))


def flags():
    d = Doc(160, 110)

    def band(a, b, col):
        # Both diagonal bands from corner to corner, kept inside the flag.
        return [poly([(6, 6), (6 + a, 6), (154, 104 - b), (154, 104), (154 - a, 104), (6, 6 + b)], col),
                poly([(154, 6), (154, 6 + b), (6 + a, 104), (6, 104), (6, 104 - b), (154 - a, 6)], col)]

    d.add(rect(6, 6, 148, 98, "#1f3f8f"), band(22, 15, WHITE), band(8, 5, RED),
          rect(64, 6, 32, 98, WHITE), rect(6, 39, 148, 32, WHITE),
          rect(70, 6, 20, 98, RED), rect(6, 45, 148, 20, RED),
          rect(6, 6, 148, 98, "none", INK, 6, rx=4))
    save(d, "flag_en", "a blue flag with red and white crosses: English")
    d = Doc(160, 110)
    d.add(rect(6, 6, 148, 33, WHITE), rect(6, 38, 148, 34, "#1f55b8"), rect(6, 71, 148, 33, "#d52b1e"),
          rect(6, 6, 148, 98, "none", INK, 6, rx=4))
    save(d, "flag_ru", "white, blue and red stripes: Russian")


def effects():
    fx = "Effects/"
    d = Doc(32, 16)
    d.add(rect(2, 2, 28, 12, WHITE, "#d8d8d8", 1.5, rx=3), rect(4, 3, 24, 4, WHITE, opacity="0.7"))
    save(d, "confetti_piece", "a white confetti strip, white so that an emitter can tint it", fx)
    d = Doc(32, 32)
    d.add(circle(16, 16, 16, d.rad([(0, "#fff1a8", 1), (0.35, "#ffb23c", 0.95), (0.7, "#e8621e", 0.5),
                                    (1, "#c0392b", 0)], 16, 16, 16)))
    save(d, "ember", "soft glowing orange dot", fx)
    d = Doc(64, 64)
    d.add(circle(32, 32, 30, d.rad([(0, "#fff6c0", 0.8), (1, "#fff6c0", 0)], 32, 32, 30)),
          path("M32,2 Q36,28 62,32 Q36,36 32,62 Q28,36 2,32 Q28,28 32,2 Z", "#fff3a0"),
          path("M32,14 Q34,30 50,32 Q34,34 32,50 Q30,34 14,32 Q30,30 32,14 Z", WHITE))
    save(d, "sparkle", "four-pointed sparkle with a soft glow", fx)


def build():
    buttons()
    panels()
    marks()
    cards()
    letter()
    small_icons()
    flags()
    effects()
