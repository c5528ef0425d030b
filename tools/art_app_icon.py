"""The game's application icon, content/Sprites/UI/app_icon.svg (the window's icon, and the
desktop's once installed; tools/make_art.py writes it with the other pictures): the galleon of the
ship screen sailing a badge of the bay, with a gold doubloon in the corner. It reuses the game's
own drawings (tools/art_icons.py), so the icon matches the pictures in the game.
"""

import art_icons as ic
from art_lib import (GOLD, INK, NAVY, SEA, SEA_LIGHT, SEA_PALE, SKY, SKY_TOP, WHITE, Doc, g, path, rect, tr,
                     wave_path)

SIZE = 256


def build():
    d = Doc(SIZE, SIZE)
    sky = d.lin([(0, SKY_TOP), (1, SKY)], 0, 12, 0, 150)
    sea = d.lin([(0, SEA_LIGHT), (1, NAVY)], 0, 150, 0, 244)
    d.add(rect(12, 16, 232, 232, NAVY, rx=44, opacity="0.35"),  # a soft shadow under the badge
          rect(12, 10, 232, 232, sky, rx=44),
          path(wave_path(12, 244, 160, 6, 38, bottom=200), sea),
          rect(12, 180, 232, 62, sea, rx=44),
          rect(12, 160, 232, 40, sea),
          path(wave_path(12, 244, 160, 6, 38, bottom=164), SEA_PALE, opacity="0.55"),
          g(ic.galleon_icon(), transform=tr(120, 112, 1.02)),
          path(wave_path(30, 226, 196, 4, 28, bottom=200), SEA, opacity="0.8"),
          g(ic.coin(), transform=tr(202, 200, 0.44)),
          rect(12, 10, 232, 232, "none", INK, 8, rx=44),
          rect(22, 20, 212, 212, "none", WHITE, 3, rx=36, opacity="0.35"))
    return d
