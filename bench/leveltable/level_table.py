#!/usr/bin/env python3
"""The computer's level table: headless matches between levels with fixed seeds.

Each pairing plays half its matches with the stronger level in the bot's seat (which breaks) and
half with it in the computer's seat, so each level breaks in half the matches. Prints, per pairing,
the stronger level's win rate with a 95 % (Wilson) interval, and for each level its share of
attempted pots that dropped, balls potted per visit and break-and-run share of its breaks.

  bench/leveltable/level_table.py --binary build/release/src/breakshot --matches 400 --jobs 4
"""
import argparse
import math
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PAIRINGS = [("medium", "easy"), ("hard", "easy"), ("pro", "easy"), ("hard", "medium"), ("pro", "hard")]
LINE = re.compile(r"winner=(\w+) .*player_play=([\d/]+) computer_play=([\d/]+) break_and_run=(\d)")


def wilson(k, n, z=1.96):
    if n == 0:
        return (0.0, 0.0, 0.0)
    p = k / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return (p, centre - half, centre + half)


def run_chunk(binary, bot, computer, matches, seed, attempts=3):
    for _ in range(attempts):
        rows = play(binary, bot, computer, matches, seed)
        if len(rows) == matches:
            return bot, computer, rows
        print(f"warning: {bot} vs {computer} seed {seed}: {len(rows)} of {matches} matches ended; again",
              file=sys.stderr)
    return bot, computer, rows


def play(binary, bot, computer, matches, seed):
    out = subprocess.run([binary, "--headless", "--autoplay", "--autoplay-level", bot, "--ai-level", computer,
                          "--matches", str(matches), "--seed", str(seed)], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        print(f"warning: exit {out.returncode}: {out.stderr[-300:]}", file=sys.stderr)
    rows = []
    for line in out.stdout.splitlines():
        m = LINE.search(line)
        if m:
            rows.append((m.group(1) == "player", [int(x) for x in m.group(2).split("/")],
                         [int(x) for x in m.group(3).split("/")], m.group(4) == "1"))
    return rows


class Tally:
    def __init__(self):
        self.matches = self.wins = self.attempts = self.potted = self.visits = self.balls = 0
        self.breaks = self.runs = 0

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
    args = parser.parse_args()
    tasks = []
    for strong, weak in PAIRINGS:
        half = args.matches // 2
        for bot, computer in ((strong, weak), (weak, strong)):
            for start in range(0, half, args.chunk):
                tasks.append((bot, computer, min(args.chunk, half - start), args.seed + start))
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda t: run_chunk(args.binary, *t), tasks))
    print("| pairing | matches | stronger wins | 95 % interval | pots made / attempted (stronger, weaker) "
          "| balls a visit | break-and-run of its breaks |")
    print("|---|---|---|---|---|---|---|")
    for strong, weak in PAIRINGS:
        sides = {strong: Tally(), weak: Tally()}
        for bot, computer, rows in results:
            if {bot, computer} != {strong, weak}:
                continue
            for human_won, bot_seat, computer_seat, ran in rows:
                sides[bot].add(human_won, bot_seat, True, ran and human_won)
                sides[computer].add(not human_won, computer_seat, False, False)
        s, w = sides[strong], sides[weak]
        p, lo, hi = wilson(s.wins, s.matches)
        pot = lambda t: f"{100 * t.potted / max(t.attempts, 1):.1f} %"
        bpv = lambda t: f"{t.balls / max(t.visits, 1):.2f}"
        bnr = lambda t: f"{100 * t.runs / max(t.breaks, 1):.1f} %"
        print(f"| {strong} vs {weak} | {s.matches} | {100 * p:.1f} % | {100 * lo:.1f}–{100 * hi:.1f} % "
              f"| {pot(s)}, {pot(w)} | {bpv(s)}, {bpv(w)} | {bnr(s)}, {bnr(w)} |")


if __name__ == "__main__":
    main()
