"""Scene pieces reused across the Doubloon Bay pictures: the ship, palms, islands, sky and sea."""

import math
import random

from art_lib import *  # noqa: F401,F403  (palette and primitives)


# ----------------------------------------------------------------------------------------------
# The ship. Drawn side-on, bow to the right, waterline at y = 0, about 620 wide and 560 tall.
# ----------------------------------------------------------------------------------------------

HULL = ("M-300,-140 L-170,-140 L-160,-100 L222,-100 Q268,-106 312,-134 "
        "Q292,-30 222,40 L-200,40 C-250,40 -290,-20 -300,-140 Z")
# Same outline with a broken, jagged top edge for the wreck.
HULL_WRECK = ("M-300,-132 L-262,-120 L-240,-138 L-200,-118 L-172,-130 L-150,-96 L-90,-88 L-60,-104 "
              "L-20,-86 L40,-98 L90,-84 L130,-100 L180,-90 L222,-100 Q268,-106 312,-134 "
              "Q292,-30 222,40 L-200,40 C-250,40 -290,-20 -300,-132 Z")

MASTS = {"main": (20, -100, -540), "fore": (178, -100, -470), "mizzen": (-205, -140, -430)}

FULL_SHIP = {
    "hull": "painted", "rail": True, "masts": ("fore", "main", "mizzen"), "sails": 2, "bowsprit": True,
    "jib": True, "flag": "jolly", "cannons": 5, "stripe": RED, "gold": True, "cabin": True,
    "lanterns": True, "figurehead": True, "pennants": True, "emblem": True, "nest": True,
}


def ship(opts=None, **over):
    """The ship as a group. `opts` holds which parts are present (see FULL_SHIP for the keys)."""
    o = dict(FULL_SHIP)
    if opts:
        o.update(opts)
    o.update(over)
    sil = o.get("silhouette")
    night = o.get("night", False)

    def c(color):
        return sil if sil else color

    out_c = sil if sil else INK
    parts = []
    masts = o.get("masts") or ()
    sails = o.get("sails", 0)
    sail_col = o.get("sail_color", CREAM)
    furled = o.get("furled", False)

    # Rigging behind everything (stays from mast tops to the bow and stern).
    if masts and not sil:
        rig = []
        for m in masts:
            x, _, top = MASTS[m]
            rig.append(line(x, top + 20, x - 120 if m != "mizzen" else x - 95, -120 if m != "mizzen" else -150,
                            INK, 2.5, opacity="0.55"))
            rig.append(line(x, top + 20, x + 120, -110, INK, 2.5, opacity="0.55"))
        if o.get("bowsprit") and "fore" in masts:
            rig.append(line(178, -450, 420, -192, INK, 3, opacity="0.6"))
        parts.append(g(rig))

    # Bowsprit and jib.
    if o.get("bowsprit"):
        parts.append(path("M292,-118 L428,-196 L434,-184 L300,-104 Z", c(WOOD_DARK), out_c, 4))
        if o.get("jib") and sails and not furled:
            parts.append(path("M190,-440 Q300,-300 410,-194 Q320,-170 248,-146 Q226,-300 190,-440 Z",
                              c(sail_col), out_c, 4))

    # Masts with yards, sails, crow's nest.
    for m in ("mizzen", "main", "fore"):
        if m not in masts:
            continue
        x, base, top = MASTS[m]
        parts.append(rect(x - 9, top, 18, base - top + 6, c(WOOD), out_c, 4, rx=4))
        if m == "mizzen":
            if sails and furled:
                parts.append(line(x - 8, base - 22, x - 150, base - 18, c(WOOD_DARK), 7))
                parts.append(rect(x - 150, base - 36, 142, 16, c(sail_col), out_c, 3, rx=8))
            elif sails:
                parts.append(path(f"M{x - 8},{top + 25} L{x - 8},{base - 22} L{x - 150},{base - 18} "
                                  f"Q{x - 120},{top + 110} {x - 8},{top + 25} Z", c(sail_col), out_c, 4))
                parts.append(line(x - 8, top + 25, x - 150, top + 72, c(WOOD_DARK), 7))
            else:
                parts.append(line(x - 8, top + 40, x - 120, top + 80, c(WOOD_DARK), 7))
            continue
        scale = 1.0 if m == "main" else 0.82
        lower_y = top + (240 if m == "main" else 190)
        upper_y = top + (110 if m == "main" else 80)
        for yy, half in ((lower_y, 128 * scale), (upper_y, 96 * scale)):
            parts.append(rect(x - half - 8, yy - 6, 2 * half + 16, 12, c(WOOD_DARK), out_c, 3, rx=6))
        if sails and not furled:
            bot = base - 45
            spans = [(lower_y, bot, 128 * scale)]
            if sails >= 2:
                spans.append((upper_y, lower_y - 14, 96 * scale))
            for yt, yb, w in spans:
                mid = (yt + yb) / 2
                d = (f"M{x - w},{yt} L{x + w},{yt} Q{x + w * 1.16},{mid} {x + w * 1.08},{yb} "
                     f"Q{x},{yb + 26} {x - w * 1.08},{yb} Q{x - w * 1.16},{mid} {x - w},{yt} Z")
                parts.append(path(d, c(sail_col), out_c, 4))
                if not sil:
                    parts.append(path(f"M{x - w * 0.55},{yt + 8} Q{x - w * 0.62},{mid} {x - w * 0.58},{yb + 8}",
                                      "none", "#d8c8a0", 3, opacity="0.8"))
                    parts.append(path(f"M{x + w * 0.55},{yt + 8} Q{x + w * 0.62},{mid} {x + w * 0.58},{yb + 8}",
                                      "none", "#d8c8a0", 3, opacity="0.8"))
            if o.get("emblem") and m == "main" and not sil:
                yt, yb = spans[0][0], spans[0][1]
                parts.append(skull_mark(x, (yt + yb) / 2 + 6, 58, RED))
        elif sails and furled:
            for yy, half in ((lower_y, 135 * scale), (upper_y, 100 * scale)):
                parts.append(rect(x - half, yy + 4, 2 * half, 16, c(sail_col), out_c, 3, rx=8))
        if m == "main" and o.get("nest"):
            parts.append(path(f"M{x - 34},{top + 40} L{x + 34},{top + 40} L{x + 26},{top + 72} L{x - 26},{top + 72} Z",
                              c(WOOD_LIGHT), out_c, 4))
            if not sil:
                parts.append(line(x - 30, top + 54, x + 30, top + 54, WOOD_DARK, 3))

    # Pennants on the fore and mizzen tops, the flag on the main top.
    if o.get("pennants"):
        for m in ("fore", "mizzen"):
            if m in masts:
                x, _, top = MASTS[m]
                parts.append(path(f"M{x},{top} Q{x + 50},{top + 2} {x + 96},{top + 14} Q{x + 50},{top + 18} {x},{top + 26} Z",
                                  c(RED), out_c, 3))
    flag = o.get("flag")
    if flag and "main" in masts:
        x, _, top = MASTS["main"]
        fw = 104 if o.get("big_flag") else 88
        fh = 66 if o.get("big_flag") else 56
        fc = {"jolly": BLACK, "white": WHITE, "red": RED}[flag]
        parts.append(line(x, top, x, top - 24, c(WOOD_DARK), 6))
        parts.append(path(f"M{x + 2},{top - 22} Q{x + fw * 0.5},{top - 34} {x + fw},{top - 22} "
                          f"Q{x + fw * 0.92},{top - 22 + fh * 0.5} {x + fw},{top - 22 + fh} "
                          f"Q{x + fw * 0.5},{top - 30 + fh} {x + 2},{top - 22 + fh} Z", c(fc), out_c, 4))
        if flag == "jolly" and not sil:
            parts.append(skull_mark(x + fw * 0.5 + 2, top - 22 + fh * 0.45, fh * 0.62, WHITE))

    # Hull.
    state = o.get("hull", "painted")
    hull_col = {"wreck": "#7a6a58", "patched": "#84705a", "plain": WOOD, "painted": WOOD}[state]
    parts.append(path(HULL_WRECK if state == "wreck" else HULL, c(hull_col), out_c, 5))
    if not sil:
        # Planks follow the hull's sheer.
        for y, xr in ((-70, 300), (-40, 282), (-10, 262), (20, 240)):
            xl = -292 if y < -20 else -280 + (y + 20) * 0.9
            parts.append(path(f"M{xl},{y} Q{(xl + xr) / 2},{y + 8} {xr},{y - 12}", "none",
                              WOOD_DARK, 3, opacity="0.45"))
        # Darker keel band.
        parts.append(path("M-255,18 L236,18 L222,40 L-200,40 C-228,40 -246,32 -255,18 Z", c(WOOD_DARK), None,
                          opacity="0.55"))
        if state in ("wreck", "patched"):
            holes = [(-150, -50, 34), (60, -28, 40), (205, -58, 28)]
            for i, (hx, hy, hr) in enumerate(holes):
                if state == "wreck":
                    rng = random.Random(i + 7)
                    ps = [(hx + hr * math.cos(a) * rng.uniform(0.6, 1.15), hy + hr * 0.8 * math.sin(a) * rng.uniform(0.6, 1.15))
                          for a in [k * math.pi / 5 for k in range(10)]]
                    parts.append(poly(ps, "#2b1d12", INK, 3))
                else:
                    parts.append(g(rect(-hr - 8, -hr * 0.7 - 6, 2 * hr + 16, hr * 1.4 + 12, WOOD_LIGHT, INK, 4, rx=3),
                                   line(-hr - 4, 0, hr + 4, 0, WOOD_DARK, 2, opacity="0.6"),
                                   [circle(sx * (hr + 1), sy * (hr * 0.7), 3.5, GREY_DARK)
                                    for sx in (-1, 1) for sy in (-1, 1)],
                                   transform=tr(hx, hy, rot=(-6, 5, -9)[i])))
    stripe = o.get("stripe")
    if stripe and state not in ("wreck",):
        parts.append(path("M-292,-94 L230,-94 Q276,-100 306,-122 L303,-104 Q276,-82 232,-78 L-289,-78 Z",
                          c(stripe), out_c, 3))
    cannons = o.get("cannons", 0)
    if cannons and state != "wreck":
        xs = [-120 + i * (300 / max(cannons - 1, 1)) for i in range(cannons)] if cannons > 1 else [40]
        for cx in xs:
            parts.append(rect(cx - 17, -62, 34, 30, c("#2b1d12"), c(GOLD_DARK if o.get("gold") else WOOD_DARK), 4,
                              rx=4))
            parts.append(circle(cx, -47, 10, c(BLACK), c(GREY_DARK), 3))
    if o.get("rail") and state != "wreck":
        parts.append(rect(-162, -130, 388, 10, c(WOOD_DARK), out_c, 3, rx=4))
        for px in range(-150, 226, 34):
            parts.append(rect(px - 3, -122, 6, 22, c(WOOD_DARK)))
        parts.append(rect(-304, -170, 136, 10, c(WOOD_DARK), out_c, 3, rx=4))
        for px in range(-294, -170, 30):
            parts.append(rect(px - 3, -162, 6, 22, c(WOOD_DARK)))
    if o.get("cabin") and state != "wreck":
        glow = GOLD_LIGHT if night else "#bfe6f0"
        for wx in (-276, -238, -200):
            parts.append(rect(wx, -128, 24, 20, c(glow), c(GOLD_DARK if o.get("gold") else WOOD_DARK), 3, rx=3))
    if o.get("gold") and state != "wreck":
        gc = c(GOLD)
        parts.append(path("M-300,-140 L-170,-140 L-160,-100 L222,-100 Q268,-106 312,-134", "none", gc, 6))
        parts.append(path("M-300,-140 C-292,-40 -262,20 -220,38", "none", gc, 5))
    if o.get("figurehead") and state != "wreck":
        parts.append(path("M306,-132 Q336,-150 338,-118 Q336,-96 314,-100 Q326,-114 312,-120 Z", c(GOLD), out_c, 3))
        parts.append(circle(334, -146, 9, c(GOLD), out_c, 3))
    if o.get("lanterns") and state != "wreck":
        for lx, ly in ((-300, -170),):
            parts.append(line(lx, ly, lx, ly - 30, c(WOOD_DARK), 4))
            parts.append(rect(lx - 10, ly - 56, 20, 28, c(GOLD_LIGHT if not night else "#fff1a0"), c(GOLD_DARK), 3, rx=4))
            parts.append(path(f"M{lx - 12},{ly - 56} L{lx},{ly - 68} L{lx + 12},{ly - 56} Z", c(GOLD_DARK)))
    if state == "wreck" and o.get("stump", True):
        parts.append(path("M11,-100 L11,-250 L18,-236 L24,-262 L30,-240 L30,-100 Z", c("#6f5a43"), out_c, 4))
    return g(parts)


def skull_mark(x, y, size, color):
    """A little skull with crossed bones, `size` tall, for flags and sails."""
    s = size / 60.0
    bone = color
    bg = BLACK if color == WHITE else CREAM
    return g(
        line(-26, -12, 26, 30, bone, 7), line(26, -12, -26, 30, bone, 7),
        [circle(px, py, 5, bone) for px, py in ((-28, -14), (-24, -18), (28, -14), (24, -18),
                                                (-28, 32), (-24, 35), (28, 32), (24, 35))],
        circle(0, -2, 18, bone), rect(-10, 8, 20, 14, bone, rx=4),
        circle(-7, -3, 5.5, bg), circle(7, -3, 5.5, bg), poly([(0, 4), (-3, 10), (3, 10)], bg),
        transform=tr(x, y, s),
    )


# ----------------------------------------------------------------------------------------------
# Nature and sky.
# ----------------------------------------------------------------------------------------------

def palm(x, y, h=300, lean=12, s=1.0, coconuts=True, flip=False):
    """A palm tree rooted at (x, y), `h` tall, leaning `lean` px right per 100 px."""
    top_x = lean * h / 100.0
    top_y = -h
    segs = []
    n = 9
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        w0, w1 = 20 - 9 * t0, 20 - 9 * t1
        x0 = top_x * t0 * t0
        x1 = top_x * t1 * t1
        y0, y1 = top_y * t0, top_y * t1
        segs.append(poly([(x0 - w0, y0), (x0 + w0, y0), (x1 + w1 * 1.1, y1 + 4), (x1 - w1 * 1.1, y1 + 4)],
                         WOOD_LIGHT if i % 2 else WOOD, INK, 3))
    leaves = []
    for ang, ln, col in ((-170, 170, GREEN_DARK), (-10, 170, GREEN_DARK), (-140, 150, LEAF), (-40, 150, LEAF),
                         (-100, 120, GREEN), (-70, 125, LEAF), (160, 120, GREEN), (20, 120, GREEN)):
        a = math.radians(ang)
        ex, ey = ln * math.cos(a), ln * math.sin(a) + (40 if abs(ang) > 120 or abs(ang) < 60 else 0)
        # Control points bend the leaf downwards like a real frond.
        cx1, cy1 = ex * 0.5 - math.sin(a) * 30, ey * 0.5 - 40
        cx2, cy2 = ex * 0.5 + math.sin(a) * 10, ey * 0.5 + 10
        leaves.append(path(f"M0,0 Q{num(cx1)},{num(cy1)} {num(ex)},{num(ey)} Q{num(cx2)},{num(cy2)} 0,0 Z",
                           col, INK, 3))
    crown = g(leaves, transform=tr(top_x, top_y))
    nuts = []
    if coconuts:
        for dx, dy in ((-12, 8), (10, 10), (0, 20)):
            nuts.append(circle(top_x + dx, top_y + dy, 11, WOOD_DARK, INK, 3))
    sx = -s if flip else s
    return g(segs, nuts, crown, transform=f"translate({num(x)} {num(y)}) scale({num(sx)} {num(s)})")


def cloud(x, y, s=1.0, color=WHITE, opacity=0.95):
    return g(
        ellipse(0, 0, 90, 40, color), circle(-40, -20, 40, color), circle(15, -38, 50, color),
        circle(60, -12, 36, color),
        transform=tr(x, y, s), opacity=num(opacity),
    )


def gull(x, y, s=1.0, color=INK):
    return path(f"M{num(x - 26 * s)},{num(y)} Q{num(x - 13 * s)},{num(y - 16 * s)} {num(x)},{num(y)} "
                f"Q{num(x + 13 * s)},{num(y - 16 * s)} {num(x + 26 * s)},{num(y)}", "none", color, 4 * s)


def sun(doc, x, y, r, rays=True):
    glow = doc.rad([(0, "#fff3b0", 0.9), (1, "#fff3b0", 0)], x, y, r * 2.2)
    items = [circle(x, y, r * 2.2, glow)]
    if rays:
        for i in range(12):
            a = math.radians(i * 30)
            items.append(line(x + math.cos(a) * r * 1.2, y + math.sin(a) * r * 1.2, x + math.cos(a) * r * 1.55,
                              y + math.sin(a) * r * 1.55, GOLD, r * 0.13))
    items.append(circle(x, y, r, GOLD, GOLD_DARK, r * 0.08))
    items.append(circle(x - r * 0.3, y - r * 0.3, r * 0.35, GOLD_LIGHT, opacity="0.7"))
    return g(items)


def moon(x, y, r):
    return g(circle(x, y, r, "#fdf3c8"), circle(x + r * 0.45, y - r * 0.2, r * 0.85, NAVY))


def stars_field(w, h, n, seed, y_max):
    rng = random.Random(seed)
    return g([circle(rng.uniform(10, w - 10), rng.uniform(10, y_max), rng.uniform(1.5, 4), "#fff6c8",
                     opacity=num(rng.uniform(0.5, 1))) for _ in range(n)])


def sea(doc, x0, x1, y, bottom, night=False, bands=4, amp=10, length=60):
    """Layered sea from y down to bottom, lighter near the horizon."""
    if night:
        cols = ["#1d4a66", "#163d57", "#113049", NAVY]
    else:
        cols = [SEA_PALE, SEA_LIGHT, SEA, "#155d75"]
    items = []
    span = bottom - y
    for i in range(bands):
        yy = y + span * (i / bands) ** 1.3
        items.append(path(scallop_path(x0 - 40, x1 + 40, yy, amp * (1 + i * 0.6), length * (1 + i * 0.5), bottom),
                          cols[min(i, len(cols) - 1)]))
    # Sparkles on the water.
    rng = random.Random(int(y) + bands)
    for _ in range(int((x1 - x0) / 40)):
        xx = rng.uniform(x0, x1)
        yy = rng.uniform(y + 20, bottom - 10)
        wlen = rng.uniform(14, 34)
        items.append(line(xx, yy, xx + wlen, yy, WHITE if not night else "#9cc4d8", 3, opacity="0.45"))
    return g(items)


def island(x, y, w, h, palms=2, seed=3):
    """A sandy island with a grassy top resting on the water line at y."""
    items = [
        path(f"M{x - w / 2},{y} Q{x - w * 0.3},{y - h} {x},{y - h} Q{x + w * 0.3},{y - h} {x + w / 2},{y} Z", SAND,
             INK, 4),
        path(f"M{x - w * 0.28},{y - h * 0.62} Q{x - w * 0.1},{y - h * 1.05} {x + w * 0.05},{y - h * 0.98} "
             f"Q{x + w * 0.25},{y - h * 0.95} {x + w * 0.3},{y - h * 0.6} Q{x},{y - h * 0.7} {x - w * 0.28},{y - h * 0.62} Z",
             GREEN, INK, 3),
        path(f"M{x - w / 2 - 20},{y + 4} Q{x},{y - 14} {x + w / 2 + 20},{y + 4}", "none", WHITE, 5, opacity="0.8"),
    ]
    rng = random.Random(seed)
    for i in range(palms):
        px = x - w * 0.18 + i * w * 0.3 + rng.uniform(-10, 10)
        items.append(palm(px, y - h * 0.82, rng.uniform(230, 290), lean=(-14 if i % 2 else 16), s=h / 170.0))
    return g(items)


def rock(x, y, s=1.0, color=GREY):
    return g(path("M-60,0 L-48,-40 L-10,-62 L30,-48 L58,-14 L62,0 Z", color, INK, 4),
             path("M-30,-30 L-8,-48 L16,-40", "none", WHITE, 4, opacity="0.35"), transform=tr(x, y, s))


def plank_floor(x, y, w, h, n, color=WOOD, dark=WOOD_DARK, vertical=False, seed=1):
    """Boards with grain lines and nails."""
    rng = random.Random(seed)
    items = []
    if vertical:
        bw = w / n
        for i in range(n):
            items.append(rect(x + i * bw, y, bw, h, color if i % 2 else WOOD_LIGHT, dark, 3))
    else:
        bh = h / n
        for i in range(n):
            yy = y + i * bh
            items.append(rect(x, yy, w, bh, color if i % 2 else WOOD_LIGHT, dark, 3))
            for _ in range(3):
                gx = rng.uniform(x + 20, x + w - 120)
                items.append(path(f"M{num(gx)},{num(yy + bh * 0.5)} q40,-6 90,0", "none", dark, 2, opacity="0.4"))
            seam = rng.uniform(x + w * 0.2, x + w * 0.8)
            items.append(line(seam, yy, seam, yy + bh, dark, 3))
            items.append(circle(seam - 10, yy + bh * 0.5, 3, dark))
            items.append(circle(seam + 10, yy + bh * 0.5, 3, dark))
    return g(items)


def pier(x, y, w, h):
    """A wooden dock seen from the side: deck on posts."""
    items = []
    for px in range(int(x + 20), int(x + w), 110):
        items.append(rect(px, y + 10, 26, h, WOOD_DARK, INK, 4))
    items.append(rect(x, y - 20, w, 36, WOOD, INK, 4))
    for px in range(int(x), int(x + w), 60):
        items.append(line(px, y - 20, px, y + 16, WOOD_DARK, 3))
    return g(items)
