"""Calls from several Python threads at once give what one thread gives: each
function, batches and single calls, on different conditions at the same time."""

import random
import threading

import pytest

import tarsevo
from conftest import random_oligos

THREADS = 4


def work(seed):
    """A mix of calls whose results depend on the thread's own conditions."""
    rng = random.Random(seed)
    oligos = random_oligos(rng, 3000)
    plain = [o if isinstance(o, str) else o[1] for o in oligos[:300]]
    conditions = [{}, {"preset": "pcr"}, {"salt": "owczarzy2008", "mg": 2.5, "dna": 250},
                  {"table": "xia1998", "salt": "owczarzy2004"}][seed % 4]
    tms = []
    for s in plain:
        try:
            tms.append(tarsevo.tm(s, **conditions))
        except ValueError as error:
            tms.append(str(error))
    return (tarsevo.thermo(oligos, **conditions),
            [tarsevo.thermo(s, **conditions) for s in plain],
            tms,
            tarsevo.classic(plain, na=str(20 + seed)),
            [tarsevo.classic(s, od=str(1 + seed)) for s in plain[:100]])


def test_four_threads_at_once_give_what_one_gives():
    alone = [work(seed) for seed in range(THREADS)]
    together = [None] * THREADS
    barrier = threading.Barrier(THREADS)

    def run(seed):
        barrier.wait()
        together[seed] = work(seed)

    threads = [threading.Thread(target=run, args=(seed,)) for seed in range(THREADS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert together == alone


def random_plain(seed, low, high):
    rng = random.Random(seed)
    return "".join(rng.choice("ACGT") for _ in range(rng.randint(low, high)))


@pytest.mark.parametrize("call", [
    lambda: tarsevo.thermo([random_plain(i, 30, 30) for i in range(2000)] * 150),
    lambda: tarsevo.structure([random_plain(i, 30, 40) for i in range(4000)]),
    lambda: list(tarsevo.dimers([random_plain(i, 30, 40) for i in range(100)])),
], ids=["thermo", "structure", "dimers"])
def test_a_batch_lets_other_threads_run(call):
    """The GIL is released while a batch is computed: a Python thread counts meanwhile."""
    done = threading.Event()
    counted = [0]

    def count():
        while not done.is_set():
            counted[0] += 1

    counter = threading.Thread(target=count)
    counter.start()
    before = counted[0]
    try:
        call()
    finally:
        done.set()
        counter.join()
    assert counted[0] > before
