"""What the package's tests share: tarsevo-cli of the same build, run on the
same oligos and conditions, and random oligos and conditions to run it on.

TARSEVO_CLI names the program (ctest sets it); else build/cli/tarsevo-cli of
the repository is used.
"""

import json
import os
import pathlib
import random
import re
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]

TABLES = ["santalucia1998", "santalucia2004", "breslauer1986", "sugimoto1996",
          "freier1986", "xia1998", "chen2012", "sugimoto1995"]
SALTS = ["none", "schildkraut", "wetmur", "santalucia1996", "santalucia1998-tm",
         "santalucia1998", "owczarzy2004", "owczarzy2008"]
DEGENERATE = "NRYSWKMBDHV"


def cli_path():
    path = os.environ.get("TARSEVO_CLI") or str(ROOT / "build" / "cli" / "tarsevo-cli")
    if not os.access(path, os.X_OK):
        pytest.fail(f"tarsevo-cli not found at {path}: build it, or set TARSEVO_CLI")
    return path


@pytest.fixture(scope="session")
def cli():
    return cli_path()


def list_text(oligos):
    """A list file of the oligos: SEQUENCE, or NAME<TAB>SEQUENCE for a pair."""
    lines = [f"{o[0]}\t{o[1]}" if isinstance(o, tuple) else o for o in oligos]
    return ("\n".join(lines) + "\n").encode("utf-8")


def run_cli(cli, args, oligos, texts=False):
    """tarsevo-cli ARGS --format json on the oligos: (exit status, rows, stderr).

    The rows are the JSON objects (numbers as floats and ints, or as their
    texts when `texts`); None when the program wrote no JSON.
    """
    run = subprocess.run([cli, *args, "--format", "json"], input=list_text(oligos),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    rows = None
    if run.stdout:
        if texts:
            document = json.loads(run.stdout, parse_float=str, parse_int=str)
        else:
            document = json.loads(run.stdout)
        rows = document["rows"]
    return run.returncode, rows, run.stderr.decode("utf-8")


def usage_message(stderr, keywords=True):
    """The message of a usage error of tarsevo-cli, with each option named by
    its keyword: "tarsevo-cli thermo: --na must ..." -> "na must ..."."""
    message = stderr.splitlines()[0].split(": ", 1)[1]
    return keyword_names(message) if keywords else message


def keyword_names(message):
    """A message with tarsevo-cli's options named by keyword: "--dmso-factor" -> "dmso_factor"."""
    return re.sub(r"--([a-z][a-z0-9-]*)", lambda m: m.group(1).replace("-", "_"), message)


def random_oligo(rng, bad=True):
    """A random oligo: mostly A C G T of 8 to 40 bases, some with degenerate
    bases, lower case, U, spaces around it, a letter that is no base, one base,
    or a non-ASCII letter."""
    n = rng.randint(8, 40)
    s = "".join(rng.choice("ACGT") for _ in range(n))
    roll = rng.random()
    if roll < 0.15:
        for _ in range(rng.randint(1, 3)):
            i = rng.randrange(n)
            s = s[:i] + rng.choice(DEGENERATE) + s[i + 1:]
    elif roll < 0.25:
        s = s.lower()
    elif roll < 0.30:
        s = s.replace("T", "U")
    elif roll < 0.35:
        s = "  " + s + " "  # (a tab would make a list line NAME<TAB>SEQUENCE)
    elif bad and roll < 0.40:
        i = rng.randrange(n)
        s = s[:i] + rng.choice("XZ-*é") + s[i + 1:]
    elif bad and roll < 0.42:
        s = rng.choice("ACGT")
    elif roll < 0.47:
        half = s[: n // 2]
        s = half + half[::-1].translate(str.maketrans("ACGT", "TGCA"))  # self-complementary
    return s


def random_oligos(rng, count, bad=True):
    """Oligos, about a third of them named: strs and (name, sequence) pairs."""
    oligos = []
    for i in range(count):
        s = random_oligo(rng, bad)
        oligos.append((f"o{i}-{rng.randint(0, 99)}", s) if rng.random() < 0.35 else s)
    return oligos


def random_conditions(rng):
    """Random melting conditions as keywords and as tarsevo-cli's options: every
    table and salt model, the preset, excess, additives, now and then values the
    checks refuse."""
    keywords = {}
    if rng.random() < 0.2:
        keywords["preset"] = "pcr"
    if rng.random() < 0.6:
        keywords["table"] = rng.choice(TABLES)
    if rng.random() < 0.7:
        keywords["salt"] = rng.choice(SALTS)
    for name, top in (("na", 1000), ("k", 200), ("tris", 50), ("mg", 10), ("dntp", 2)):
        roll = rng.random()
        if roll < 0.3:
            keywords[name] = round(rng.uniform(0, top), rng.randint(0, 3))
        elif roll < 0.35:
            keywords[name] = 0
    if rng.random() < 0.5:
        keywords["dna"] = rng.choice([0.5, 25, 50, 200, 500, 1000, 1e5])
    if rng.random() < 0.2:
        keywords["dmso"] = rng.choice([0, 2.5, 5, 10])
    if rng.random() < 0.1:
        keywords["dmso_factor"] = rng.choice([0.5, 0.6, 0.75])
    if rng.random() < 0.15:
        keywords["formamide"] = rng.choice([0, 5, 10, 20])
    if rng.random() < 0.2:
        keywords["self"] = rng.choice(["auto", "yes", "no"])
    if rng.random() < 0.2:
        keywords["excess"] = True
    if rng.random() < 0.2:
        keywords["phosphate5"] = True
    if rng.random() < 0.2:
        keywords["phosphate3"] = True
    return keywords


OPTION_OF_END = {"phosphate5": "--5p", "phosphate3": "--3p"}


def options_of(keywords):
    """tarsevo-cli's options for the keywords, the preset first."""
    args = []
    for name, value in sorted(keywords.items(), key=lambda item: item[0] != "preset"):
        if name in OPTION_OF_END or name == "excess":
            if value:
                args.append(OPTION_OF_END.get(name, "--excess"))
        else:
            args += ["--" + name.replace("_", "-"), str(value)]
    return args


def same_float(a, b):
    """Bit for bit: the same double (JSON's ints read as floats), or both None."""
    if a is None or b is None:
        return a is None and b is None
    return float(a).hex() == float(b).hex()
