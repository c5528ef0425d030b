"""The description of every level, 1 to 72: its kind and what makes its puzzle.

tools/make_levels.py turns each entry into the level template and its pictures. Levels 1 to 20
are the game's first levels and stay as they are (saved games and scenarios name their parts).

Entries by kind:
- differences: `scene`, a hand-drawn scene by name: the first levels' in art_levels.SCENES, the
  later ones' in the tables of make_levels.LATER_SCENES, each with its count of differences.
- mathematical: `note` (the working, for the template's comment), `options` (four numbers), `correct`
  (the right option's position), `anim` (its answer style) and either `sum` (a sum as text, with an
  optional font `size`) or `rows` with `values` (a picture sum: each row a list of icon names and
  texts; the last row ends in "?") and an optional `layout` (centre x, gap after "=", first row y,
  row step).
- puzzle: `riddle`, a hand-drawn riddle of art_levels.RIDDLES or a composed kind of art_riddles.KINDS
  with its own fields, the right option's position `correct`, and `anim`:
  "odd" (`thing`, the three alike's `turns`, the odd one's `odd_turn`), "count" (`thing`, `count`,
  `others`, where "mirror" is the thing turned left for right, optional crowd `grid`), "square"
  (`things` and `extra`, or one `thing` in four `turns`), "piece" (two `things`, the `hole`'s top
  row and left column), "row" (two `things`, `rule` "count" or "turn", its `step`, `shown` cards),
  "mirror" (two `things` and the `wrong` views of art_riddles.mirror_views).
- memoCard: `note`; the pictures come from "Sprites/Memory cards/Level N".
"""

D, M, P, C = "differences", "mathematical", "puzzle", "memoCard"

MEMO_NOTE = "memory cards: find the six pairs among twelve cards."


def memo(level):
    return dict(kind=C, note=f'memory cards: find the six pairs among twelve cards (the pictures of '
                            f'"Sprites/Memory cards/Level {level}").')


LEVELS = {
    1: dict(kind=D, scene="sea"),
    2: dict(kind=M, note="a sum: 18 + 7 = 25.", sum="18 + 7 = ?", options=[24, 25, 26, 35], correct=1, anim="resize"),
    3: dict(kind=P, riddle="torn map", anim="flipZ"),
    4: dict(kind=D, scene="tavern"),
    5: dict(kind=M, note="two steps: 9 × 6 − 15 = 39.", sum="9 × 6 − 15 = ?", options=[69, 41, 39, 49], correct=2,
            anim="rotationY"),
    6: dict(kind=P, riddle="ship shadow", anim="moveXY"),
    7: dict(kind=D, scene="beach"),
    8: dict(kind=M, note="picture sums: coin + coin = 8, so a coin is 4; coin + heart = 10, so a heart is 6; "
                         "heart × coin = 24.",
            values=dict(Coin=4, Heart=6), layout=(505, 0, 140, 150),
            rows=[["Coin", "+", "Coin", "=", "8"], ["Coin", "+", "Heart", "=", "10"], ["Heart", "×", "Coin", "=", "?"]],
            options=[20, 30, 14, 24], correct=3, anim="rotationXY"),
    9: dict(kind=C, note=MEMO_NOTE),
    10: dict(kind=P, riddle="chest key", anim="replace"),
    11: dict(kind=D, scene="captain"),
    12: dict(kind=M, note="picture sums: a coin is 5, a heart 4, a star 2; coin + heart × star = 5 + 8 = 13 "
                          "(multiply first).",
             values=dict(Coin=5, Heart=4, Star=2), layout=(505, 0, 95, 130),
             rows=[["Coin", "+", "Coin", "+", "Coin", "=", "15"], ["Heart", "+", "Heart", "+", "Coin", "=", "13"],
                   ["Star", "+", "Heart", "+", "Heart", "=", "10"], ["Coin", "+", "Heart", "×", "Star", "=", "?"]],
             options=[18, 13, 22, 11], correct=1, anim="rotationX"),
    13: dict(kind=D, scene="market"),
    14: dict(kind=M, note="brackets first: (17 + 8) × 4 − 36 = 25 × 4 − 36 = 64.", sum="(17 + 8) × 4 − 36 = ?",
             size=70, options=[74, 13, 64, 54], correct=2, anim="flipZ"),
    15: dict(kind=P, riddle="ship flag", anim="rotationY"),
    16: dict(kind=D, scene="cabin"),
    17: dict(kind=M, note="picture sums: three coins are 21, so a coin is 7; heart + heart − coin = 9, so a heart "
                          "is 8; star × heart = 24, so a star is 3; coin × coin − heart × star = 49 − 24 = 25 "
                          "(multiply first).",
             values=dict(Coin=7, Heart=8, Star=3), layout=(500, 10, 105, 130),
             rows=[["Coin", "+", "Coin", "+", "Coin", "=", "21"], ["Heart", "+", "Heart", "−", "Coin", "=", "9"],
                   ["Star", "×", "Heart", "=", "24"], ["Coin", "×", "Coin", "−", "Heart", "×", "Star", "=", "?"]],
             options=[25, 41, 123, 35], correct=0, anim="moveXY"),
    18: memo(18),
    19: dict(kind=P, riddle="parrot shadow", anim="rotationXY"),
    20: dict(kind=M, note="picture sums: coin + heart = 13 and coin − heart = 3, so a coin is 8 and a heart 5; "
                          "star × star − coin = 28, so a star is 6; hint ÷ star = 5, so a hint is 30; "
                          "coin × heart − hint ÷ star = 40 − 5 = 35 (multiply and divide first).",
             values=dict(Coin=8, Heart=5, Star=6, Hint=30), layout=(500, 10, 45, 120),
             rows=[["Coin", "+", "Heart", "=", "13"], ["Coin", "−", "Heart", "=", "3"],
                   ["Star", "×", "Star", "−", "Coin", "=", "28"], ["Hint", "÷", "Star", "=", "5"],
                   ["Coin", "×", "Heart", "−", "Hint", "÷", "Star", "=", "?"]],
             options=[10, 45, 25, 35], correct=3, anim="resize"),
}


# --- levels 21 to 72 ----------------------------------------------------------------------------------
# Differences are drawn scenes, each used once (tools/art_scenes_late.py, art_scenes_port.py,
# art_scenes_islands.py, art_scenes_finale.py), whose changes get smaller as the levels rise. The
# later ones hold more differences (8 to 12, in their scene tables): the economy's measured play
# (tools/economy.py) needs their coins for a player to afford every improvement by the last level.
LEVELS[21] = dict(kind=D, scene="quay")
LEVELS[24] = dict(kind=D, scene="cave")
LEVELS[26] = dict(kind=D, scene="galley")
LEVELS[29] = dict(kind=D, scene="deck")
LEVELS[31] = dict(kind=D, scene="shipwright")
LEVELS[33] = dict(kind=D, scene="hold")
LEVELS[35] = dict(kind=D, scene="gun deck")
LEVELS[38] = dict(kind=D, scene="lighthouse")
LEVELS[40] = dict(kind=D, scene="harbour office")
LEVELS[42] = dict(kind=D, scene="rigging")
LEVELS[44] = dict(kind=D, scene="sail loft")
LEVELS[47] = dict(kind=D, scene="jungle river")
LEVELS[49] = dict(kind=D, scene="waterfall lagoon")
LEVELS[51] = dict(kind=D, scene="stilt village")
LEVELS[53] = dict(kind=D, scene="sunken wreck")
LEVELS[56] = dict(kind=D, scene="volcano island")
LEVELS[58] = dict(kind=D, scene="castaways' camp")
LEVELS[60] = dict(kind=D, scene="warehouse")
LEVELS[62] = dict(kind=D, scene="prison")
LEVELS[65] = dict(kind=D, scene="grotto")
LEVELS[67] = dict(kind=D, scene="ballroom")
LEVELS[69] = dict(kind=D, scene="dig")
LEVELS[71] = dict(kind=D, scene="feast")

for _level in (27, 36, 45, 54, 64, 72):
    LEVELS[_level] = memo(_level)

LEVELS.update({
    22: dict(kind=M, note="two steps: 46 + 38 − 19 = 84 − 19 = 65.", sum="46 + 38 − 19 = ?",
             options=[75, 65, 63, 55], correct=1, anim="flipZ"),
    25: dict(kind=M, note="picture sums: three coins are 27, so a coin is 9; heart − coin = 3, so a heart is 12; "
                          "heart × coin = 108.",
             values=dict(Coin=9, Heart=12),
             rows=[["Coin", "+", "Coin", "+", "Coin", "=", "27"], ["Heart", "−", "Coin", "=", "3"],
                   ["Heart", "×", "Coin", "=", "?"]],
             options=[96, 117, 108, 99], correct=2, anim="resize"),
    30: dict(kind=M, note="multiply first: 12 × 7 + 29 = 84 + 29 = 113.", sum="12 × 7 + 29 = ?",
             options=[113, 103, 123, 111], correct=0, anim="rotationX"),
    34: dict(kind=M, note="picture sums: star + star = 16, so a star is 8; coin × star = 56, so a coin is 7; "
                          "heart − coin = 5, so a heart is 12; heart × coin − star = 84 − 8 = 76 (multiply first).",
             values=dict(Star=8, Coin=7, Heart=12),
             rows=[["Star", "+", "Star", "=", "16"], ["Coin", "×", "Star", "=", "56"], ["Heart", "−", "Coin", "=", "5"],
                   ["Heart", "×", "Coin", "−", "Star", "=", "?"]],
             options=[68, 88, 72, 76], correct=3, anim="moveXY"),
    39: dict(kind=M, note="brackets first: (35 + 49) ÷ 7 × 6 = 84 ÷ 7 × 6 = 12 × 6 = 72.", sum="(35 + 49) ÷ 7 × 6 = ?",
             options=[66, 72, 78, 84], correct=1, anim="rotationY"),
    43: dict(kind=M, note="picture sums: coin + heart = 15 and coin − heart = 5, so a coin is 10 and a heart 5; "
                          "star × heart = 35, so a star is 7; hint − star = 6, so a hint is 13; "
                          "hint + coin × star = 13 + 70 = 83 (multiply first).",
             values=dict(Coin=10, Heart=5, Star=7, Hint=13),
             rows=[["Coin", "+", "Heart", "=", "15"], ["Coin", "−", "Heart", "=", "5"], ["Star", "×", "Heart", "=", "35"],
                   ["Hint", "−", "Star", "=", "6"], ["Hint", "+", "Coin", "×", "Star", "=", "?"]],
             options=[83, 161, 93, 80], correct=0, anim="rotationXY"),
    48: dict(kind=M, note="divide and multiply first: 144 ÷ 12 + 17 × 3 = 12 + 51 = 63.", sum="144 ÷ 12 + 17 × 3 = ?",
             options=[87, 61, 63, 57], correct=2, anim="flipZ"),
    52: dict(kind=M, note="picture sums: heart × heart = 36, so a heart is 6; coin ÷ heart = 4, so a coin is 24; "
                          "coin − star = 15, so a star is 9; star × heart − coin ÷ heart = 54 − 4 = 50 "
                          "(multiply and divide first).",
             values=dict(Heart=6, Coin=24, Star=9),
             rows=[["Heart", "×", "Heart", "=", "36"], ["Coin", "÷", "Heart", "=", "4"], ["Coin", "−", "Star", "=", "15"],
                   ["Star", "×", "Heart", "−", "Coin", "÷", "Heart", "=", "?"]],
             options=[48, 50, 60, 26], correct=1, anim="resize"),
    57: dict(kind=M, note="brackets first: (125 − 47) × 3 − 96 = 78 × 3 − 96 = 234 − 96 = 138.",
             sum="(125 − 47) × 3 − 96 = ?", options=[148, 128, 142, 138], correct=3, anim="rotationX"),
    61: dict(kind=M, note="picture sums: star + star + star = 36, so a star is 12; star ÷ coin = 4, so a coin is 3; "
                          "heart − star = 7, so a heart is 19; hint ÷ coin = 5, so a hint is 15; "
                          "heart × coin − hint + star = 57 − 15 + 12 = 54 (multiply first).",
             values=dict(Star=12, Coin=3, Heart=19, Hint=15),
             rows=[["Star", "+", "Star", "+", "Star", "=", "36"], ["Star", "÷", "Coin", "=", "4"],
                   ["Heart", "−", "Star", "=", "7"], ["Hint", "÷", "Coin", "=", "5"],
                   ["Heart", "×", "Coin", "−", "Hint", "+", "Star", "=", "?"]],
             options=[54, 30, 56, 52], correct=0, anim="moveXY"),
    66: dict(kind=M, note="multiply first: 17 × 19 − 15 × 13 = 323 − 195 = 128.", sum="17 × 19 − 15 × 13 = ?",
             options=[132, 118, 128, 138], correct=2, anim="rotationXY"),
    70: dict(kind=M, note="picture sums: coin × coin = 81, so a coin is 9; coin + heart = 23, so a heart is 14; "
                          "heart − star = 8, so a star is 6; hint ÷ star = 7, so a hint is 42; "
                          "hint + heart × coin ÷ star = 42 + 126 ÷ 6 = 42 + 21 = 63 (multiply and divide first, from the left).",
             values=dict(Coin=9, Heart=14, Star=6, Hint=42),
             rows=[["Coin", "×", "Coin", "=", "81"], ["Coin", "+", "Heart", "=", "23"], ["Heart", "−", "Star", "=", "8"],
                   ["Hint", "÷", "Star", "=", "7"], ["Hint", "+", "Heart", "×", "Coin", "÷", "Star", "=", "?"]],
             options=[61, 63, 69, 84], correct=1, anim="flipZ"),

    # The later riddles, each needing a closer look than the one before: the options are one
    # thing seen in different ways, and a wrong option differs from the right one in one property.
    23: dict(kind=P, riddle="odd", thing="key", turns=[0, 0, 0], odd_turn=0, correct=1, anim="flipZ"),
    28: dict(kind=P, riddle="count", thing="crab", count=6, others=["starfish", "octopus", "turtle", "seahorse"],
             correct=2, anim="moveXY"),
    32: dict(kind=P, riddle="square", things=["crown", "diamond", "goblet"], extra=["ruby_ring"], correct=3,
             anim="rotationY"),
    37: dict(kind=P, riddle="piece", things=["fish", "seahorse"], hole=(1, 3), correct=0, anim="resize"),
    41: dict(kind=P, riddle="row", things=["anchor", "helm"], rule="count", step=1, shown=4, correct=1,
             anim="rotationXY"),
    46: dict(kind=P, riddle="square", thing="anchor", turns=[0, 90, 180, 270], correct=2, anim="flipZ"),
    50: dict(kind=P, riddle="mirror", things=["whale", "turtle"], wrong=["stands", "places", "half"], correct=3,
             anim="rotationX"),
    55: dict(kind=P, riddle="row", things=["fish", "anchor"], rule="turn", step=45, shown=4, correct=0,
             anim="moveXY"),
    59: dict(kind=P, riddle="odd", thing="seahorse", turns=[20, 150, 265], odd_turn=80, correct=1, anim="resize"),
    63: dict(kind=P, riddle="mirror", things=["pistol", "key"], wrong=["places", "only_first", "only_second"],
             correct=2, anim="rotationY"),
    68: dict(kind=P, riddle="count", thing="fish", count=7, others=["mirror"] * 4, grid=(5, 3), correct=3,
             anim="flipZ"),
})
