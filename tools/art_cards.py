"""Memory-card pictures: eight sets of eight, each picture on its own tinted badge."""

import art_icons as ic
from art_lib import *  # noqa: F401,F403

# Pale badge tints, one per position in a set, so that any six pictures differ in colour as well as shape.
TINTS = ["#f7c6bd", "#fcd9a0", "#fff0a6", "#cdeeb6", "#b8e8e4", "#c3d6f6", "#dccaf2", "#f7c9df"]
RINGS = ["#d9786a", "#e0a24a", "#d8c04a", "#79b85a", "#4fb3aa", "#6f95d8", "#9f7fcf", "#d97fa6"]

SETS = {
    "Level 9": [("anchor", ic.anchor), ("parrot", ic.parrot), ("skull", ic.skull), ("compass", ic.compass),
                ("treasure chest", ic.chest), ("map", ic.scroll_map), ("cannon", ic.cannon),
                ("ship's wheel", ic.helm)],
    "Level 18": [("fish", ic.fish), ("octopus", ic.octopus), ("crab", ic.crab), ("starfish", ic.starfish),
                 ("whale", ic.whale), ("jellyfish", ic.jellyfish), ("seahorse", ic.seahorse),
                 ("turtle", ic.turtle)],
    "Level 27": [("banana", ic.banana), ("coconut", ic.coconut), ("pineapple", ic.pineapple),
                 ("watermelon", ic.watermelon), ("lime slice", ic.lime_slice), ("grapes", ic.grapes),
                 ("star fruit", ic.star_fruit), ("cherries", ic.cherries)],
    "Level 36": [("cutlass", ic.cutlass), ("flintlock pistol", ic.pistol), ("bomb", ic.bomb), ("axe", ic.axe),
                 ("mace", ic.mace), ("trident", ic.trident), ("shield", ic.shield), ("dagger", ic.dagger)],
    "Level 45": [("rowing boat", ic.rowboat), ("sailing boat", ic.sailboat), ("galleon", ic.galleon_icon),
                 ("raft", ic.raft), ("paddle steamer", ic.steamship), ("junk", ic.junk),
                 ("longship", ic.longship), ("canoe", ic.canoe)],
    "Level 54": [("sun", ic.sun_icon), ("moon", ic.moon_icon), ("rain", ic.rain), ("lightning", ic.lightning),
                 ("snowflake", ic.snowflake), ("rainbow", ic.rainbow), ("wind", ic.wind),
                 ("cloud", ic.plain_cloud)],
    "Level 64": [("crown", ic.crown), ("diamond", ic.diamond), ("pearl in a shell", ic.pearl_shell),
                 ("ruby ring", ic.ruby_ring), ("silver goblet", ic.goblet), ("emerald necklace", ic.necklace),
                 ("gold bars", ic.gold_bars), ("pile of coins", ic.coin_pile)],
    "Level 72": [("hammer", ic.hammer), ("saw", ic.saw), ("spyglass", ic.spyglass), ("lantern", ic.lantern),
                 ("rope coil", ic.rope_coil), ("bucket", ic.bucket), ("shovel", ic.shovel),
                 ("hourglass", ic.hourglass)],
}


def card_picture(index, draw):
    d = Doc(200, 200)
    d.add(circle(100, 100, 94, TINTS[index], RINGS[index], 6))
    d.add(g(draw(), transform=tr(100, 102, 0.95)))
    return d


def build():
    written = []
    for folder, items in SETS.items():
        for i, (_, draw) in enumerate(items):
            written.append(card_picture(i, draw).save(f"Memory cards/{folder}/{i:02d}"))
    return written


def describe():
    return {folder: [name for name, _ in items] for folder, items in SETS.items()}
