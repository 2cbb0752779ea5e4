#!/usr/bin/python3
"""The page's speed against the native program, measured in one run:

- tarsevo.run(['thermo'], ...) in headless Chromium on 100,000 random 20-mers
  (the call: input into the engine, the run, the output's bytes out) against
  the native tarsevo-cli thermo on one worker (tarsevo_cli_one_worker, built
  by the main build: the page has no threads), the whole process from a file
  to a file; both outputs must be the same bytes. Goal: at least half the
  native speed.
- a panel of 300 random 20- to 25-mers in the page's Analyser (thermo,
  structure and every pair's dimers, the table, the heat map), and its
  `dimer --all` alone in the page and natively. Goal: under 10 s.

  ./scripts/web.sh && cmake --build build --target tarsevo_cli_one_worker
  /usr/bin/python3 bench/web/page_speed.py --site build-web/site \\
      --native build/bench/web/tarsevo_cli_one_worker

Exits 1 when a goal is missed. Each figure is the best of --repeat runs.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "tests"))
import chromium  # noqa: E402

TIMED_RUN = """
const input = new TextEncoder().encode(arguments[1]);
const started = performance.now();
const r = tarsevo.run(arguments[0], input);
const seconds = (performance.now() - started) / 1000;
return [seconds, r.status, r.stdout];
"""


def oligos(rng, count, low, high):
    return "".join("o%d\t%s\n" % (k, "".join(rng.choice("ACGT") for _ in range(rng.randint(low, high))))
                   for k in range(count))


def native_seconds(program, args, stdin, repeat):
    """The whole process, reading a file and writing one (no pipe to this
    script in between); the best of `repeat` runs, and the output."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "input.txt")
        target = os.path.join(folder, "output.txt")
        with open(source, "w") as f:
            f.write(stdin)
        best = None
        for _ in range(repeat):
            with open(source, "rb") as inp, open(target, "wb") as out:
                started = time.perf_counter()
                subprocess.run([program] + args, stdin=inp, stdout=out, check=False)
                seconds = time.perf_counter() - started
            best = seconds if best is None else min(best, seconds)
        with open(target, "rb") as f:
            return best, f.read()


def page_seconds(browser, args, stdin, repeat):
    best = None
    output = None
    for _ in range(repeat):
        seconds, status, text = browser.script(TIMED_RUN, args, stdin)
        best = seconds if best is None else min(best, seconds)
        output = text.encode()
    return best, output


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--native", default="build/bench/web/tarsevo_cli_one_worker")
    parser.add_argument("--count", type=int, default=100000, help="20-mers for thermo (100000)")
    parser.add_argument("--repeat", type=int, default=3)
    options = parser.parse_args()

    rng = random.Random(2024)
    twenty_mers = oligos(rng, options.count, 20, 20)
    panel = oligos(rng, 300, 20, 25)
    browser = chromium.Browser()
    failed = False
    try:
        browser.open(chromium.file_url(options.site))

        native, native_out = native_seconds(options.native, ["thermo"], twenty_mers, options.repeat)
        page, page_out = page_seconds(browser, ["thermo"], twenty_mers, options.repeat)
        same = native_out == page_out
        ratio = native / page
        print("thermo, %d random 20-mers, one worker:" % options.count)
        print("  native %.3f s (%.0f oligos/s)   page %.3f s (%.0f oligos/s)   page/native speed %.2f   same bytes: %s"
              % (native, options.count / native, page, options.count / page, ratio, "yes" if same else "NO"))
        failed |= not same or ratio < 0.5

        native_dimer, native_dimer_out = native_seconds(options.native, ["dimer", "--all"], panel, options.repeat)
        page_dimer, page_dimer_out = page_seconds(browser, ["dimer", "--all"], panel, options.repeat)
        print("dimer --all, 300 random 20- to 25-mers (44,850 pairs), one worker:")
        print("  native %.3f s   page %.3f s   page/native speed %.2f   same bytes: %s"
              % (native_dimer, page_dimer, native_dimer / page_dimer,
                 "yes" if native_dimer_out == page_dimer_out else "NO"))
        failed |= native_dimer_out != page_dimer_out

        best = None
        for _ in range(options.repeat):
            seconds = browser.script("""
                document.getElementById('tab-analyser').click();
                document.getElementById('an-oligos').value = arguments[0];
                const started = performance.now();
                const r = TarsevoAnalyser.analyse();
                return [(performance.now() - started) / 1000, r.pairs.length];""", panel)
            best = seconds[0] if best is None else min(best, seconds[0])
        print("the Analyser on the 300-oligo panel (thermo, structure, every pair, table, heat map): %.2f s" % best)
        failed |= best >= 10
    finally:
        browser.close()
    print("goals (page at least half the native speed, panel under 10 s): %s" % ("missed" if failed else "met"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
