"""Tarsevo's oligonucleotide figures in Python.

The same C++ library as the program ``tarsevo-cli`` computes every figure, so
a result equals the program's row for the same oligo and conditions: the same
column names, the same numbers bit for bit, the same error texts.

- ``tm(sequence, **conditions)``: the nearest-neighbour melting temperature.
- ``thermo(sequences, **conditions)``: every figure of ``tarsevo-cli thermo``.
- ``classic(sequences, ...)``: the window's figures, digit for digit.
- ``to_frame(results)``: results as a pandas DataFrame.

The conditions are keyword arguments named after the program's options
(``--na`` is ``na``, ``--dmso-factor`` is ``dmso_factor``), with its defaults
and its checks; a bad value raises ``ValueError`` naming the keyword. A batch
(a list of sequences) is computed on all cores without the GIL, and every
function may be called from several threads at once.

>>> import tarsevo
>>> round(tarsevo.tm("GGCATTCAGGTCACTTGA"), 2)
48.78
"""

from tarsevo import _tarsevo
from tarsevo._tarsevo import ClassicResult, ThermoResult, __version__

__all__ = [
    "__version__",
    "tm",
    "thermo",
    "classic",
    "to_frame",
    "ThermoResult",
    "ClassicResult",
    "structure",
    "dimer",
    "dimers",
]

_CONDITIONS = """
    Conditions (keyword arguments; None, or leaving one out, means its default,
    or the preset's value when a preset is given):

    preset       a named buffer, applied first: "pcr" (50 mM K+, 10 mM Tris,
                 1.5 mM Mg2+, 0.8 mM dNTPs, 500 nM primer in excess); the other
                 keywords change single values of it
    table        nearest-neighbour parameters (default "santalucia1998"):
                 "santalucia1998", "santalucia2004", "breslauer1986",
                 "sugimoto1996" (DNA/DNA); "freier1986", "xia1998", "chen2012"
                 (RNA/RNA, T read as U); "sugimoto1995" (RNA/DNA hybrid)
    salt         salt correction (default "santalucia1998"): "none",
                 "schildkraut", "wetmur", "santalucia1996", "santalucia1998-tm",
                 "santalucia1998", "owczarzy2004", "owczarzy2008"
    self         self-complementary: "auto" (default), "yes" or True, "no" or False
    na, k, tris, mg, dntp
                 Na+, K+, Tris, Mg2+, dNTPs in mM (default 50, 0, 0, 0, 0)
    dna          total strand concentration in nM (default 50)
    dmso         DMSO in % v/v (default 0)
    dmso_factor  degC the Tm falls per % of DMSO (default 0.6)
    formamide    formamide in % v/v (default 0)
    excess       True: the oligo in excess over its partner (R ln(C) for
                 R ln(C/4)), as a PCR primer on its template (default False)
"""


def tm(sequence, **conditions):
    """The nearest-neighbour melting temperature of a sequence's duplex with its
    complement, in degC: ``tarsevo-cli thermo``'s ``tm``.

    The sequence is a str, 5' to 3', in either letter case, less the spaces and
    tabs around it. Raises ``ValueError`` with the program's message (fields
    named by keyword) for a sequence without a Tm (a letter that is no base, a
    single base, a duplex that cannot melt, degenerate bases, whose Tm is a
    range: ``thermo`` gives it) and for bad conditions.
    {conditions}
    >>> round(tm("GGCATTCAGGTCACTTGA"), 2)
    48.78
    >>> round(tm("GGCATTCAGGTCACTTGA", preset="pcr"), 2)
    60.04
    >>> round(tm("GGCATTCAGGTCACTTGA", salt="owczarzy2008", mg=1.5, dntp=0.2, dna=200), 2)
    56.86
    >>> tm("ACGU")
    Traceback (most recent call last):
    ValueError: 'U' at position 4 is not a base of santalucia1998 (DNA): use A, C, G, T or an IUPAC code (N R Y S W K M B D H V)
    >>> tm("GGCATTCAGG", na=-5)
    Traceback (most recent call last):
    ValueError: na must not be negative (it is -5)
    """
    return _tarsevo.tm(sequence, conditions)


def thermo(sequences, **conditions):
    """Every nearest-neighbour figure of ``tarsevo-cli thermo`` for one oligo or
    many: the Tm with dH, dS and dG37, the exact ranges over degenerate bases,
    the extinction coefficients, the masses.

    ``sequences`` is one str (one ``ThermoResult`` comes back) or any iterable
    of strs and ``(name, sequence)`` pairs (a list of results in input order;
    an unnamed oligo is named by its 1-based position, as the program names the
    oligos of a list). A result has the program's columns as attributes:
    ``name``, ``sequence``, ``length``, ``gc_percent``, ``tm``, ``dh``, ``ds``,
    ``dg37``, ``tm_min``, ``tm_max``, ``mw``, ``mw_min``, ``mw_max``,
    ``monoisotopic_mass``, ``eps260``, ``eps260_min``, ``eps260_max``,
    ``eps260_duplex``, ``nmol_per_od``, ``ug_per_od``, ``error``; each float
    the program's JSON number, None where it writes null; ``error`` is "" when
    the row has its figures, else why not. ``as_dict()`` gives them all.

    A list is computed on all cores, without the GIL.
    {conditions}
    phosphate5, phosphate3
                 a terminal phosphate at the 5' or 3' end (default False: the
                 neutral strand with 5'-OH and 3'-OH)

    >>> r = thermo("GGCATTCAGGTCACTTGA")
    >>> r.name, r.length, round(r.tm, 2), r.dh, round(r.mw, 2)
    ('1', 18, 48.78, -137.4, 5514.63)
    >>> rows = thermo([("fwd", "GGCATTCAGGTCACTTGA"), "GGCAYTCAGGNCACTTGA", "ACGU"])
    >>> [(r.name, r.tm, round(r.tm_min, 2), round(r.tm_max, 2)) for r in rows[:2]]
    [('fwd', 48.780791869792154, 48.78, 48.78), ('2', None, 48.78, 53.79)]
    >>> rows[2].error
    "'U' at position 4 is not a base of santalucia1998 (DNA): use A, C, G, T or an IUPAC code (N R Y S W K M B D H V)"
    >>> thermo("ACGU", table="xia1998").error
    ''
    """
    return _tarsevo.thermo(sequences, conditions)


def classic(sequences, *, na="50", od="1", phosphate5=False, phosphate3=True, pmol_ul=None, ug_ml=None):
    """The window's figures, as the window shows them: ``tarsevo-cli``'s rows
    without a command name, every figure a str digit for digit.

    Each oligo is computed as if alone in a freshly started window: the
    sequence upper-cased and its trailing characters other than A, C, G and T
    dropped, as the window's field holds it. ``sequences`` is one str (one
    ``ClassicResult``) or any iterable of strs and ``(name, sequence)`` pairs (a
    list in input order, unnamed ones named by position). A result's
    attributes: ``name``, ``sequence``, ``length``, ``A``, ``C``, ``G``,
    ``T``, ``gc_percent``, ``mol_weight``, ``basic_tm``, ``salt_tm``, ``od``,
    ``pmol_per_ul``, ``ug_per_ml``, ``complement_3to5``, ``complement_5to3``,
    ``error``; a failed row has None for each figure and the error box's text.

    na           Na+ in mM as typed in the window's field (default "50")
    od           the concentration in OD/ml (default "1")
    phosphate5   the 5' end phosphorylated (default False)
    phosphate3   the 3' end phosphorylated (default True)
    pmol_ul      a concentration in pmol/ul to convert from after the
                 calculation, as the window's pmol/mkl row does (default None)
    ug_ml        the same from a concentration in ug/ml (default None)

    Numbers may be strs (with '.') or ints and floats; a text that is no number
    raises ``ValueError`` with the window's message.

    >>> r = classic("ACGTACGTACGTACGTACGT")
    >>> r.length, r.gc_percent, r.mol_weight, r.basic_tm, r.salt_tm, r.pmol_per_ul, r.ug_per_ml
    ('20', '50', '6179', '52', '55', '4.6296', '28.606')
    >>> r.complement_3to5
    'TGCATGCATGCATGCATGCA'
    >>> [(r.name, r.sequence, r.mol_weight, r.error) for r in classic(["aaaaaaacc", ("x", "NN")])]
    [('1', 'AAAAAAACC', '2770.83', ''), ('x', '', None, 'Invalid floating point operation.')]
    >>> classic("ACGT", na="5,0")
    Traceback (most recent call last):
    ValueError: na: '5,0' is not a valid floating point value.
    """
    return _tarsevo.classic(sequences, na, od, phosphate5, phosphate3, pmol_ul, ug_ml)


def to_frame(results):
    """The results of ``thermo`` or ``classic`` (a list, or one result) as a
    pandas DataFrame: a row per result, a column per attribute in the
    program's order. Numbers are float64 with NaN for None; texts stay strs.
    Needs pandas (Debian: python3-pandas); the package itself does not.

    >>> frame = to_frame(thermo(["GGCATTCAGGTCACTTGA", ("rev", "GCATGCATGCATGCAT")]))
    >>> frame[["name", "length", "tm", "mw"]].round(2)
      name  length     tm       mw
    0    1      18  48.78  5514.63
    1  rev      16  48.04  4881.22
    """
    try:
        import pandas
    except ImportError as error:
        raise ImportError("tarsevo.to_frame needs pandas (Debian: python3-pandas)") from error
    if isinstance(results, (ThermoResult, ClassicResult)):
        results = [results]
    elif not isinstance(results, list):
        results = list(results)
    columns = _tarsevo._columns(results)
    if not results:
        return pandas.DataFrame()
    import numpy  # pandas' own

    data = {}
    for (name, values), kind in zip(columns.items(), type(results[0])._kinds):
        data[name] = numpy.frombuffer(values, dtype=numpy.float64) if kind == "number" else values
    return pandas.DataFrame(data)


def _restore_row(result_type, values):
    """A result from its type and column values: how a pickled result comes back."""
    return _tarsevo._restore_row(result_type, values)


# The secondary structure (the hairpins and self-dimers of tarsevo-cli
# structure, the dimers of tarsevo-cli dimer) comes with the structure
# engine's next interface; these say so until then.
_STRUCTURE_COMING = (
    "tarsevo.{} is not available yet: it comes with the structure engine's next version; "
    "meanwhile, tarsevo-cli {} gives the same figures"
)


def structure(sequences, **conditions):
    """Not available yet: the hairpins and self-dimers of ``tarsevo-cli
    structure`` for one oligo or many, the program's columns as attributes.

    >>> structure("CAGTCGTGTTTAGGGCCGCA")
    Traceback (most recent call last):
    NotImplementedError: tarsevo.structure is not available yet: it comes with the structure engine's next version; meanwhile, tarsevo-cli structure gives the same figures
    """
    raise NotImplementedError(_STRUCTURE_COMING.format("structure", "structure"))


def dimer(sequence1, sequence2, **conditions):
    """Not available yet: the dimer of two oligos as ``tarsevo-cli dimer`` gives
    it (anywhere and at either 3' end), the program's columns as attributes.

    >>> dimer("CAGTCGTGTTTAGGGCCGCA", "AGGCTTCGCGCGGCCCTACC")
    Traceback (most recent call last):
    NotImplementedError: tarsevo.dimer is not available yet: it comes with the structure engine's next version; meanwhile, tarsevo-cli dimer gives the same figures
    """
    raise NotImplementedError(_STRUCTURE_COMING.format("dimer", "dimer"))


def dimers(sequences, min_tm=None, **conditions):
    """Not available yet: the dimers of every pair i < j of a panel, in the order
    and with the names of ``tarsevo-cli dimer --all`` (``--min-tm``: only
    the pairs whose highest dimer Tm reaches ``min_tm``), as an iterator.

    >>> next(dimers(["CAGTCGTGTTTAGGGCCGCA", "AGGCTTCGCGCGGCCCTACC"], min_tm=10))
    Traceback (most recent call last):
    NotImplementedError: tarsevo.dimers is not available yet: it comes with the structure engine's next version; meanwhile, tarsevo-cli dimer --all gives the same figures
    """
    raise NotImplementedError(_STRUCTURE_COMING.format("dimers", "dimer --all"))


for _function in (tm, thermo):
    _function.__doc__ = _function.__doc__.replace("{conditions}", _CONDITIONS)
del _function
