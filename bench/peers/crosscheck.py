#!/usr/bin/python3
"""Cross-checks tarsevo-cli's melting temperatures against Biopython.

On COUNT random A/C/G/T oligos of 4 to 60 nt (fixed seed), compares the basic
and the salt-adjusted Tm that tarsevo-cli shows (general format, 2 significant
digits, Na+ 50 mM) with Biopython's double-precision values written in the
same format:
  basic  Tm_Wallace(s) below 14 nt, Tm_GC(s, userset=(64.9, 0.41, 672.4, 0),
         saltcorr=0) from 14 nt on;
  salt   Tm_GC(s, userset=(81.5, 0.41, 500, 0), saltcorr=1, Na=50).
A Biopython value within 1e-9 of a rounding boundary (a half-way point
between two displayable values) is left out of the comparison and counted
apart. Prints the counts and every disagreement with its numbers; exits with
status 1 when there is one.

Usage: crosscheck.py TARSEVO_CLI [--count N]
"""

import argparse
import random
import subprocess
import sys
from decimal import ROUND_FLOOR, ROUND_HALF_UP, Decimal

from peers import biopython_figures

SEED = 4060
MIN_LENGTH, MAX_LENGTH = 4, 60
TM_PRECISION = 2
BOUNDARY_TOLERANCE = Decimal("1e-9")


def general_format(value, precision):
    """The general number format: `precision` significant digits, a half
    rounded away from zero, fixed notation for decimal exponents -3..P, else
    d[.ddd]E<n>.  66.666 -> "67" (P=2), 99.5 -> "1E2", -3.25 -> "-3.3"."""
    d = Decimal(value)
    if d == 0:
        return "0"
    sign = "-" if d < 0 else ""
    d = abs(d)
    exponent = d.adjusted() + 1  # d = 0.d1d2... x 10^exponent
    scaled = d.scaleb(precision - exponent).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    if scaled >= 10**precision:
        scaled /= 10
        exponent += 1
    digits = str(int(scaled)).rstrip("0")
    if -3 <= exponent <= precision:
        if exponent >= 1:
            whole = digits[:exponent].ljust(exponent, "0")
            rest = digits[exponent:]
            return sign + whole + ("." + rest if rest else "")
        return sign + "0." + "0" * -exponent + digits
    rest = digits[1:]
    return sign + digits[0] + ("." + rest if rest else "") + "E" + str(exponent - 1)


def near_boundary(value, precision):
    """True when `value` lies within the tolerance of a half-way point between
    two values with `precision` significant digits."""
    d = abs(Decimal(value))
    if d == 0:
        return False
    unit = Decimal(1).scaleb(d.adjusted() + 1 - precision)  # one unit in the last shown digit
    half = (d / unit - Decimal("0.5")).quantize(Decimal(1), rounding=ROUND_FLOOR) + Decimal("0.5")
    return any(abs(d - point * unit) <= BOUNDARY_TOLERANCE for point in (half, half + 1))


def biopython_tms(s):
    """Biopython's basic and salt-adjusted Tm, as the speed comparison computes them."""
    return biopython_figures(s)[:2]


def tarsevo_tms(cli, oligos):
    """basic_tm and salt_tm texts per oligo, from one tarsevo-cli run."""
    listing = "".join(f"o{i}\t{s}\n" for i, s in enumerate(oligos)).encode("ascii")
    run = subprocess.run([cli], input=listing, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.returncode != 0:
        sys.exit("tarsevo-cli failed: " + run.stderr.decode(errors="replace"))
    lines = run.stdout.decode("latin-1").split("\n")
    header = lines[0].split("\t")
    basic_at, salt_at = header.index("basic_tm"), header.index("salt_tm")
    rows = [line.split("\t") for line in lines[1:] if line]
    return [(row[basic_at], row[salt_at]) for row in rows]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", help="path of the tarsevo-cli program")
    parser.add_argument("--count", type=int, default=5000)
    args = parser.parse_args()

    rng = random.Random(SEED)
    oligos = ["".join(rng.choice("ACGT") for _ in range(rng.randint(MIN_LENGTH, MAX_LENGTH)))
              for _ in range(args.count)]
    shown = tarsevo_tms(args.cli, oligos)
    if len(shown) != len(oligos):
        sys.exit(f"tarsevo-cli gave {len(shown)} rows for {len(oligos)} oligos")

    counts = {name: {"agree": 0, "boundary": 0, "disagree": 0} for name in ("basic", "salt")}
    disagreements = []
    for s, texts in zip(oligos, shown):
        for name, peer, text in zip(("basic", "salt"), biopython_tms(s), texts):
            if near_boundary(peer, TM_PRECISION):
                counts[name]["boundary"] += 1
            elif general_format(peer, TM_PRECISION) == text:
                counts[name]["agree"] += 1
            else:
                counts[name]["disagree"] += 1
                disagreements.append((name, s, text, peer, general_format(peer, TM_PRECISION)))

    print(f"{len(oligos)} random A/C/G/T oligos of {MIN_LENGTH} to {MAX_LENGTH} nt, Na+ 50 mM, "
          f"compared to {TM_PRECISION} significant digits")
    for name, c in counts.items():
        print(f"  {name:5} Tm: {c['agree']} agree, {c['disagree']} disagree, "
              f"{c['boundary']} left out (Biopython within 1e-9 of a rounding boundary)")
    for name, s, text, peer, peer_text in disagreements:
        print(f"  DISAGREE {name} Tm of {s} ({len(s)} nt): tarsevo-cli {text}, Biopython {peer!r} -> {peer_text}")
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
