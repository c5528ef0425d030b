"""The rules that give each composed riddle one answer (tools/riddle_rules.py), and the riddles of
tools/levels.py checked against them: a wrong option must never also be right, and must differ
from the right one in one property only. Run: python3 tests/tools/riddle_rules_test.py"""

import sys
import unittest
from dataclasses import replace
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from riddle_rules import (Look, RiddleError, count_options, differences, group_places, latin_square,  # noqa: E402
                          odd_one, piece, piece_options, square_fits, tile_pattern, two_rule_options,
                          two_rule_step)
from levels import LEVELS  # noqa: E402


class TwoRuleRows(unittest.TestCase):
    def test_the_answer_follows_both_rules_and_each_wrong_option_breaks_one(self):
        cases = [(["anchor", "helm"], "count", 1, 4, Look("anchor", count=5)),
                 (["fish", "anchor"], "turn", 45, 4, Look("fish", turn=180)),
                 (["fish", "key", "crab"], "turn", 90, 4, Look("key", turn=0))]
        for things, rule, step, shown, expected in cases:
            with self.subTest(rule=rule, things=things):
                row, answer, wrong = two_rule_options(things, rule, step, shown)
                self.assertEqual(answer, expected)
                self.assertEqual(len(row), shown)
                field = "count" if rule == "count" else "turn"
                self.assertEqual([differences(answer, w) for w in wrong], [["thing"], [field], [field]])
                # The row's own rule, continued, gives none of the wrong options.
                self.assertNotIn(two_rule_step(things, rule, shown, step), wrong)

    def test_a_row_of_one_thing_has_no_wrong_thing_to_offer(self):
        with self.assertRaises(RiddleError):
            two_rule_options(["anchor", "anchor"], "count", 1, 4)

    def test_a_turn_that_comes_full_circle_is_refused(self):
        # Grown twice by a half turn, the turn is back where it started: two options would be alike.
        with self.assertRaises(RiddleError):
            two_rule_options(["fish", "anchor"], "turn", 180, 4)


class OddOneOut(unittest.TestCase):
    def test_the_mirrored_one_is_odd_however_the_others_are_turned(self):
        key = Look("key")
        for turns in ([0, 0, 0], [20, 150, 265], [90, 180, 270]):
            with self.subTest(turns=turns):
                looks = [key.turned(t) for t in turns]
                looks.insert(2, replace(key, mirrored=True).turned(80))
                self.assertEqual(odd_one(looks), 2)

    def test_refused_when_no_single_one_stands_apart(self):
        key, flipped = Look("key"), Look("key", mirrored=True)
        cases = {"all alike, only turned": [key, key.turned(90), key.turned(180), key.turned(270)],
                 "two and two": [key, flipped, key.turned(90), flipped.turned(90)],
                 "odd in two properties": [key, key, key, replace(flipped, shaded=True)],
                 "three different": [key, flipped, Look("fish"), Look("fish")]}
        for what, looks in cases.items():
            with self.subTest(what):
                with self.assertRaises(RiddleError):
                    odd_one(looks)


class Counting(unittest.TestCase):
    def test_wrong_cards_are_near_the_count(self):
        self.assertEqual(sorted(count_options(6, [1, 1, 1, 1])), [5, 7, 8])

    def test_a_wrong_card_that_another_reading_of_the_crowd_gives_is_refused(self):
        cases = {"the whole crowd": (5, [1]),       # 5 + 1 things in all = one more
                 "the other group": (6, [7]),       # as many facing the other way as one more
                 "too few to count": (1, [3])}
        for what, (n, crowd) in cases.items():
            with self.subTest(what):
                with self.assertRaises(RiddleError):
                    count_options(n, crowd)

    def test_things_on_a_card_keep_apart_and_inside(self):
        for count in range(1, 10):
            for w, h in ((250, 250), (132, 244), (88, 88)):
                with self.subTest(count=count, box=(w, h)):
                    (cw, ch), places = group_places(count, w, h)
                    self.assertEqual(len(places), count)
                    for x, y in places:
                        self.assertLessEqual(abs(x) + cw / 2, w / 2 + 1e-9)
                        self.assertLessEqual(abs(y) + ch / 2, h / 2 + 1e-9)
                    for i, (x1, y1) in enumerate(places):
                        for x2, y2 in places[i + 1:]:
                            self.assertTrue(abs(x1 - x2) >= cw - 1e-9 or abs(y1 - y2) >= ch - 1e-9)


class Squares(unittest.TestCase):
    def test_every_place_of_a_square_has_one_answer(self):
        for size in (3, 4):
            for seed in range(20):
                grid = latin_square(size, seed)
                for r in range(size):
                    self.assertEqual(sorted(grid[r]), list(range(size)))
                    self.assertEqual(sorted(row[r] for row in grid), list(range(size)))
                    for c in range(size):
                        self.assertEqual(square_fits(grid, (r, c)), {grid[r][c]})


class Pieces(unittest.TestCase):
    def test_only_the_right_piece_continues_the_wall_at_the_hole(self):
        things = ["fish", "seahorse"]
        right, wrong = piece_options(things, 1, 3)
        self.assertEqual(right, piece(things, 1, 3))
        self.assertEqual(right[0], tile_pattern(things, 1, 3))
        for w in wrong:
            self.assertNotEqual(w, right)
            # Each wrong piece is wrong in one property, the same one on every tile it changes.
            changed = {tuple(differences(a, b)) for a, b in zip(right, w) if a != b}
            self.assertEqual(len(changed), 1, w)
            self.assertEqual(len(next(iter(changed))), 1, w)


class TheLevelsRiddles(unittest.TestCase):
    def test_every_later_riddle_is_of_a_composed_kind_and_no_layout_serves_more_than_two(self):
        kinds = [e["riddle"] for n, e in sorted(LEVELS.items()) if n > 20 and e["kind"] == "puzzle"]
        self.assertGreaterEqual(len(set(kinds)), 6)
        # The odd one out, the missing piece, the row of two rules, the crowd and the mirror.
        self.assertLessEqual({"odd", "piece", "row", "count", "mirror"}, set(kinds))
        for kind in set(kinds):
            self.assertLessEqual(kinds.count(kind), 2, kind)

    def test_the_odd_one_of_each_odd_one_out_riddle_is_its_right_option(self):
        for n, e in LEVELS.items():
            if e.get("riddle") != "odd":
                continue
            with self.subTest(level=n):
                looks = [Look(e["thing"], turn=t) for t in e["turns"]]
                looks.insert(e["correct"], Look(e["thing"], turn=e["odd_turn"], mirrored=True))
                self.assertEqual(odd_one(looks), e["correct"])


if __name__ == "__main__":
    unittest.main()
