#!/usr/bin/env python3
"""The computer's level table: headless matches between levels with fixed seeds.

Each pairing plays half its matches with the stronger level in the bot's seat (which breaks) and
half with it in the computer's seat, so each level breaks in half the matches. Prints, per pairing,
the stronger level's win rate with a 95 % (Wilson) interval, and for each level its share of
attempted pots that dropped, balls potted per visit and break-and-run share of its breaks; then
each level's breaks (balls potted and balls that reached a cushion on the break, breaks that pot,
the black and the cue ball down on the break); then how the matches ended, and each level's share of its matches lost by its own black (early, or in
a pocket other than the called one). Exits 1, saying which, when Medium or above loses more than
5 % of its matches by its own black, or when a match stalled.

The table decides the call: on the 100 table the black may go into any pocket, on every other
table into the called one.

  bench/leveltable/level_table.py --binary build/release/src/breakshot --matches 400 --jobs 4 --table 500
"""
import argparse
import math
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PAIRINGS = [("medium", "easy"), ("hard", "easy"), ("pro", "easy"), ("hard", "medium"), ("pro", "hard")]
LINE = re.compile(r"winner=(\w+) end=([\w-]+) .*player_play=([\d/]+) computer_play=([\d/]+) break_and_run=(\d) "
                  r"break=(\d+)/(\d+) break_black=(\d) break_scratch=(\d)")
ENDS = ["black", "early-black", "wrong-pocket", "stalled"]
OWN_BLACK = {"early-black", "wrong-pocket"}
# Levels held to losing at most this share of their matches by their own black.
CAREFUL = {"medium", "hard", "pro"}
OWN_BLACK_LIMIT = 0.05


def wilson(k, n, z=1.96):
    if n == 0:
        return (0.0, 0.0, 0.0)
    p = k / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return (p, centre - half, centre + half)


def run_chunk(binary, table, bot, computer, matches, seed, attempts=3):
    for _ in range(attempts):
        rows = play(binary, table, bot, computer, matches, seed)
        if len(rows) == matches:
            return bot, computer, rows
        print(f"warning: {bot} vs {computer} seed {seed}: {len(rows)} of {matches} matches ended; again",
              file=sys.stderr)
    return bot, computer, rows


def play(binary, table, bot, computer, matches, seed):
    out = subprocess.run([binary, "--headless", "--autoplay", "--autoplay-level", bot, "--ai-level", computer,
                          "--matches", str(matches), "--seed", str(seed), "--table", str(table)],
                         capture_output=True, text=True, check=False)
    if out.returncode != 0:
        print(f"warning: exit {out.returncode}: {out.stderr[-300:]}", file=sys.stderr)
    rows = []
    for line in out.stdout.splitlines():
        m = LINE.search(line)
        if m:
            rows.append((m.group(1), m.group(2), [int(x) for x in m.group(3).split("/")],
                         [int(x) for x in m.group(4).split("/")], m.group(5) == "1",
                         tuple(int(m.group(k)) for k in range(6, 10))))
    return rows


class Tally:
    def __init__(self):
        self.matches = self.wins = self.attempts = self.potted = self.visits = self.balls = 0
        self.breaks = self.runs = self.own_black = 0
        self.break_potted = self.break_cushions = self.breaks_that_pot = self.break_black = self.break_scratch = 0

    def add_break(self, figures):
        potted, cushions, black, scratch = figures
        self.break_potted += potted
        self.break_cushions += cushions
        self.breaks_that_pot += potted > 0
        self.break_black += black
        self.break_scratch += scratch

    def add(self, won, seat, broke, ran):
        _, attempts, potted, visits, balls = seat
        self.matches += 1
        self.wins += won
        self.attempts += attempts
        self.potted += potted
        self.visits += visits
        self.balls += balls
        self.breaks += broke
        self.runs += broke and ran


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/src/breakshot")
    parser.add_argument("--matches", type=int, default=400, help="per pairing")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--chunk", type=int, default=25)
    parser.add_argument("--seed", type=int, default=1000)
    parser.add_argument("--table", type=int, default=500, help="the fee; 100 is the table without a call")
    args = parser.parse_args()
    tasks = []
    for strong, weak in PAIRINGS:
        half = args.matches // 2
        for bot, computer in ((strong, weak), (weak, strong)):
            for start in range(0, half, args.chunk):
                tasks.append((bot, computer, min(args.chunk, half - start), args.seed + start))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda t: run_chunk(args.binary, args.table, *t), tasks))
    print("| pairing | matches | stronger wins | 95 % interval | pots made / attempted (stronger, weaker) "
          "| balls a visit | break-and-run of its breaks |")
    print("|---|---|---|---|---|---|---|")
    endings = {}
    breakers = {}
    careless = []
    for strong, weak in PAIRINGS:
        sides = {strong: Tally(), weak: Tally()}
        ends = endings.setdefault((strong, weak), dict.fromkeys(ENDS, 0))
        for bot, computer, rows in results:
            if {bot, computer} != {strong, weak}:
                continue
            for winner, end, bot_seat, computer_seat, ran, break_figures in rows:
                human_won = winner == "player"
                breakers.setdefault(bot, Tally()).add_break(break_figures)
                breakers[bot].breaks += 1
                ends[end] = ends.get(end, 0) + 1
                sides[bot].add(human_won, bot_seat, True, ran and human_won)
                sides[computer].add(winner == "computer", computer_seat, False, False)
                if end in OWN_BLACK:
                    sides[computer if human_won else bot].own_black += 1
        for level, tally in sides.items():
            if level in CAREFUL and tally.own_black > OWN_BLACK_LIMIT * tally.matches:
                careless.append(f"{level} (against {weak if level == strong else strong}) lost "
                                f"{tally.own_black} of {tally.matches} matches by its own black")
        ends["own black"] = (sides[strong].own_black, sides[weak].own_black, sides[strong].matches)
        s, w = sides[strong], sides[weak]
        p, lo, hi = wilson(s.wins, s.matches)
        pot = lambda t: f"{100 * t.potted / max(t.attempts, 1):.1f} %"
        bpv = lambda t: f"{t.balls / max(t.visits, 1):.2f}"
        bnr = lambda t: f"{100 * t.runs / max(t.breaks, 1):.1f} %"
        print(f"| {strong} vs {weak} | {s.matches} | {100 * p:.1f} % | {100 * lo:.1f}–{100 * hi:.1f} % "
              f"| {pot(s)}, {pot(w)} | {bpv(s)}, {bpv(w)} | {bnr(s)}, {bnr(w)} |")
    print()
    print("| level (its breaks) | breaks | balls potted a break | breaks that pot | balls to a cushion "
          "| black down | cue ball down |")
    print("|---|---|---|---|---|---|---|")
    for level in ("easy", "medium", "hard", "pro"):
        t = breakers.get(level)
        if not t or not t.breaks:
            continue
        share = lambda k: f"{100 * k / t.breaks:.1f} %"
        print(f"| {level} | {t.breaks} | {t.break_potted / t.breaks:.2f} | {share(t.breaks_that_pot)} "
              f"| {t.break_cushions / t.breaks:.1f} | {share(t.break_black)} | {share(t.break_scratch)} |")
    print()
    print("| pairing | " + " | ".join(ENDS) + " | lost by its own black (stronger, weaker) |")
    print("|---|" + "---|" * (len(ENDS) + 1))
    for (strong, weak), ends in endings.items():
        mine, theirs, matches = ends["own black"]
        share = lambda k: f"{100 * k / max(matches, 1):.1f} %"
        print(f"| {strong} vs {weak} | " + " | ".join(str(ends[e]) for e in ENDS) +
              f" | {share(mine)}, {share(theirs)} |")
    stalled = sum(ends["stalled"] for ends in endings.values())
    if stalled:
        careless.append(f"{stalled} matches stalled")
    if careless:
        print("level table: FAILED: " + "; ".join(careless), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
