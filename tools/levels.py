"""The description of every level, 1 to 72: its kind and what makes its puzzle.

tools/make_levels.py turns each entry into the level template and its pictures. Levels 1 to 20
are the game's first levels and stay as they are (saved games and scenarios name their parts).

Entries by kind:
- differences: `scene`, a scene of art_levels.SCENES (hand-drawn) or art_scenes_gen.SCENES (composed).
- mathematical: `note` (the working, for the template's comment), `options` (four numbers), `correct`
  (the right option's position), `anim` (its answer style) and either `sum` (a sum as text, with an
  optional font `size`) or `rows` with `values` (a picture sum: each row a list of icon names and
  texts; the last row ends in "?") and an optional `layout` (centre x, gap after "=", first row y,
  row step).
- puzzle: `riddle`, a riddle of art_levels.RIDDLES or art_riddles.RIDDLES, and `anim`.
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
