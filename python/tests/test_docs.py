"""Every public function's docstring has examples, and they run (doctest)."""

import doctest

import pytest

import tarsevo

FUNCTIONS = ["tm", "thermo", "classic", "to_frame", "structure", "dimer", "dimers"]


@pytest.mark.parametrize("name", ["tarsevo"] + FUNCTIONS)
def test_the_examples_run(name):
    target = tarsevo if name == "tarsevo" else getattr(tarsevo, name)
    tests = doctest.DocTestFinder(recurse=False).find(target, name, globs=dict(vars(tarsevo)))
    assert tests and tests[0].examples, f"{name} has no example"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    for test in tests:
        runner.run(test)
    assert runner.failures == 0, f"{runner.failures} example(s) of {name} failed (see the output above)"


def test_every_public_function_is_checked():
    public = [n for n in tarsevo.__all__ if callable(getattr(tarsevo, n)) and not isinstance(getattr(tarsevo, n), type)]
    assert sorted(public) == sorted(FUNCTIONS)


def test_the_distributed_examples_run():
    import tarsevo.distributed

    tests = doctest.DocTestFinder(recurse=False).find(tarsevo.distributed.dimers, "tarsevo.distributed.dimers",
                                                      globs=dict(vars(tarsevo.distributed)))
    assert tests and tests[0].examples
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    for test in tests:
        runner.run(test)
    assert runner.failures == 0, f"{runner.failures} example(s) of tarsevo.distributed.dimers failed (see above)"
