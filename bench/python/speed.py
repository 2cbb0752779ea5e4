#!/usr/bin/python3
"""The Python package's speed against Biopython, measured in one run.

On COUNT random 20-mers (fixed seed; 1,000,000 by default):

  - tarsevo.tm called once per oligo in a Python loop, against Biopython's
    MeltingTemp.Tm_NN in the same loop (the same model and conditions: SantaLucia
    1998, its entropy salt correction, 50 mM Na+, 50 nM strands; a
    self-complementary oligo as Tm_NN(s, selfcomp=True, dnac1=50)), over the
    first PEER_COUNT oligos; every Tm compared;
  - tarsevo.thermo(list) on all COUNT oligos at once (every figure, on all
    cores), against the rate of that Biopython loop;
  - for the record: tarsevo.tm under preset="pcr", tarsevo.classic(list) and
    tarsevo.to_frame of the thermo results;
  - tarsevo.dimer called once per pair in a Python loop (the three modes, any,
    end1 and end2, at once) on PAIR_COUNT random pairs of 20-mers, against
    primer3's ntthal run as a program per pair, once per mode (-a ANY, END1,
    END2 -r, with the same conditions: 50 mM Na+, no Mg2+ or dNTP, 50 nM, 37
    degC), as a script calls it pair by pair; every Tm compared to the two
    decimals the program writes (ntthal's 0 is its "nothing forms", and a Tm
    it prints at or below absolute zero is none here); and, for
    the record, ntthal -i with all the pairs on its standard input, one process
    per mode, and tarsevo.dimers over a panel of PANEL_COUNT 20- to 25-mers.

Each time is the best of --repeat runs (ntthal's and the panel's: one run).
Prints oligos (pairs) per second and the ratios; exits 1 when tm's rate is
below 20 times Biopython's or thermo's below 100 times.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/speed.py [--count N] [--peer-count M] [--repeat R]
           [--pair-count P] [--panel-count Q] [--ntthal PATH]
(or with the package installed: .venv/bin/python bench/python/speed.py)
"""

import argparse
import random
import shutil
import subprocess
import sys
import time

from Bio.SeqUtils import MeltingTemp

import tarsevo

SEED = 20240
LENGTH = 20
STRANDS_NM = 50
TM_TARGET = 20
THERMO_TARGET = 100
COMPLEMENT = str.maketrans("ACGT", "TGCA")


def best(repeat, run):
    """The shortest wall time of `repeat` runs of run(), and its last result."""
    times, result = [], None
    for _ in range(repeat):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
    return min(times), result


NTTHAL_CONDITIONS = ["-mv", "50", "-dv", "0", "-n", "0", "-d", "50", "-t", "37", "-maxloop", "30"]
MODES = [("ANY", "any_tm"), ("END1", "end1_tm"), ("END2", "end2_tm")]


def ntthal_per_pair(ntthal, pairs):
    """ntthal's Tms of each pair, one process per pair and mode: [[any, end1, end2], ...]."""
    return [[float(subprocess.run([ntthal, "-s1", a, "-s2", b, "-a", mode, "-r", *NTTHAL_CONDITIONS],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout)
             for mode, _ in MODES] for a, b in pairs]


def ntthal_interactive(ntthal, pairs):
    """The same from one ntthal -i process per mode, the pairs on its standard input."""
    lines = "".join(f"{a},{b}\n" for a, b in pairs).encode()
    tms = []
    for mode, _ in MODES:
        out = subprocess.run([ntthal, "-i", "-a", mode, "-r", *NTTHAL_CONDITIONS], input=lines,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        tms.append([float(x) for x in out.split()])
    return [list(t) for t in zip(*tms)]


ABSOLUTE_ZERO_C = -273.15


def same_tms(results, ntthal_tms):
    """Pairs whose three Tms agree with ntthal's to two decimals. Tarsevo has no
    Tm where ntthal prints 0 (nothing forms) or a Tm at or below absolute zero
    (a structure that cannot melt, dH >= 0, which Tarsevo never prints)."""
    same = 0
    for r, theirs in zip(results, ntthal_tms):
        mine = [getattr(r, column) for _, column in MODES]
        same += all((m is None and (t == 0 or t <= ABSOLUTE_ZERO_C)) or (m is not None and f"{m:.2f}" == f"{t:.2f}")
                    for m, t in zip(mine, theirs))
    return same


def compare_dimers(args, rng):
    """tarsevo.dimer per call against ntthal per pair; prints the rates and the agreement."""
    pairs = [("".join(rng.choices("ACGT", k=LENGTH)), "".join(rng.choices("ACGT", k=LENGTH)))
             for _ in range(args.pair_count)]
    dimer = tarsevo.dimer
    dimer_time, results = best(args.repeat, lambda: [dimer(a, b) for a, b in pairs])
    dimer_rate = len(pairs) / dimer_time
    print(f"{len(pairs):,} random pairs of {LENGTH}-mers, the three modes of each")
    print(f"  tarsevo.dimer, per call            {dimer_rate:14,.0f} pairs/s")
    ntthal = shutil.which(args.ntthal)
    if ntthal is None:
        print(f"  ntthal: {args.ntthal} not found (Debian: primer3); left out")
    else:
        ntthal_time, ntthal_tms = best(1, lambda: ntthal_per_pair(ntthal, pairs))
        interactive_time, interactive_tms = best(1, lambda: ntthal_interactive(ntthal, pairs))
        ntthal_rate = len(pairs) / ntthal_time
        print(f"  ntthal, a process per pair and mode{ntthal_rate:14,.0f} pairs/s  "
              f"tarsevo.dimer {dimer_rate / ntthal_rate:,.0f} x that")
        print(f"  ntthal -i, a process per mode      {len(pairs) / interactive_time:14,.0f} pairs/s")
        print(f"  Tms the same to two decimals: {same_tms(results, ntthal_tms):,} of {len(pairs):,} pairs "
              f"(ntthal -i: {same_tms(results, interactive_tms):,})")
    panel = ["".join(rng.choices("ACGT", k=rng.randint(20, 25))) for _ in range(args.panel_count)]
    panel_time, panel_pairs = best(1, lambda: sum(1 for _ in tarsevo.dimers(panel)))
    print(f"  tarsevo.dimers, a panel of {len(panel)} ({panel_pairs:,} pairs) "
          f"{panel_pairs / panel_time:,.0f} pairs/s  ({panel_time:.2f} s)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--peer-count", type=int, default=100_000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--pair-count", type=int, default=300)
    parser.add_argument("--panel-count", type=int, default=300)
    parser.add_argument("--ntthal", default="ntthal")
    args = parser.parse_args()

    rng = random.Random(SEED)
    oligos = ["".join(rng.choices("ACGT", k=LENGTH)) for _ in range(args.count)]
    sample = oligos[: args.peer_count]
    selfcomp = [s == s[::-1].translate(COMPLEMENT) for s in sample]

    tm_nn = MeltingTemp.Tm_NN

    def biopython_loop():
        return [tm_nn(s, selfcomp=True, dnac1=STRANDS_NM) if c else tm_nn(s) for s, c in zip(sample, selfcomp)]

    tm = tarsevo.tm

    def tm_loop():
        return [tm(s) for s in sample]

    def tm_pcr_loop():
        return [tm(s, preset="pcr") for s in sample]

    bio_time, bio_tms = best(args.repeat, biopython_loop)
    tm_time, tms = best(args.repeat, tm_loop)
    tm_pcr_time, _ = best(args.repeat, tm_pcr_loop)
    thermo_time, results = best(args.repeat, lambda: tarsevo.thermo(oligos))
    classic_time, _ = best(args.repeat, lambda: tarsevo.classic(oligos))
    frame_time, _ = best(1, lambda: tarsevo.to_frame(results))

    worst = max(abs(a - b) for a, b in zip(tms, bio_tms))
    same_as_tm = all(r.tm == t for r, t in zip(results, tms))
    bio_rate = len(sample) / bio_time
    tm_rate = len(sample) / tm_time
    thermo_rate = len(oligos) / thermo_time

    print(f"{len(oligos):,} random {LENGTH}-mers; Biopython's loop on the first {len(sample):,}; "
          f"best of {args.repeat}")
    print(f"  Biopython Tm_NN, per call          {bio_rate:14,.0f} oligos/s")
    print(f"  tarsevo.tm, per call               {tm_rate:14,.0f} oligos/s  {tm_rate / bio_rate:6.1f} x Biopython")
    print(f"  tarsevo.tm(preset='pcr'), per call {len(sample) / tm_pcr_time:14,.0f} oligos/s")
    print(f"  tarsevo.thermo(list)               {thermo_rate:14,.0f} oligos/s  "
          f"{thermo_rate / bio_rate:6.1f} x Biopython  ({thermo_time:.3f} s)")
    print(f"  tarsevo.classic(list)              {len(oligos) / classic_time:14,.0f} oligos/s  ({classic_time:.3f} s)")
    print(f"  tarsevo.to_frame(thermo results)   {frame_time:14.3f} s")
    print(f"  largest |tm - Tm_NN|: {worst:.2e} degC; thermo's tm equal to tm's: {same_as_tm}")
    del results
    compare_dimers(args, rng)

    failures = []
    if tm_rate < TM_TARGET * bio_rate:
        failures.append(f"tarsevo.tm is below {TM_TARGET} times Biopython's rate")
    if thermo_rate < THERMO_TARGET * bio_rate:
        failures.append(f"tarsevo.thermo(list) is below {THERMO_TARGET} times Biopython's rate")
    if worst > 1e-4 or not same_as_tm:
        failures.append("the melting temperatures disagree")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
