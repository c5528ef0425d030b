#!/usr/bin/env python3
"""Writes debian/changelog from CHANGELOG.md, so that the version and the list of changes are
written once: each release of CHANGELOG.md ("## [0.1.0] - 2026-12-25" and its "- " lines) becomes
an entry of the Debian package's first revision, signed by the maintainer of debian/control on the
release's date (which dpkg-buildpackage turns into SOURCE_DATE_EPOCH). Run it after adding a
release; scripts/check-generated.sh fails when the committed file differs.

    python3 tools/debian_changelog.py          # rewrites debian/changelog
    python3 tools/debian_changelog.py --print  # prints it only
"""

import datetime
import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CHANGELOG = ROOT / "CHANGELOG.md"
CONTROL = ROOT / "debian" / "control"
OUTPUT = ROOT / "debian" / "changelog"

PACKAGE = "doubloon-bay"
REVISION = "1"  # the Debian revision of each release: the packaging changes with the game
DISTRIBUTION = "unstable"

HEADING = re.compile(r"^## \[(\d+\.\d+\.\d+)\] - (\d{4}-\d{2}-\d{2})$")


def releases(text):
    """The releases of CHANGELOG.md, newest first: (version, date, [change, ...])."""
    found = []
    for line in text.splitlines():
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif line.startswith("## "):
            sys.exit(f"debian_changelog: a heading that is not '## [1.2.3] - YYYY-MM-DD': {line}")
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and line.startswith("  ") and found[-1][2]:
            found[-1][2][-1] += " " + line.strip()
    if not found:
        sys.exit("debian_changelog: CHANGELOG.md has no release")
    for version, _, changes in found:
        if not changes:
            sys.exit(f"debian_changelog: release {version} lists no change")
    return found


def maintainer(control):
    for line in control.splitlines():
        if line.startswith("Maintainer:"):
            return line.split(":", 1)[1].strip()
    sys.exit("debian_changelog: debian/control names no Maintainer")


def entry(version, date, changes, signer):
    day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    lines = [f"{PACKAGE} ({version}-{REVISION}) {DISTRIBUTION}; urgency=medium", ""]
    for change in changes:
        # Markdown's code quotes mean nothing in a Debian changelog.
        wrapped = textwrap.wrap(change.replace("`", ""), width=76)
        lines.append("  * " + wrapped[0])
        lines.extend("    " + rest for rest in wrapped[1:])
    lines += ["", f" -- {signer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}"]
    return "\n".join(lines) + "\n"


def main():
    signer = maintainer(CONTROL.read_text(encoding="utf-8"))
    text = "\n".join(entry(*release, signer) for release in releases(CHANGELOG.read_text(encoding="utf-8")))
    if "--print" in sys.argv[1:]:
        sys.stdout.write(text)
        return
    OUTPUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
