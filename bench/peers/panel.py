#!/usr/bin/python3
"""Times tarsevo-cli dimer --all --min-tm on large panels against ntthal, and its shards' balance.

In this one process, on panels of random 18- to 25-mers (fixed seed):

  - tarsevo-cli dimer --all --min-tm 40 on OLIGOS oligos (default 2,000:
    1,999,000 pairs): the bound spares the search of most pairs (the
    shortcut), under /usr/bin/time -v for the peak memory, on all
    processors;
  - the same rows without the shortcut: tarsevo-cli dimer --all (every pair
    searched) on the first FULL oligos (default 300), as pairs per second;
  - ntthal -i on a sample of SAMPLE pairs of the panel (default 3,000), the
    three modes per pair as bench/peers/dimers.py runs them, in one process
    and in two side by side;
  - the peak memory of the shortcut for each size of --memory-sizes
    (default 2,000 and 10,000 oligos), the rows thrown away: flat in the
    panel's size;
  - the balance of --shard K/N over a mixed-length panel (BALANCE oligos of
    15 to 60 nt, a few degenerate): each shard run alone, its CPU time
    (user + system) measured; the slowest over the mean, with and without
    --min-tm.

and prints pairs per second, the ratios to ntthal, the peak memory and the
balance. Exits 1 when the shortcut is not 300 times ntthal's pairs per
second (two processes), or a shard is more than 20% above the mean.

Usage: panel.py TARSEVO_CLI [--oligos N] [--full N] [--sample N] [--ntthal PATH]
                [--memory-sizes 2000,10000] [--balance N] [--shards N] [--workdir DIR]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dimers import time_ntthal  # noqa: E402  (the same ntthal runs as dimers.py)

SEED = 2000
MIN_TM = 40


def panel(count, seed=SEED):
    rng = random.Random(seed)
    return ["".join(rng.choice("ACGT") for _ in range(rng.randint(18, 25))) for _ in range(count)]


def mixed_panel(count, seed=SEED + 1):
    """Oligos of 15 to 60 nt, one in twenty with a degenerate code."""
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        s = [rng.choice("ACGT") for _ in range(rng.randint(15, 60))]
        if rng.randrange(20) == 0:
            s[rng.randrange(len(s))] = rng.choice("RYSWKM")
        out.append("".join(s))
    return out


def write_panel(path, oligos):
    with open(path, "w", encoding="ascii") as f:
        for i, s in enumerate(oligos):
            f.write(f"o{i}\t{s}\n")


def run_measured(command, stdout):
    """Wall time, CPU time (user + system) and peak RSS (kB) under /usr/bin/time -v."""
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v", *command], stdout=stdout, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if run.returncode not in (0, 1):
        sys.exit(f"{command[0]} failed: " + run.stderr.decode(errors="replace"))
    text = run.stderr
    rss = int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    user = float(re.search(rb"User time \(seconds\): ([\d.]+)", text).group(1))
    system = float(re.search(rb"System time \(seconds\): ([\d.]+)", text).group(1))
    return elapsed, user + system, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", help="path of the tarsevo-cli program")
    parser.add_argument("--oligos", type=int, default=2000, help="panel size for the shortcut (default 2000)")
    parser.add_argument("--full", type=int, default=300, help="panel size for the full search (default 300)")
    parser.add_argument("--sample", type=int, default=3000, help="pairs ntthal runs (default 3000)")
    parser.add_argument("--ntthal", default="/usr/bin/ntthal")
    parser.add_argument("--memory-sizes", default="2000,10000", help="panel sizes for the peak memory")
    parser.add_argument("--balance", type=int, default=1000, help="mixed-length panel size for the shards")
    parser.add_argument("--shards", type=int, default=8)
    parser.add_argument("--workdir", default=None)
    args = parser.parse_args()
    if not os.access(args.ntthal, os.X_OK):
        sys.exit(f"ntthal not found at {args.ntthal} (Debian package primer3)")

    with tempfile.TemporaryDirectory(dir=args.workdir) as folder:
        oligos = panel(args.oligos)
        pairs = args.oligos * (args.oligos - 1) // 2
        path = os.path.join(folder, "panel.txt")
        write_panel(path, oligos)
        print(f"panel: {args.oligos} random 18- to 25-mers, {pairs:,} pairs, {os.cpu_count()} processors")

        out = os.path.join(folder, "hot.tsv")
        with open(out, "wb") as f:
            seconds, _, rss = run_measured([args.cli, "dimer", "--all", "--min-tm", str(MIN_TM), path], f)
        with open(out, "rb") as f:
            rows = sum(1 for _ in f) - 2
        shortcut = pairs / seconds
        print(f"dimer --all --min-tm {MIN_TM} (shortcut):   {seconds:8.3f} s  {shortcut:12,.0f} pairs/s"
              f"  {rows} rows  peak RSS {rss} kB")

        full_path = os.path.join(folder, "full.txt")
        write_panel(full_path, oligos[: args.full])
        full_pairs = args.full * (args.full - 1) // 2
        with open(os.devnull, "wb") as null:
            full_seconds, _, _ = run_measured([args.cli, "dimer", "--all", full_path], null)
        full = full_pairs / full_seconds
        print(f"dimer --all, every pair searched ({args.full} oligos): {full_seconds:8.3f} s  {full:12,.0f} pairs/s"
              f"  (shortcut / full: {shortcut / full:.1f})")

        rng = random.Random(SEED)
        sample = []
        while len(sample) < args.sample:
            i, j = sorted(rng.sample(range(args.oligos), 2))
            sample.append((oligos[i], oligos[j]))
        one_seconds, _ = time_ntthal(args.ntthal, sample, 1)
        two_seconds, _ = time_ntthal(args.ntthal, sample, 2)
        one, two = len(sample) / one_seconds, len(sample) / two_seconds
        print(f"ntthal -i, 3 modes, one process:   {one:10,.0f} pairs/s   shortcut / ntthal: {shortcut / one:7.1f}")
        print(f"ntthal -i, 3 modes, two processes: {two:10,.0f} pairs/s   shortcut / ntthal: {shortcut / two:7.1f}")

        print(f"peak memory of dimer --all --min-tm {MIN_TM}, rows thrown away:")
        for size in [int(n) for n in args.memory_sizes.split(",") if n]:
            p = os.path.join(folder, f"panel{size}.txt")
            write_panel(p, panel(size))
            with open(os.devnull, "wb") as null:
                elapsed, _, peak = run_measured([args.cli, "dimer", "--all", "--min-tm", str(MIN_TM), p], null)
            count = size * (size - 1) // 2
            print(f"  {size:6d} oligos {count:12,d} pairs  {elapsed:8.2f} s  {count / elapsed:12,.0f} pairs/s"
                  f"  peak RSS {peak} kB")

        mixed = os.path.join(folder, "mixed.txt")
        write_panel(mixed, mixed_panel(args.balance))
        worst = 0.0
        for label, extra in (("--min-tm 40", ["--min-tm", str(MIN_TM)]), ("every pair", [])):
            cpu = []
            for k in range(1, args.shards + 1):
                with open(os.devnull, "wb") as null:
                    _, seconds, _ = run_measured(
                        [args.cli, "dimer", "--all", *extra, "--shard", f"{k}/{args.shards}", mixed], null)
                cpu.append(seconds)
            mean = sum(cpu) / len(cpu)
            worst = max(worst, max(cpu) / mean)
            print(f"shards of {args.balance} mixed 15- to 60-mers, {label}: CPU s " +
                  " ".join(f"{c:.2f}" for c in cpu) + f"  slowest / mean {max(cpu) / mean:.3f}")

    failed = shortcut < 300 * two or worst > 1.2
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
