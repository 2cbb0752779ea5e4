"""The keyword arguments: tarsevo-cli's option names and checks. A value the
program refuses gives its message with the keyword for the option; a value of
the wrong type a TypeError; the typed signatures (__init__.pyi) list what each
function's model takes, and the runtime refuses the rest saying why."""

import ast
import pathlib

import pytest

import tarsevo
from conftest import run_cli, usage_message

# (keywords, tarsevo-cli's options for them)
REFUSED = [
    ({"na": -5}, ["--na", "-5"]),
    ({"na": 6000}, ["--na", "6000"]),
    ({"na": 1e-9}, ["--na", "1e-09"]),
    ({"k": -1}, ["--k", "-1"]),
    ({"tris": -1}, ["--tris", "-1"]),
    ({"mg": -1}, ["--mg", "-1"]),
    ({"dntp": -1}, ["--dntp", "-1"]),
    ({"dna": 0}, ["--dna", "0"]),
    ({"dna": 2e6}, ["--dna", "2e6"]),
    ({"dmso": 120}, ["--dmso", "120"]),
    ({"formamide": 101}, ["--formamide", "101"]),
    ({"dmso_factor": -0.6}, ["--dmso-factor", "-0.6"]),
    ({"self": "maybe"}, ["--self", "maybe"]),
    ({"table": "x"}, ["--table", "x"]),
    ({"salt": "owczarzy"}, ["--salt", "owczarzy"]),
    ({"preset": "taq"}, ["--preset", "taq"]),
    ({"salt": "schildkraut", "na": 0}, ["--salt", "schildkraut", "--na", "0"]),
    ({"salt": "owczarzy2008", "na": 0}, ["--salt", "owczarzy2008", "--na", "0"]),
    ({"preset": "pcr", "salt": "wetmur", "k": 0, "tris": 0, "mg": 0.5}, ["--preset", "pcr", "--salt", "wetmur",
                                                                          "--k", "0", "--tris", "0", "--mg", "0.5"]),
    ({"table": "sugimoto1995", "self": "yes"}, ["--table", "sugimoto1995", "--self", "yes"]),
    ({"table": "sugimoto1995", "self": True}, ["--table", "sugimoto1995", "--self", "yes"]),
    ({"temp": 30}, ["--temp", "30"]),
    ({"maxloop": 3}, ["--maxloop", "3"]),
    ({"maxloop": 40}, ["--maxloop", "40"]),
]


@pytest.mark.parametrize("keywords, options", REFUSED, ids=[" ".join(o) for _, o in REFUSED])
def test_refused_conditions_give_the_programs_message(cli, keywords, options):
    status, _, stderr = run_cli(cli, ["thermo", *options], ["ACGT"])
    assert status == 2
    for call in (lambda: tarsevo.thermo("ACGT", **keywords), lambda: tarsevo.thermo(["ACGT"], **keywords),
                 lambda: tarsevo.tm("ACGT", **keywords)):
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value) == usage_message(stderr)


@pytest.mark.parametrize("keywords, error, message", [
    ({"na": "50"}, TypeError, "na must be a number, not 'str'"),
    ({"na": True}, TypeError, "na must be a number, not 'bool'"),
    ({"na": float("nan")}, ValueError, "na: nan is not a finite number"),
    ({"dna": float("inf")}, ValueError, "dna: inf is not a finite number"),
    ({"mg": 10**400}, ValueError, "mg: " + str(10**400) + " is not a finite number"),
    ({"table": 5}, TypeError, "table must be a str, not 'int'"),
    ({"self": 1}, TypeError, "self must be a str, not 'int'"),
    ({"excess": 1}, TypeError, "excess must be True or False, not 'int'"),
    ({"phosphate5": "yes"}, TypeError, "phosphate5 must be True or False, not 'str'"),
    ({"maxloop": 2.5}, TypeError, "maxloop must be an int, not 'float'"),
    ({"nah": 50}, TypeError, "thermo() got an unexpected keyword argument 'nah'"),
    ({"dmso-factor": 1}, TypeError, "thermo() got an unexpected keyword argument 'dmso-factor'"),
])
def test_values_of_the_wrong_kind(keywords, error, message):
    with pytest.raises(error) as raised:
        tarsevo.thermo("ACGT", **keywords)
    assert str(raised.value) == message


def test_tm_takes_no_ends():
    with pytest.raises(TypeError, match="tm\\(\\) got an unexpected keyword argument 'phosphate5'"):
        tarsevo.tm("ACGT", phosphate5=True)


@pytest.mark.parametrize("keywords, same_as", [
    ({"preset": "pcr", "mg": 2}, {"preset": "pcr", "mg": 2}),
    ({"mg": 2, "preset": "pcr"}, {"preset": "pcr", "mg": 2}),  # the preset first, whatever the order
    ({"na": None, "table": None}, {}),  # None: not given
    ({"preset": "PCR"}, {"preset": "pcr"}),
    ({"table": "XIA1998", "salt": "Owczarzy2004"}, {"table": "xia1998", "salt": "owczarzy2004"}),
    ({"self": False}, {"self": "no"}),
    ({"na": 50.0}, {"na": 50}),
])
def test_equivalent_keywords(keywords, same_as):
    assert tarsevo.thermo("GGCATTCAGGTCACTTGA", **keywords) == tarsevo.thermo("GGCATTCAGGTCACTTGA", **same_as)


def test_the_preset_and_later_values_as_the_program(cli):
    _, rows, _ = run_cli(cli, ["thermo", "--preset", "pcr", "--mg", "2"], ["GGCATTCAGGTCACTTGA"])
    assert tarsevo.tm("GGCATTCAGGTCACTTGA", mg=2, preset="pcr") == rows[0]["tm"]


STUB = pathlib.Path(tarsevo.__file__).with_name("__init__.pyi")
CONDITION_KEYWORDS = ["preset", "table", "salt", "self", "na", "k", "tris", "mg", "dntp", "dna", "dmso",
                      "dmso_factor", "formamide", "temp", "maxloop", "excess"]
VALID = {"preset": "pcr", "table": "xia1998", "salt": "owczarzy2008", "self": "no", "na": 20, "k": 5, "tris": 10,
         "mg": 1.5, "dntp": 0.2, "dna": 200, "dmso": 5, "dmso_factor": 0.5, "formamide": 5, "temp": 30,
         "maxloop": 10, "excess": True, "phosphate5": True, "phosphate3": True}


def stub_keywords(function):
    """The keyword-only parameters of each signature of `function` in __init__.pyi."""
    tree = ast.parse(STUB.read_text(encoding="utf-8"))
    signatures = [node.args for node in tree.body if isinstance(node, ast.FunctionDef) and node.name == function]
    assert signatures, function
    return [[a.arg for a in args.kwonlyargs] for args in signatures]


STRUCTURE_KEYWORDS = ["preset", "na", "k", "tris", "mg", "dntp", "dna", "excess", "temp", "maxloop"]
# Each function called on a fitting argument (the structure functions check
# their conditions when called, dimers too).
CALLS = {"tm": tarsevo.tm, "thermo": tarsevo.thermo, "structure": tarsevo.structure,
         "dimer": lambda s, **k: tarsevo.dimer(s, s, **k), "dimers": lambda s, **k: tarsevo.dimers([s, s], **k)}


@pytest.mark.parametrize("function, takes", [
    ("tm", [k for k in CONDITION_KEYWORDS if k not in ("temp", "maxloop")]),
    ("thermo", [k for k in CONDITION_KEYWORDS if k not in ("temp", "maxloop")] + ["phosphate5", "phosphate3"]),
    ("structure", STRUCTURE_KEYWORDS),
    ("dimer", STRUCTURE_KEYWORDS),
    ("dimers", STRUCTURE_KEYWORDS),
])
def test_the_typed_signature_lists_what_the_model_takes(function, takes):
    for keywords in stub_keywords(function):
        assert sorted(keywords) == sorted(takes)
    call = CALLS[function]
    for keyword in takes:
        call("GGCATTCAGGTCACTTGA", **{keyword: VALID[keyword]})  # taken
    for keyword in set(CONDITION_KEYWORDS) - set(takes):
        with pytest.raises(ValueError, match=f"^{keyword} cannot be used here: "):
            call("GGCATTCAGGTCACTTGA", **{keyword: VALID[keyword]})


def test_classic_signature():
    import inspect
    runtime = inspect.signature(tarsevo.classic).parameters
    for keywords in stub_keywords("classic"):
        assert keywords == [name for name, p in runtime.items() if p.kind == p.KEYWORD_ONLY]
