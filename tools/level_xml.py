"""Level templates (content/Prefabs/Levels/Level N.xml) written from a level's description.

The game finds a level's parts by their child position, so every kind keeps one fixed shape;
content/README.md describes the shapes for designers. The text is written line by line rather
than through an XML library so that the committed files stay readable and stable.
"""

INK = "#3b2412"
OPTION_NAMES = ["Option A", "Option B", "Option C", "Option D"]
# Screen placement of the two difference pictures (each 480 x 640).
LEFT_X, PIC_Y, RIGHT_DX = 40, 700, 520
# The clip each answer style plays on its picture.
CLIPS = {"appearance": "Appearance", "dissolution": "Dissolution", "flipZ": "Flip Z", "moveXY": "Move XY",
         "resize": "Resize", "rotationXY": "Rotation XY", "rotationY": "Rotation Y", "rotationX": "Rotation X",
         "xPosMin30": "XPos Min30"}

HEAD = '<?xml version="1.0" encoding="utf-8"?>'


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def _sparkle(indent):
    return f'{indent}<element name="Sparkle" active="false"><ParticleEffect kind="sparkle" count="40"/></element>'


# --- spot the differences ------------------------------------------------------------------------

PIC_W, PIC_H = 480, 640
TICK, TICK_OVER = 56, 12  # the tick's size, and how far it stands over the found disc's top right


def _found_box(x, y, r):
    """Where a found difference's marks go, relative to its spot: the spot itself, or where the spot
    reaches past its picture's edge, the largest square inside both, so that no mark lies on the
    frame. Returns (rect or None, disc size, tick x, tick y)."""
    left, top = max(0, x - r), max(0, y - r)
    right, bottom = min(PIC_W, x + r), min(PIC_H, y + r)
    size = min(right - left, bottom - top)
    fx = (left + right - size) // 2 - (x - r)
    fy = (top + bottom - size) // 2 - (y - r)
    rect = None if (fx, fy, size) == (0, 0, 2 * r) else (fx, fy, size)
    # The tick at the disc's top right, pulled back inside the picture where it would poke out.
    tx = min(size - 44, PIC_W - (x - r + fx) - TICK)
    ty = max(-TICK_OVER, -(y - r + fy))
    return rect, size, tx, ty


def _found(box, dx):
    """The marks a found difference shows over both pictures; `dx` points at the other picture."""
    rect, d, tx, ty = box
    tick = f'<element name="Tick" rect="{tx} {ty} {TICK} {TICK}"><Image sprite="Sprites/UI/check" raycastTarget="false"/></element>'
    disc = f'<Image color="#2ecc7166" cornerRadius="{d // 2}" raycastTarget="false"/>'
    rect_attr = f' rect="{rect[0]} {rect[1]} {d} {d}"' if rect else ""
    return [
        f'      <element name="Found" active="false"{rect_attr}>',
        f'        <ParticleEffect kind="sparkle" count="24"/>{disc}',
        f'        {tick}',
        f'        <element name="Other" rect="{dx} 0 {d} {d}">{disc}',
        f'          {tick}',
        '        </element>',
        '      </element>',
    ]


def _spot(name, ident, other, box, rect):
    rect_attr = f' rect="{rect}"' if rect else ""
    return ([f'    <element name="{name}" id="{ident}"{rect_attr}>',
             '      <Image color="#00000000"/><InputBlockingGroup/>',
             f'      <Button onClick=".:CorrectBttn.Press"/><CorrectBttn currentAnim="appearance" extraBttn="#{other}"/>']
            + _found(box, RIGHT_DX if not rect else -RIGHT_DX) + ['    </element>'])


def _marker(i, d, marker):
    """The hint marker over both pictures (hidden until a hint shows it)."""
    look = f'<Image sprite="{marker}" raycastTarget="false"/>'
    return [f'    <element name="Hint Marker" id="hint{i}" active="false">',
            f'      {look}<Animation clips="Hint"/>',
            f'      <element name="Other" rect="{RIGHT_DX} 0 {d} {d}">{look}</element>',
            '    </element>']


def differences(level, scene, spots, marker):
    """`spots`: (x, y, r, description) in the pictures' own coordinates, in the level's order."""
    n = len(spots)
    pictures = f"Sprites/Levels/Level {level}/"
    lines = [HEAD,
             f"<!-- Level {level}: spot the {n} differences ({scene}). -->",
             f'<element name="Level {level}">',
             '  <LevelController levelType="differences" hints="' + " ".join(f"#hint{i + 1}" for i in range(n)) + '"/>',
             '  <element name="Left Frame" rect="30 690 500 660"><Image color="#5a3716" cornerRadius="16" raycastTarget="false"/></element>',
             '  <element name="Right Frame" rect="550 690 500 660"><Image color="#5a3716" cornerRadius="16" raycastTarget="false"/></element>',
             f'  <element name="Left Picture" rect="40 700 480 640"><Image sprite="{pictures}left" raycastTarget="false"/></element>',
             f'  <element name="Right Picture" rect="560 700 480 640"><Image sprite="{pictures}right" raycastTarget="false"/></element>',
             '  <!-- A press anywhere else on the two pictures is a wrong answer. -->',
             '  <element name="Wrong Area" rect="30 690 1020 660">',
             '    <Image color="#00000000"/><Button onClick=".:WrongBttn.Press"/><WrongBttn/>',
             '  </element>']
    for i, (x, y, r, what) in enumerate(spots, start=1):
        d = 2 * r
        lines.append(f"  <!-- {what} -->")
        lines.append(f'  <element name="Difference {i}" rect="{LEFT_X + x - r} {PIC_Y + y - r} {d} {d}">')
        lines.append('    <State/><Animation clips="Appearance"/>')
        box = _found_box(x, y, r)
        lines += _spot("Left Spot", f"left{i}", f"right{i}", box, None)
        lines += _spot("Right Spot", f"right{i}", f"left{i}", box, f"{RIGHT_DX} 0 {d} {d}")
        lines += _marker(i, d, marker)
        lines.append("  </element>")
    lines.append("</element>")
    return "\n".join(lines) + "\n"


# --- options (mathematical and picture riddles) ----------------------------------------------------

def _number_option(name, rect, label, correct_anim):
    text = f'<element name="Label"><Text text="{label}" size="96" bold="true" color="{INK}"/></element>'
    if correct_anim is None:
        return [f'  <element name="{name}" rect="{rect}">',
                '    <element name="Button"><Image sprite="Sprites/UI/option"/><Button onClick=".:WrongBttn.Press"/><WrongBttn/></element>',
                f'    {text}',
                '    <element name="Wrong Mark" active="false" rect="105 40 150 150">',
                '      <Image sprite="Sprites/UI/cross" raycastTarget="false"/><Animation clips="Appearance"/>',
                '    </element>',
                '  </element>']
    return [f'  <element name="{name}" rect="{rect}">',
            f'    <State/><Animation clips="{CLIPS[correct_anim]}"/>',
            '    <element name="Button"><Image sprite="Sprites/UI/option"/><InputBlockingGroup/>',
            f'      <Button onClick=".:CorrectBttn.Press"/><CorrectBttn currentAnim="{correct_anim}"/>',
            _sparkle("      "),
            '    </element>',
            f'    {text}',
            '  </element>']


MATH_RECTS = ["150 1150 360 230", "570 1150 360 230", "150 1420 360 230", "570 1420 360 230"]


ICONS = ("Coin", "Heart", "Star", "Hint")


def _term(kind, x, y, width=None, text=None):
    if kind not in ICONS:
        return (f'    <element name="Term" rect="{x} {y} {width} 120"><Text text="{_escape(text)}" size="84" bold="true" '
                f'color="{INK}"/></element>')
    sprite = {"Coin": "coin", "Heart": "heart", "Star": "star", "Hint": "hint"}[kind]
    return (f'    <element name="{kind}" rect="{x} {y + 10} 100 100"><Image sprite="Sprites/UI/{sprite}" '
            f'raycastTarget="false"/></element>')


def _width(tok):
    return 100 if tok in ICONS else (80 if len(tok) == 1 else 140)


def picture_rows(cx, eq_gap, y0, step, rows):
    """Rows of a picture sum, each a list of icon names and texts, centred on `cx`, from `y0` down by
    `step`; items stand 10 apart, `eq_gap` after an equals sign."""
    out = []
    for r, tokens in enumerate(rows):
        gaps = [eq_gap if a == "=" else 10 for a in tokens[:-1]]
        width = sum(_width(t) for t in tokens) + sum(gaps)
        x, y = cx - width // 2, y0 + r * step
        for i, tok in enumerate(tokens):
            out.append(_term(tok, x, y, _width(tok), tok) if tok not in ICONS else _term(tok, x, y))
            x += _width(tok) + (gaps[i] if i < len(gaps) else 0)
    return out


def mathematical(level, note, question, options, correct, anim):
    """`question`: ("sum", text, size) or ("rows", cx, eq_gap, y0, step, rows); four option numbers, the right one at `correct`."""
    lines = [HEAD, f"<!-- Level {level}: {note} -->", f'<element name="Level {level}">',
             '  <LevelController levelType="mathematical"/>',
             '  <element name="Question" rect="40 390 1000 700">',
             '    <Image sprite="Sprites/UI/panel_wide" raycastTarget="false"/>']
    if question[0] == "sum":
        _, text, size = question
        lines.append(f'    <element name="Sum" rect="60 60 880 580"><Text text="{_escape(text)}" size="{size}" bold="true" '
                     f'color="{INK}"/></element>')
    else:
        lines += picture_rows(*question[1:])
    lines.append("  </element>")
    for i, label in enumerate(options):
        lines += _number_option(OPTION_NAMES[i], MATH_RECTS[i], label, anim if i == correct else None)
    lines.append("</element>")
    return "\n".join(lines) + "\n"


PUZZLE_RECTS = ["180 940 320 320", "580 940 320 320", "180 1290 320 320", "580 1290 320 320"]


def puzzle(level, riddle, correct, anim):
    pictures = f"Sprites/Levels/Level {level}/"
    lines = [HEAD, f"<!-- Level {level}: picture riddle ({riddle}). -->", f'<element name="Level {level}">',
             '  <LevelController levelType="puzzle"/>',
             '  <element name="Question Frame" rect="80 380 920 520"><Image color="#5a3716" cornerRadius="18" raycastTarget="false"/></element>',
             f'  <element name="Question" rect="90 390 900 500"><Image sprite="{pictures}question" raycastTarget="false"/></element>']
    for i in range(4):
        sprite = f"{pictures}option_{i}"
        name, rect = OPTION_NAMES[i], PUZZLE_RECTS[i]
        if i != correct:
            lines += [f'  <element name="{name}" rect="{rect}">',
                      f'    <element name="Button"><Image sprite="{sprite}"/><Button onClick=".:WrongBttn.Press"/><WrongBttn/></element>',
                      '    <element name="Wrong Mark" active="false">',
                      '      <Image color="#3b241299" cornerRadius="24" raycastTarget="false"/><Animation clips="Appearance"/>',
                      '      <element name="Cross" rect="65 65 190 190"><Image sprite="Sprites/UI/cross" raycastTarget="false"/></element>',
                      '    </element>',
                      '  </element>']
        elif anim == "replace":
            lines += ['  <!-- The right piece gives way to a tick lying under it. -->',
                      f'  <element name="{name}" rect="{rect}">',
                      '    <element name="Solved" alpha="0" rect="50 50 220 220"><Image sprite="Sprites/UI/check" raycastTarget="false"/><Animation clips="Appearance"/></element>',
                      '    <element name="Piece">',
                      '      <State/><Animation clips="Dissolution"/>',
                      f'      <element name="Button"><Image sprite="{sprite}"/><InputBlockingGroup/>',
                      '        <Button onClick=".:CorrectBttn.Press"/><CorrectBttn currentAnim="replace"/>',
                      _sparkle("        "),
                      '      </element>',
                      '    </element>',
                      '  </element>']
        else:
            lines += [f'  <element name="{name}" rect="{rect}">',
                      f'    <State/><Animation clips="{CLIPS[anim]}"/>',
                      f'    <element name="Button"><Image sprite="{sprite}"/><InputBlockingGroup/>',
                      f'      <Button onClick=".:CorrectBttn.Press"/><CorrectBttn currentAnim="{anim}"/>',
                      _sparkle("      "),
                      '    </element>',
                      '  </element>']
    lines.append("</element>")
    return "\n".join(lines) + "\n"


# --- memory cards ------------------------------------------------------------------------------------

CARD_XS = [160, 430, 700]
CARD_YS = [480, 802, 1124, 1446]


def memo_card(level, note):
    lines = [HEAD, f"<!-- Level {level}: {note} -->", f'<element name="Level {level}">',
             '  <LevelController levelType="memoCard"/>',
             '  <MemoryCard hintText="#instruction"/>',
             '  <element name="Instruction" id="instruction" rect="90 360 900 100"><Text size="56" bold="true" color="#fbf0cf" outline="#3b2412"/></element>',
             '  <element name="Cards" rect="0 0 1080 1920">',
             '    <InputBlockingGroup/>']
    n = 0
    for y in CARD_YS:
        for x in CARD_XS:
            n += 1
            lines += [f'    <element name="Card {n:02d}" rect="{x} {y} 220 300">',
                      '      <Card/><InputBlockingGroup/><Animation clips="Flip Card To Face, Flip Card To Shirt"/>',
                      '      <Image sprite="Sprites/UI/card_front"/>',
                      '      <element name="Back"><Image sprite="Sprites/UI/card_back"/></element>',
                      '      <element name="Face" active="false" rect="10 50 200 200"><Image raycastTarget="false" preserveAspect="true"/></element>',
                      '    </element>']
    lines += ["  </element>", "</element>"]
    return "\n".join(lines) + "\n"
