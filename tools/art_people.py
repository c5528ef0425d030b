"""Pirate portraits (head and shoulders) in a 300 x 400 frame, and crew silhouettes."""

import art_icons as ic
from art_lib import *  # noqa: F401,F403
from art_parts import skull_mark

O = INK


def _body_x(y, left=True):
    """Left or right edge of the torso outline at height y (the outline below, sampled)."""
    if y >= 340:
        x = 30 - (y - 340) / 60.0 * 8
    else:
        lo, hi = 0.0, 1.0  # bisect the shoulder curve (30,340) (40,300) (90,292) for its height y
        for _ in range(30):
            t = (lo + hi) / 2
            by = (1 - t) ** 2 * 340 + 2 * (1 - t) * t * 300 + t * t * 292
            lo, hi = (t, hi) if by > y else (lo, t)
        x = (1 - t) ** 2 * 30 + 2 * (1 - t) * t * 40 + t * t * 90
    return x if left else 300 - x


def torso(p):
    shirt = p.get("shirt", CREAM)
    items = [path("M22,400 L30,340 Q40,300 90,292 L210,292 Q260,300 270,340 L278,400 Z", shirt, O, 5)]
    if p.get("stripes"):
        for y in range(312, 400, 22):
            items.append(poly([(_body_x(y), y), (_body_x(y, False), y), (_body_x(y + 10, False), y + 10),
                               (_body_x(y + 10), y + 10)], p["stripes"]))
        items.append(path("M22,400 L30,340 Q40,300 90,292 L210,292 Q260,300 270,340 L278,400 Z", "none", O, 5))
    coat = p.get("coat")
    if coat:
        items.append(path("M22,400 L30,340 Q40,300 90,292 L128,292 L118,400 Z", coat, O, 5))
        items.append(path("M278,400 L270,340 Q260,300 210,292 L172,292 L182,400 Z", coat, O, 5))
        if p.get("lapel"):
            items.append(path("M128,292 L104,330 L122,352 Z", p["lapel"], O, 3))
            items.append(path("M172,292 L196,330 L178,352 Z", p["lapel"], O, 3))
        for by in p.get("buttons", (340, 366, 392)):
            items.append(circle(188, by, 7, GOLD, O, 3))
    if p.get("vest"):
        items.append(path("M112,292 L150,360 L188,292 L200,400 L100,400 Z", p["vest"], O, 4))
    if p.get("belt"):
        items.append(rect(40, 378, 220, 22, p["belt"], O, 4))
        items.append(rect(134, 374, 32, 28, GOLD, O, 4, rx=4))
    # Neck and collar.
    items.append(path("M124,250 L124,300 Q150,318 176,300 L176,250 Z", p.get("skin", SKIN), O, 4))
    if p.get("neckerchief"):
        items.append(path("M112,292 Q150,330 188,292 L176,286 Q150,306 124,286 Z", p["neckerchief"], O, 4))
        items.append(path("M146,312 L136,346 L152,340 L164,350 L158,314 Z", p["neckerchief"], O, 3))
    return items


def head(p):
    skin = p.get("skin", SKIN)
    skin_d = p.get("skin_dark", SKIN_DARK)
    face_w = p.get("face_w", 60)
    items = []
    if p.get("hair"):
        items.append(path(f"M{150 - face_w - 6},190 Q{150 - face_w - 14},250 {150 - face_w + 12},262 "
                          f"L{150 + face_w - 12},262 Q{150 + face_w + 14},250 {150 + face_w + 6},190 Z",
                          p["hair"], O, 4))
    items += [circle(150 - face_w, 196, 14, skin, O, 4), circle(150 + face_w, 196, 14, skin, O, 4)]
    items.append(ellipse(150, 190, face_w, 72, skin, O, 5))
    items.append(ellipse(150 - face_w * 0.55, 222, 13, 9, "#f09a8a", opacity="0.45"))
    items.append(ellipse(150 + face_w * 0.55, 222, 13, 9, "#f09a8a", opacity="0.45"))
    if p.get("beard"):
        bc = p["beard"]
        items.append(path(f"M{150 - face_w + 2},200 Q{150 - face_w + 6},286 150,{p.get('beard_len', 292)} "
                          f"Q{150 + face_w - 6},286 {150 + face_w - 2},200 Q{150 + face_w * 0.6},246 150,242 "
                          f"Q{150 - face_w * 0.6},246 {150 - face_w + 2},200 Z", bc, O, 4))
    elif p.get("stubble"):
        items.append(path(f"M{150 - face_w + 8},214 Q150,292 {150 + face_w - 8},214 Q150,258 {150 - face_w + 8},214 Z",
                          p["stubble"], opacity="0.45"))
    # Eyes.
    for sx in (-1, 1):
        ex = 150 + sx * 24
        if p.get("eyepatch") == sx:
            continue
        if p.get("squint"):
            items.append(path(f"M{ex - 11},182 Q{ex},176 {ex + 11},182", "none", O, 4))
        else:
            items.append(ellipse(ex, 182, 11, 12, WHITE, O, 3))
            items.append(circle(ex + (3 if p.get("look") == "right" else 0), 184, 5.5, BLACK))
            items.append(circle(ex + 2, 181, 1.8, WHITE))
        if p.get("glasses"):
            items.append(circle(ex, 182, 17, "none", GOLD_DARK, 4))
    if p.get("glasses"):
        items.append(line(141, 180, 159, 180, GOLD_DARK, 4))
    brow = p.get("brow", "normal")
    bcol = p.get("brow_color", p.get("beard") or "#4a2e1a")
    for sx in (-1, 1):
        ex = 150 + sx * 24
        if brow == "angry":
            # Slanting down towards the nose.
            y_out, y_in = 156, 170
            items.append(line(ex - 14, y_out if sx < 0 else y_in, ex + 14, y_in if sx < 0 else y_out, bcol, 7))
        else:
            items.append(path(f"M{ex - 14},164 Q{ex},156 {ex + 14},164", "none", bcol, 6))
    # Eyepatch with its strap.
    if p.get("eyepatch"):
        sx = p["eyepatch"]
        ex = 150 + sx * 24
        items.append(line(150 - face_w + 4, 150 if sx > 0 else 204, 150 + face_w - 4, 204 if sx > 0 else 150,
                          BLACK, 5))
        items.append(ellipse(ex, 184, 16, 14, BLACK, O, 3))
    # Nose and mouth.
    items.append(ellipse(150, 208, p.get("nose", 12), p.get("nose", 12) * 0.85, skin_d, O, 3))
    mouth = p.get("mouth", "smile")
    if mouth == "smile":
        items.append(path("M128,236 Q150,254 172,236", "none", O, 4))
    elif mouth == "grin":
        items.append(path("M124,232 Q150,266 176,232 Z", WHITE, O, 4))
        items.append(line(136, 240, 164, 240, O, 2.5))
        if p.get("gold_tooth"):
            items.append(rect(152, 234, 10, 8, GOLD, O, 1.5))
    elif mouth == "frown":
        items.append(path("M130,246 Q150,232 170,246", "none", O, 4))
    elif mouth == "flat":
        items.append(line(132, 240, 168, 240, O, 4))
    if p.get("moustache"):
        mc = p["moustache"]
        if p.get("moustache_style", "curl") == "curl":
            items.append(path("M150,224 Q128,216 114,228 Q106,236 98,228 Q108,246 130,236 Q142,232 150,230 "
                              "Q158,232 170,236 Q192,246 202,228 Q194,236 186,228 Q172,216 150,224 Z", mc, O, 3))
        else:
            items.append(path("M150,224 Q126,218 112,232 L112,246 Q130,234 150,232 Q170,234 188,246 L188,232 "
                              "Q174,218 150,224 Z", mc, O, 3))
    if p.get("scar"):
        items.append(line(176, 150, 196, 214, "#b04a3a", 4))
        for t in (0.25, 0.5, 0.75):
            x, y = 176 + 20 * t, 150 + 64 * t
            items.append(line(x - 7, y + 2, x + 7, y - 2, "#b04a3a", 3))
    if p.get("earring"):
        side = p["earring"]
        items.append(circle(150 + side * (face_w + 2), 214, 9, "none", GOLD, 4))
    if p.get("tattoo"):
        items.append(g(path("M0,-14 Q12,-26 20,-10 Q14,6 0,16 Q-14,6 -20,-10 Q-12,-26 0,-14 Z", "none", "#2f5f8a", 3),
                       transform=tr(96, 330, 0.9)))
    return items


def hat(p):
    kind = p.get("hat")
    col = p.get("hat_color", BLACK)
    items = []
    if kind == "tricorn":
        if p.get("feather", True):
            items.append(path("M214,120 Q262,54 276,24 Q282,70 236,128 Z", p.get("feather_color", RED), O, 4))
            items.append(path("M224,118 Q254,80 270,40", "none", O, 2.5))
        items.append(path("M150,70 Q206,70 218,128 Q248,124 262,116 Q252,150 150,152 Q48,150 38,116 "
                          "Q52,124 82,128 Q94,70 150,70 Z", col, O, 5))
        items.append(path("M44,122 Q150,160 256,122", "none", GOLD, 6))
        emblem = p.get("emblem", "skull")
        if emblem == "skull":
            items.append(skull_mark(150, 114, 40, WHITE))
        elif emblem == "anchor":
            items.append(g(ic.anchor(WHITE), transform=tr(150, 112, 0.26)))
        elif emblem == "star":
            items.append(poly(star_points(150, 114, 20, 8), GOLD, O, 3))
    elif kind == "bandana":
        items.append(path("M84,150 Q82,86 150,84 Q218,86 216,150 Q150,128 84,150 Z", col, O, 5))
        items.append(path("M212,138 L252,150 L238,174 Z", col, O, 4))
        items.append(path("M212,138 L246,124 L256,150 Z", col, O, 4))
        for x, y in ((118, 112), (150, 100), (182, 112), (134, 132), (168, 130)):
            items.append(circle(x, y, 5, WHITE, opacity="0.9"))
    elif kind == "cap":
        items.append(path("M82,156 Q78,84 150,80 Q222,84 218,156 Z", col, O, 5))
        items.append(rect(80, 144, 140, 20, p.get("cap_band", WHITE), O, 4, rx=8))
        items.append(circle(150, 78, 12, p.get("cap_band", WHITE), O, 4))
    elif kind == "hood":
        items.append(path("M78,170 Q70,70 150,66 Q230,70 222,170 Q212,120 150,116 Q88,120 78,170 Z", col, O, 5))
    elif kind == "bald":
        items.append(path("M110,132 Q130,120 150,124", "none", WHITE, 6, opacity="0.45"))
    return items


def prop(p):
    kind = p.get("prop")
    if kind == "spyglass":
        return g(ic.spyglass(), transform=tr(250, 344, 0.9, rot=-20))
    if kind == "knife":
        return g(ic.dagger(), transform=tr(246, 340, 0.75, rot=28))
    if kind == "club":
        return g(path("M-12,60 L-22,-60 Q0,-86 22,-60 L12,60 Z", WOOD, O, 5),
                 [circle(x, y, 5, GREY_DARK) for x, y in ((-8, -40), (8, -20), (-6, 0), (6, -56))],
                 transform=tr(262, 326, 1, rot=18))
    if kind == "whistle":
        return g(path("M150,300 Q170,330 196,330", "none", GREY_DARK, 3),
                 rect(192, 320, 34, 16, STEEL, O, 3, rx=6), circle(226, 328, 10, STEEL, O, 3))
    if kind == "quill":
        return g(rect(196, 324, 80, 70, "#7a3b1e", O, 4, rx=6),
                 rect(204, 332, 64, 54, PARCH, O, 3, rx=3),
                 path("M226,318 Q262,250 290,236 Q280,290 236,324 Z", WHITE, O, 3),
                 line(236, 324, 226, 344, O, 3))
    return None


def backdrop(p, w=300, h=400):
    c1, c2 = p.get("backdrop", ("#b8e8e4", "#7cc6d6"))
    return [rect(0, 0, w, h, c2, rx=26), ellipse(w / 2, h * 0.42, w * 0.48, h * 0.42, c1)]


def bust(p):
    """Everything but the backdrop, in the 300 x 400 frame."""
    items = [torso(p), head(p), hat(p), prop(p)]
    if p.get("parrot"):
        items.append(g(ic.parrot(p.get("parrot_body", RED), p.get("parrot_wing", BLUE), perch=False,
                                 head=p.get("parrot_head")),
                       transform=tr(244, 258, 0.62)))
    return g(items)


CREW = {
    "lookout": dict(skin="#f3cfa0", shirt=WHITE, stripes="#2f6fb0", hat="bandana", hat_color=RED, prop="spyglass",
                    mouth="smile", look="right", backdrop=("#cfeef5", "#8fd3e8"), neckerchief=GOLD,
                    hair="#7a4a22"),
    "cutthroat": dict(skin="#e8b888", skin_dark="#c48852", shirt="#3b3b46", hat="bandana", hat_color=BLACK,
                      prop="knife", mouth="grin", brow="angry", scar=True, eyepatch=-1, stubble="#3a2a1a",
                      earring=1, gold_tooth=True, backdrop=("#f3c9c0", "#d9786a"), belt=WOOD_DARK),
    "thug": dict(skin="#d99c6a", skin_dark="#b07444", shirt="#6a4a8a", vest=WOOD_DARK, hat="bald", face_w=68,
                 prop="club", mouth="frown", brow="angry", beard="#2e1e12", beard_len=300, tattoo=True, nose=15,
                 backdrop=("#ddd0f0", "#9f7fcf")),
    "boatswain": dict(skin="#f0c08a", shirt=NAVY, coat=None, hat="cap", hat_color=NAVY, cap_band=WHITE,
                      prop="whistle", mouth="smile", beard="#9a9a9a", moustache="#9a9a9a", brow_color="#8a8a8a",
                      neckerchief=RED, backdrop=("#cde3f7", "#6f95d8")),
    "quartermaster": dict(skin="#f3cfa0", shirt=CREAM, coat="#1f5f4a", lapel=GOLD, hat="tricorn",
                          hat_color="#2b2b33", feather=False, emblem="star", prop="quill", glasses=True,
                          mouth="flat", moustache="#6a4020", moustache_style="flat", hair="#6a4020",
                          backdrop=("#d8f0c8", "#79b85a"), buttons=(340, 366)),
}


def portrait(name):
    d = Doc(300, 400)
    if name == "parrot":
        d.add(backdrop({"backdrop": ("#fff0b0", "#e8c05a")}),
              
              g(ic.parrot(), transform=tr(150, 214, 1.95)))
        return d
    p = CREW[name]
    d.add(backdrop(p), bust(p))
    return d


def silhouette(kind, x, y, s, col):
    """A standing pirate seen against the light; the feet are at (x, y)."""
    body = [path("M-34,0 L-30,-80 L-44,-150 Q-40,-190 0,-196 Q40,-190 44,-150 L30,-80 L34,0 L8,0 L4,-70 L-4,-70 "
                 "L-8,0 Z", col),
            circle(0, -222, 28, col)]
    if kind == "tricorn":
        body.append(path("M-46,-236 Q-30,-276 0,-276 Q30,-276 46,-236 Q0,-250 -46,-236 Z", col))
    elif kind == "bandana":
        body.append(path("M-30,-236 Q0,-266 30,-236 L50,-226 L34,-244 Z", col))
    elif kind == "big":
        body = [path("M-52,0 L-46,-80 L-62,-150 Q-56,-196 0,-200 Q56,-196 62,-150 L46,-80 L52,0 L12,0 L6,-70 "
                     "L-6,-70 L-12,0 Z", col), circle(0, -226, 30, col)]
    elif kind == "peg":
        body[0] = path("M-34,0 L-30,-80 L-44,-150 Q-40,-190 0,-196 Q40,-190 44,-150 L30,-80 L12,-70 L10,0 L4,0 "
                       "L2,-70 L-4,-70 L-8,0 Z", col)
        body.append(path("M-46,-236 Q-30,-276 0,-276 Q30,-276 46,-236 Q0,-250 -46,-236 Z", col))
    elif kind == "sword":
        body.append(line(40, -140, 90, -250, col, 8))
        body.append(rect(28, -150, 26, 8, col))
    elif kind == "parrot":
        body.append(path("M34,-196 Q40,-230 56,-226 Q66,-210 56,-190 Z", col))
        body.append(path("M52,-190 L60,-160 L46,-188 Z", col))
    return g(body, transform=tr(x, y, s))
