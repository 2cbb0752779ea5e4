#!/usr/bin/python3
"""Times tarsevo-cli against Biopython on the same random 20-mers.

Generates COUNT random A/C/G/T 20-mers (fixed seed, so every run uses the same
list), then in this one process compares, side by side:

  the window's rows
  - tarsevo-cli on the list file, TSV to a file, under /usr/bin/time -v for
    its peak memory (best of --repeat runs);
  - Biopython, for each oligo, the basic Tm (Tm_Wallace below 14 nt,
    Tm_GC(s, userset=(64.9, 0.41, 672.4, 0), saltcorr=0) from 14 nt on), the
    salt-adjusted Tm Tm_GC(s, userset=(81.5, 0.41, 500, 0), saltcorr=1,
    Na=50) and molecular_weight(s);

  the nearest-neighbour rows
  - tarsevo-cli thermo on the list file (the default conditions: SantaLucia
    1998, its entropy salt correction, 50 mM Na+, 50 nM strands), TSV to a
    file, the same way;
  - Biopython's Tm_NN(s) with its defaults, which are the same model and
    conditions (DNA_NN3, saltcorr=5, Na=50, dnac1 = dnac2 = 25 nM), and for a
    self-complementary oligo Tm_NN(s, selfcomp=True, dnac1=50); which oligos
    are self-complementary is worked out before the clock starts. Every tm of the TSV is checked against Biopython's figure (within
    the half unit of its last decimal).

and prints oligos per second for each, their ratio and the peak memory.

Usage: peers.py TARSEVO_CLI [--count N] [--repeat R] [--workdir DIR] [--only legacy|thermo]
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


def time_cli(command, list_path, out_path, repeat, header_lines=1):
    """Best wall time of `repeat` runs, the peak RSS (kB) of that run, and the row count."""
    best = None
    for _ in range(repeat):
        with open(out_path, "wb") as out:
            start = time.perf_counter()
            run = subprocess.run(["/usr/bin/time", "-v", *command, list_path], stdout=out, stderr=subprocess.PIPE)
            elapsed = time.perf_counter() - start
        if run.returncode != 0:
            sys.exit("tarsevo-cli failed: " + run.stderr.decode(errors="replace"))
        rss = int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
        if best is None or elapsed < best[0]:
            best = (elapsed, rss)
    with open(out_path, "rb") as f:
        rows = sum(1 for _ in f) - header_lines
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


def self_complementary(s):
    return s == s[::-1].translate(COMPLEMENT)


COMPLEMENT = str.maketrans("ACGT", "TGCA")
TM_COLUMN = 4  # tm in the thermo rows
TM_DECIMALS = 2
STRANDS_NM = 50  # the default total strand concentration C of both programs


def time_biopython_nn(oligos):
    """Seconds for Tm_NN over all oligos, and the figures."""
    selfcomp = [self_complementary(s) for s in oligos]
    tm_nn = MeltingTemp.Tm_NN
    start = time.perf_counter()
    # A self-complementary strand is all of C, which Tm_NN takes as dnac1.
    figures = [tm_nn(s, selfcomp=True, dnac1=STRANDS_NM) if c else tm_nn(s) for s, c in zip(oligos, selfcomp)]
    return time.perf_counter() - start, figures


def disagreements(out_path, figures):
    """Rows whose tm is not Biopython's figure rounded to the TSV's decimals."""
    bad = []
    tolerance = 0.5 * 10**-TM_DECIMALS + 1e-9
    with open(out_path, encoding="latin-1") as f:
        f.readline()  # the conditions line
        f.readline()  # the header
        for i, line in enumerate(f):
            tm = float(line.split("\t")[TM_COLUMN])
            if abs(tm - figures[i]) > tolerance:
                bad.append((i + 1, tm, figures[i]))
    return bad


def report(name, count, seconds, rss=None):
    rate = count / seconds
    memory = f"  peak RSS {rss} kB" if rss is not None else ""
    print(f"{name:38s} {seconds:8.3f} s  {rate:12,.0f} oligos/s{memory}")
    return rate


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", help="path of the tarsevo-cli program")
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=3, help="tarsevo-cli runs; the best counts")
    parser.add_argument("--workdir", default=None, help="folder for the list and the output (default: a temporary one)")
    parser.add_argument("--only", choices=["legacy", "thermo"], default=None, help="run one of the two comparisons")
    args = parser.parse_args()

    failed = False
    with tempfile.TemporaryDirectory(dir=args.workdir) as folder:
        list_path = os.path.join(folder, "oligos.txt")
        out_path = os.path.join(folder, "oligos.tsv")
        oligos = write_oligos(list_path, args.count)
        print(f"oligos: {args.count} random {OLIGO_LENGTH}-mers, {os.cpu_count()} processors")

        if args.only in (None, "legacy"):
            cli_seconds, cli_rss, rows = time_cli([args.cli], list_path, out_path, args.repeat)
            if rows != args.count:
                sys.exit(f"tarsevo-cli wrote {rows} rows for {args.count} oligos")
            bio_seconds = time_biopython(oligos)
            cli_rate = report("tarsevo-cli (file in, TSV out):", args.count, cli_seconds, cli_rss)
            bio_rate = report("Biopython (2 Tm + weight):", args.count, bio_seconds)
            print(f"ratio tarsevo-cli / Biopython:          {cli_rate / bio_rate:8.1f}")

        if args.only in (None, "thermo"):
            cli_seconds, cli_rss, rows = time_cli([args.cli, "thermo"], list_path, out_path, args.repeat, 2)
            if rows != args.count:
                sys.exit(f"tarsevo-cli thermo wrote {rows} rows for {args.count} oligos")
            bio_seconds, figures = time_biopython_nn(oligos)
            bad = disagreements(out_path, figures)
            cli_rate = report("tarsevo-cli thermo (file in, TSV out):", args.count, cli_seconds, cli_rss)
            bio_rate = report("Biopython Tm_NN:", args.count, bio_seconds)
            print(f"ratio tarsevo-cli thermo / Tm_NN:       {cli_rate / bio_rate:8.1f}")
            print(f"tm differing from Tm_NN by more than half a unit of the last decimal: {len(bad)}")
            for row, tm, figure in bad[:10]:
                print(f"  row {row}: {tm} against {figure!r}")
            failed = bool(bad)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
