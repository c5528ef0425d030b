"""How wide a line of text is in the game's own font, read from the font file itself.

The game draws its labels in DejaVu Sans (Debian's fonts-dejavu-core, which scripts/setup.sh
installs). The level generator sizes sums with these widths, so a sum fits its panel on one line
however many wide signs it holds; counting characters cannot tell "111" from "×−÷".
Standard library only: the advance widths come straight from the font's cmap and hmtx tables.
"""

import shutil
import struct
import subprocess
from functools import lru_cache
from pathlib import Path

FONT_FILES = {False: "DejaVuSans.ttf", True: "DejaVuSans-Bold.ttf"}
FONT_FOLDERS = [Path("/usr/share/fonts/truetype/dejavu"), Path("/usr/share/fonts/dejavu"),
                Path("/usr/local/share/fonts")]


def _locate(bold):
    name = FONT_FILES[bold]
    for folder in FONT_FOLDERS:
        if (folder / name).exists():
            return folder / name
    if shutil.which("fc-match"):
        style = "Bold" if bold else "Book"
        found = subprocess.run(["fc-match", f"DejaVu Sans:style={style}", "--format=%{file}"],
                               capture_output=True, text=True).stdout.strip()
        if found.endswith(name):
            return Path(found)
    raise SystemExit(f"font_metrics: {name} not found (install fonts-dejavu-core)")


class Font:
    def __init__(self, path):
        data = Path(path).read_bytes()
        tables = {}
        count = struct.unpack_from(">H", data, 4)[0]
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = (offset, length)
        self.units = struct.unpack_from(">H", data, tables["head"][0] + 18)[0]
        metrics = struct.unpack_from(">H", data, tables["hhea"][0] + 34)[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack_from(">H", data, hmtx + 4 * i)[0] for i in range(metrics)]
        self.glyphs = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, base):
        """Code point to glyph, from the cmap's Unicode subtable of format 4 (the basic plane)."""
        count = struct.unpack_from(">H", data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", data, base + offset)[0] == 4:
                sub = base + offset
                break
        else:
            raise SystemExit("font_metrics: the font has no Unicode map of format 4")
        segs = struct.unpack_from(">H", data, sub + 6)[0] // 2
        ends = struct.unpack_from(f">{segs}H", data, sub + 14)
        starts = struct.unpack_from(f">{segs}H", data, sub + 16 + 2 * segs)
        deltas = struct.unpack_from(f">{segs}h", data, sub + 16 + 4 * segs)
        range_at = sub + 16 + 6 * segs
        ranges = struct.unpack_from(f">{segs}H", data, range_at)
        glyphs = {}
        for s in range(segs):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", data, at)[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                glyphs[code] = glyph
        return glyphs

    def advance(self, char):
        glyph = self.glyphs.get(ord(char), 0)
        return self.advances[min(glyph, len(self.advances) - 1)]

    def width(self, text, pixels):
        """The line's width in pixels at a font size of `pixels` (advances, without kerning)."""
        return sum(self.advance(c) for c in text) * pixels / self.units


@lru_cache(maxsize=None)
def font(bold=True):
    return Font(_locate(bold))


def text_width(text, pixels, bold=True):
    return font(bold).width(text, pixels)
