"""Small SVG writing kit shared by the Doubloon Bay art generators.

Everything stays inside the subset the desktop rasteriser understands: paths, basic shapes,
groups with transforms, solid paint, opacity, and gradients in user space or percentages.
"""

import math
import os
from pathlib import Path

import generated

SPRITES = Path(__file__).resolve().parent.parent / "content" / "Sprites"

# Elements the game's SVG rasteriser draws; anything else in our output is a mistake.
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}

# The game's palette. Shades are derived from these few anchors.
SEA = "#1b6f8a"
SEA_LIGHT = "#2f8fa8"
SEA_PALE = "#7cc6d6"
NAVY = "#0d2b45"
SKY = "#9ad7e6"
SKY_TOP = "#5fb4d3"
SAND = "#e8c98f"
SAND_DARK = "#c9a265"
PARCH = "#f3e2b3"
PARCH_DARK = "#d9bf86"
WOOD = "#8a5a2b"
WOOD_LIGHT = "#a8743f"
WOOD_DARK = "#5a3716"
GOLD = "#f2c230"
GOLD_DARK = "#c9961a"
GOLD_LIGHT = "#ffe27a"
RED = "#c0392b"
RED_DARK = "#8e2a20"
WHITE = "#ffffff"
CREAM = "#fff6dc"
INK = "#3b2412"
BLACK = "#1d1d22"
GREEN = "#3f9a3a"
GREEN_DARK = "#2a6e2a"
LEAF = "#5cb547"
GREY = "#8e9aa3"
GREY_DARK = "#5d6870"
STEEL = "#c3ced6"
SKIN = "#f1c592"
SKIN_DARK = "#d39b66"
ORANGE = "#e8862a"
PURPLE = "#8e44ad"
PINK = "#ec8fa6"
BLUE = "#3a7bd5"


def num(v):
    """Compact number text: at most two decimals, no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f' {name}="{v}"')
    return "".join(out)


def _flat(items):
    for it in items:
        if it is None:
            continue
        if isinstance(it, (list, tuple)):
            yield from _flat(it)
        else:
            yield it


def el(tag, *children, **kw):
    body = "".join(_flat(children))
    if body:
        return f"<{tag}{_attrs(kw)}>{body}</{tag}>"
    return f"<{tag}{_attrs(kw)}/>"


def stroke_kw(stroke, sw):
    if stroke is None:
        return {}
    return {"stroke": stroke, "stroke_width": sw, "stroke_linejoin": "round", "stroke_linecap": "round"}


def rect(x, y, w, h, fill, stroke=None, sw=4, rx=None, **kw):
    return el("rect", x=num(x), y=num(y), width=num(w), height=num(h), rx=None if rx is None else num(rx),
              fill=fill, **stroke_kw(stroke, sw), **kw)


def circle(cx, cy, r, fill, stroke=None, sw=4, **kw):
    return el("circle", cx=num(cx), cy=num(cy), r=num(r), fill=fill, **stroke_kw(stroke, sw), **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=4, **kw):
    return el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), fill=fill, **stroke_kw(stroke, sw),
              **kw)


def path(d, fill, stroke=None, sw=4, **kw):
    return el("path", d=d, fill=fill, **stroke_kw(stroke, sw), **kw)


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def poly(points, fill, stroke=None, sw=4, **kw):
    return el("polygon", points=pts(points), fill=fill, **stroke_kw(stroke, sw), **kw)


def polyline(points, stroke, sw=4, **kw):
    return el("polyline", points=pts(points), fill="none", **stroke_kw(stroke, sw), **kw)


def line(x1, y1, x2, y2, stroke, sw=4, **kw):
    return el("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), **stroke_kw(stroke, sw), **kw)


def g(*children, transform=None, **kw):
    return el("g", *children, transform=transform, **kw)


def tr(x=0, y=0, s=1, rot=0, sy=None):
    """translate, then rotate, then scale (applied to the children in reverse order)."""
    parts = []
    if x or y:
        parts.append(f"translate({num(x)} {num(y)})")
    if rot:
        parts.append(f"rotate({num(rot)})")
    if sy is not None:
        parts.append(f"scale({num(s)} {num(sy)})")
    elif s != 1:
        parts.append(f"scale({num(s)})")
    return " ".join(parts) or None


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_points(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def wave_path(x0, x1, y, amp, length, bottom=None):
    """A wavy top edge from x0 to x1 around y; closed down to `bottom` when given."""
    d = [f"M{num(x0)},{num(y)}"]
    x = x0
    up = True
    while x < x1:
        nx = min(x + length, x1)
        cy = y - amp if up else y + amp
        d.append(f"Q{num((x + nx) / 2)},{num(cy)} {num(nx)},{num(y)}")
        x = nx
        up = not up
    if bottom is not None:
        d.append(f"L{num(x1)},{num(bottom)} L{num(x0)},{num(bottom)} Z")
    return " ".join(d)


def scallop_path(x0, x1, y, amp, length, bottom):
    """Sea edge made of rounded crests (only upward bumps), closed down to `bottom`."""
    d = [f"M{num(x0)},{num(y)}"]
    x = x0
    while x < x1:
        nx = min(x + length, x1)
        d.append(f"Q{num((x + nx) / 2)},{num(y - amp)} {num(nx)},{num(y)}")
        x = nx
    d.append(f"L{num(x1)},{num(bottom)} L{num(x0)},{num(bottom)} Z")
    return " ".join(d)


class Doc:
    """One SVG picture: its size, its gradient definitions and its body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, color = st[0], st[1]
            op = st[2] if len(st) > 2 else None
            out.append(el("stop", offset=f"{num(off * 100)}%", stop_color=color,
                          stop_opacity=None if op is None else num(op)))
        return out

    def lin(self, stops, x1, y1, x2, y2):
        """Linear gradient in user space (picture coordinates)."""
        gid = self._id("l")
        self.defs.append(el("linearGradient", *self._stops(stops), id=gid, gradientUnits="userSpaceOnUse",
                            x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2)))
        return f"url(#{gid})"

    def vlin(self, stops):
        """Top-to-bottom gradient across the shape's own box (percentages)."""
        gid = self._id("v")
        self.defs.append(el("linearGradient", *self._stops(stops), id=gid, x1="0%", y1="0%", x2="0%", y2="100%"))
        return f"url(#{gid})"

    def rad(self, stops, cx, cy, r):
        """Radial gradient in user space."""
        gid = self._id("r")
        self.defs.append(el("radialGradient", *self._stops(stops), id=gid, gradientUnits="userSpaceOnUse",
                            cx=num(cx), cy=num(cy), r=num(r), fx=num(cx), fy=num(cy)))
        return f"url(#{gid})"

    def add(self, *items):
        self.body.extend(_flat(items))
        return self

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"

    def save(self, rel):
        return generated.write_text(SPRITES / (rel + ".svg"), self.text())


def blank(w, h):
    return Doc(w, h)


def relpath(p):
    return os.path.relpath(p, SPRITES)
