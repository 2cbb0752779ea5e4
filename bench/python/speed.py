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
    tarsevo.to_frame of the thermo results.

Each time is the best of --repeat runs. Prints oligos per second and the
ratios; exits 1 when tm's rate is below 20 times Biopython's or thermo's below
100 times.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/speed.py [--count N] [--peer-count M] [--repeat R]
(or with the package installed: .venv/bin/python bench/python/speed.py)
"""

import argparse
import random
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=1_000_000)
    parser.add_argument("--peer-count", type=int, default=100_000)
    parser.add_argument("--repeat", type=int, default=3)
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
