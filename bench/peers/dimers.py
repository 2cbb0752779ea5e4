#!/usr/bin/python3
"""Times tarsevo-cli dimer --all against primer3's ntthal on the same pairs.

Makes a multiplex panel of OLIGOS random 20- to 25-mers (fixed seed, so every
run uses the same panel), then in this one process:

  - tarsevo-cli dimer --all on the panel file: every pair i < j, each in the
    three modes (any, end1, end2), TSV to a file, under /usr/bin/time -v for
    its peak memory (best of --repeat runs), on all processors;
  - ntthal -i -r on the same pairs, "s1,s2" per line on its standard input,
    once per mode (-a ANY, END1, END2; -n 0.8 as always): first one process
    after another (one core), then the pairs split between two processes per
    mode running side by side (two cores). A pair counts once for its three
    modes, as in tarsevo-cli's rows;
  - every Tm tarsevo-cli wrote against ntthal's for the same pair and mode:
    the same to tarsevo-cli's two decimals, within 0.1 degC, none where
    ntthal prints 0 (its "no structure"), or different;
  - the peak memory of tarsevo-cli dimer --all on panels of other sizes
    (--memory-sizes, default 100, 300 and 1000 oligos), its output thrown
    away, to show that the rows stream: the memory stays flat while the
    number of rows grows with the square of the panel.

and prints pairs per second for each, their ratios, the agreement and the
peak memory. Exits 1 when tarsevo-cli is not ten times as fast as ntthal on
two cores, or when more than 1% of a mode's Tm differ.

Usage: dimers.py TARSEVO_CLI [--oligos N] [--repeat R] [--ntthal PATH]
                 [--memory-sizes 100,300,1000] [--workdir DIR]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

SEED = 300
MODES = ("ANY", "END1", "END2")
TM_COLUMNS = (3, 5, 7)  # any_tm, end1_tm, end2_tm in the dimer rows
TM_DECIMALS = 2


def panel(count, seed=SEED):
    """`count` random 20- to 25-mers."""
    rng = random.Random(seed)
    return ["".join(rng.choice("ACGT") for _ in range(rng.randint(20, 25))) for _ in range(count)]


def write_panel(path, oligos):
    with open(path, "w", encoding="ascii") as f:
        for i, s in enumerate(oligos):
            f.write(f"o{i}\t{s}\n")


def pairs_of(oligos):
    return [(a, b) for i, a in enumerate(oligos) for b in oligos[i + 1 :]]


def run_timed(command, stdout):
    """Wall time and peak RSS (kB) of one run under /usr/bin/time -v."""
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v", *command], stdout=stdout, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if run.returncode != 0:
        sys.exit(f"{command[0]} failed: " + run.stderr.decode(errors="replace"))
    rss = int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1))
    return elapsed, rss


def time_tarsevo(cli, panel_path, out_path, repeat):
    best = None
    for _ in range(repeat):
        with open(out_path, "wb") as out:
            result = run_timed([cli, "dimer", "--all", panel_path], out)
        if best is None or result[0] < best[0]:
            best = result
    return best


def ntthal_processes(ntthal, mode, chunks):
    """Starts one ntthal -i per chunk of pairs; returns the processes."""
    command = [ntthal, "-i", "-r", "-n", "0.8", "-a", mode]
    processes = []
    for chunk in chunks:
        p = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        processes.append((p, chunk))
    return processes


def time_ntthal(ntthal, pairs, processes_per_mode):
    """Seconds for all three modes, and ntthal's Tm per mode, pair by pair."""
    size = (len(pairs) + processes_per_mode - 1) // processes_per_mode
    texts = ["".join(f"{a},{b}\n" for a, b in pairs[k : k + size]).encode() for k in range(0, len(pairs), size)]
    tms = {}
    start = time.perf_counter()
    for mode in MODES:
        running = ntthal_processes(ntthal, mode, texts)
        # Every process is fed and read at once, each by a thread of its own.
        outputs = [None] * len(running)

        def talk(k, process, text):
            outputs[k] = process.communicate(text)[0]

        threads = [threading.Thread(target=talk, args=(k, p, t)) for k, (p, t) in enumerate(running)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        tms[mode] = [float(line) for out in outputs for line in out.split()]
    elapsed = time.perf_counter() - start
    for mode in MODES:
        if len(tms[mode]) != len(pairs):
            sys.exit(f"ntthal -a {mode} gave {len(tms[mode])} figures for {len(pairs)} pairs")
    return elapsed, tms


def agreement(out_path, pairs, tms):
    """Per mode: identical, close (0.1 degC), none on both sides, different; and the first differences."""
    tally = {mode: {"identical": 0, "close": 0, "none": 0, "weak": 0, "different": 0} for mode in MODES}
    examples = []
    tolerance = 0.5 * 10**-TM_DECIMALS + 1e-9
    with open(out_path, encoding="ascii") as f:
        f.readline()  # the conditions line
        f.readline()  # the header
        for k, line in enumerate(f):
            fields = line.rstrip("\n").split("\t")
            for mode, column in zip(MODES, TM_COLUMNS):
                theirs = tms[mode][k]
                ours = float(fields[column]) if fields[column] else None
                if ours is None:
                    verdict = "none" if theirs == 0.0 else "weak" if theirs < 0.0 else "different"
                elif abs(ours - theirs) <= tolerance:
                    verdict = "identical"
                elif abs(ours - theirs) <= 0.1:
                    verdict = "close"
                else:
                    verdict = "different"
                tally[mode][verdict] += 1
                if verdict == "different" and len(examples) < 10:
                    examples.append((mode, pairs[k], ours, theirs))
    return tally, examples


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("cli", help="path of the tarsevo-cli program")
    parser.add_argument("--oligos", type=int, default=300, help="panel size (default 300: 44,850 pairs)")
    parser.add_argument("--repeat", type=int, default=3, help="tarsevo-cli runs; the best counts")
    parser.add_argument("--ntthal", default="/usr/bin/ntthal")
    parser.add_argument("--memory-sizes", default="100,300,1000", help="panel sizes for the peak memory")
    parser.add_argument("--workdir", default=None, help="folder for the panels and the output (default: a temporary one)")
    args = parser.parse_args()
    if not os.access(args.ntthal, os.X_OK):
        sys.exit(f"ntthal not found at {args.ntthal} (Debian package primer3)")

    with tempfile.TemporaryDirectory(dir=args.workdir) as folder:
        oligos = panel(args.oligos)
        pairs = pairs_of(oligos)
        panel_path = os.path.join(folder, "panel.txt")
        out_path = os.path.join(folder, "dimers.tsv")
        write_panel(panel_path, oligos)
        print(f"panel: {args.oligos} random 20- to 25-mers, {len(pairs)} pairs, {os.cpu_count()} processors")

        seconds, rss = time_tarsevo(args.cli, panel_path, out_path, args.repeat)
        with open(out_path, "rb") as f:
            rows = sum(1 for _ in f) - 2
        if rows != len(pairs):
            sys.exit(f"tarsevo-cli dimer --all wrote {rows} rows for {len(pairs)} pairs")
        ours = len(pairs) / seconds
        print(f"tarsevo-cli dimer --all (3 modes):     {seconds:8.3f} s  {ours:10,.0f} pairs/s  peak RSS {rss} kB")

        one_seconds, tms = time_ntthal(args.ntthal, pairs, 1)
        one = len(pairs) / one_seconds
        print(f"ntthal -i, 3 modes, one process:       {one_seconds:8.3f} s  {one:10,.0f} pairs/s")
        two_seconds, _ = time_ntthal(args.ntthal, pairs, 2)
        two = len(pairs) / two_seconds
        print(f"ntthal -i, 3 modes, two processes:     {two_seconds:8.3f} s  {two:10,.0f} pairs/s")
        print(f"ratio tarsevo-cli / ntthal (one process):  {ours / one:6.1f}")
        print(f"ratio tarsevo-cli / ntthal (two processes): {ours / two:6.1f}")

        tally, examples = agreement(out_path, pairs, tms)
        print("Tm against ntthal's (identical to 2 decimals / within 0.1 degC / none in both / "
              "ours none where ntthal's is below 0 / different):")
        for mode in MODES:
            t = tally[mode]
            print(f"  {mode:4s}: {t['identical']} / {t['close']} / {t['none']} / {t['weak']} / {t['different']}")
        for mode, (a, b), mine, theirs in examples:
            print(f"  different: {mode} {a} {b}: {mine} against {theirs}")

        print("peak memory of tarsevo-cli dimer --all, output thrown away:")
        for size in [int(n) for n in args.memory_sizes.split(",")]:
            path = os.path.join(folder, f"panel{size}.txt")
            write_panel(path, panel(size))
            with open(os.devnull, "wb") as null:
                elapsed, peak = run_timed([args.cli, "dimer", "--all", path], null)
            count = size * (size - 1) // 2
            print(f"  {size:6d} oligos {count:10,d} pairs  {elapsed:8.2f} s  peak RSS {peak} kB")
    # The targets: ten times ntthal's pairs per second on the same two cores,
    # and at least 99% of each mode's Tm as ntthal's (or none where its
    # structure melts below 0 degC).
    failed = ours < 10 * two or any(100 * tally[m]["different"] > len(pairs) for m in MODES)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
