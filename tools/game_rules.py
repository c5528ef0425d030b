"""The game's rules that are numbers, read from their one table, src/core/game_rules.h, so that the
tools never copy a price, an unlock or a goal from the C++: change the table and both follow.

    import game_rules
    rules = game_rules.load()
    rules["kImprovementPrices"]   # [250, 270, ...]
    rules["kCrew"]                # ["Lookout", "Cutthroat", ...], the store keys in their order

The reader takes one definition a line, as the table's own comment describes; a line it cannot
read, or a name defined twice, stops it with the file and line, so the table cannot drift into a
form the tools would misread.
"""

import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "src" / "core" / "game_rules.h"
KEYS = ROOT / "src" / "core" / "keys.h"

_SCALAR = re.compile(r"^inline constexpr [\w:<>, ]+? (k\w+) = (.+);$")
_ARRAY = re.compile(r"^inline constexpr std::array<[\w:]+, \d+> (k\w+)\{(.+)\};$")


def _definitions(path, strict=True):
    """(name, value text, line number) of every definition, array lists joined across lines."""
    # Comments off (no text of these files holds a "//").
    lines = [line.split("//")[0] for line in path.read_text(encoding="utf-8").split("\n")]
    out = []
    i = 0
    while i < len(lines):
        line = lines[i].strip()
        start = i + 1
        if line.startswith("inline constexpr"):
            while not line.endswith(";") and i + 1 < len(lines):
                i += 1
                line += " " + lines[i].strip()
            line = re.sub(r"\s+", " ", line).replace("{ ", "{").replace(" }", "}")
            m = _ARRAY.match(line) or _SCALAR.match(line)
            if not m and not strict:
                i += 1
                continue
            if not m:
                raise SystemExit(f"{path.relative_to(ROOT)}:{start}: cannot read this definition: {line}")
            out.append((m.group(1), m.group(2), start, m.re is _ARRAY))
        i += 1
    return out


def _value(text, keys, where):
    text = text.strip()
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d+\.\d*f?", text):
        return float(text.rstrip("f"))
    if re.fullmatch(r'"[^"\\]*"', text):
        return text[1:-1]
    m = re.fullmatch(r"keys::(k\w+)", text)
    if m and m.group(1) in keys:
        return keys[m.group(1)]
    raise SystemExit(f"{where}: cannot read the value {text!r}")


def _keys():
    keys = {}
    # Only the store keys' texts are wanted of that file; its other definitions are no rules.
    for name, text, line, is_array in _definitions(KEYS, strict=False):
        if not is_array and re.fullmatch(r'"[^"\\]*"', text.strip()):
            keys[name] = text.strip()[1:-1]
    return keys


def load(path=TABLE):
    keys = _keys()
    rules = {}
    for name, text, line, is_array in _definitions(path):
        where = f"{path.relative_to(ROOT)}:{line}"
        if name in rules:
            raise SystemExit(f"{where}: {name} is defined twice")
        rules[name] = ([_value(v, keys, where) for v in text.split(",")] if is_array else _value(text, keys, where))
    return rules


if __name__ == "__main__":
    for name, value in load().items():
        print(f"{name} = {value}")
