#!/usr/bin/python3
"""Times tarsevo-cli against Biopython on the same random 20-mers.

Generates COUNT random A/C/G/T 20-mers (fixed seed, so every run uses the same
list), then in this one process:
  - runs tarsevo-cli on the list file, TSV to a file, under /usr/bin/time -v
    for its peak memory (best of --repeat runs);
  - computes with Biopython, for each oligo, the basic Tm (Tm_Wallace below
    14 nt, Tm_GC(s, userset=(64.9, 0.41, 672.4, 0), saltcorr=0) from 14 nt
    on), the salt-adjusted Tm Tm_GC(s, userset=(81.5, 0.41, 500, 0),
    saltcorr=1, Na=50) and molecular_weight(s);
and prints oligos per second for each and their ratio.

Usage: peers.py TARSEVO_CLI [--count N] [--repeat R] [--workdir DIR]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from Bio.SeqUtils import MeltingTemp, molecular_weight

OLIGO_LENGTH = 20
LONG_FORMULA_MIN_LENGTH = 14
SEED = 20240


def write_oligos(path, count):
    """Writes `count` random 20-mers, one per line, and returns them."""
    rng = random.Random(SEED)
    oligos = ["".join(rng.choice("ACGT") for _ in range(OLIGO_LENGTH)) for _ in range(count)]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(oligos))
        f.write("\n")
    return oligos


def time_cli(cli, list_path, out_path, repeat):
    """Best wall time of `repeat` runs, the peak RSS (kB) of that run, and the row count."""
    best = None
    for _ in range(repeat):
        with open(out_path, "wb") as out:
            start = time.perf_counter()
            run = subprocess.run(["/usr/bin/time", "-v", cli, list_path], stdout=out, stderr=subprocess.PIPE)
            elapsed = time.perf_counter() - start
        if run.returncode != 0:
            sys.exit("tarsevo-cli failed: " + run.stderr.decode(errors="replace"))
        rss = int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
        if best is None or elapsed < best[0]:
            best = (elapsed, rss)
    with open(out_path, "rb") as f:
        rows = sum(1 for _ in f) - 1
    return best[0], best[1], rows


def biopython_figures(s):
    """The peer's figures for one oligo: the basic and the salt-adjusted Tm, the weight."""
    if len(s) >= LONG_FORMULA_MIN_LENGTH:
        basic = MeltingTemp.Tm_GC(s, userset=(64.9, 0.41, 672.4, 0), saltcorr=0)
    else:
        basic = MeltingTemp.Tm_Wallace(s)
    salt = MeltingTemp.Tm_GC(s, userset=(81.5, 0.41, 500, 0), saltcorr=1, Na=50)
    return basic, salt, molecular_weight(s)


def time_biopython(oligos):
    start = time.perf_counter()
    for s in oligos:
        biopython_figures(s)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", help="path of the tarsevo-cli program")
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=3, help="tarsevo-cli runs; the best counts")
    parser.add_argument("--workdir", default=None, help="folder for the list and the output (default: a temporary one)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(dir=args.workdir) as folder:
        list_path = os.path.join(folder, "oligos.txt")
        out_path = os.path.join(folder, "oligos.tsv")
        oligos = write_oligos(list_path, args.count)

        cli_seconds, cli_rss, rows = time_cli(args.cli, list_path, out_path, args.repeat)
        if rows != args.count:
            sys.exit(f"tarsevo-cli wrote {rows} rows for {args.count} oligos")
        bio_seconds = time_biopython(oligos)

    cli_rate = args.count / cli_seconds
    bio_rate = args.count / bio_seconds
    print(f"oligos: {args.count} random {OLIGO_LENGTH}-mers, {os.cpu_count()} processors")
    print(f"tarsevo-cli (file in, TSV out): {cli_seconds:8.3f} s  {cli_rate:12,.0f} oligos/s  peak RSS {cli_rss} kB")
    print(f"Biopython (2 Tm + weight):      {bio_seconds:8.3f} s  {bio_rate:12,.0f} oligos/s")
    print(f"ratio tarsevo-cli / Biopython:  {cli_rate / bio_rate:8.1f}")


if __name__ == "__main__":
    main()
