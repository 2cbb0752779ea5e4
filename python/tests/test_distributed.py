"""tarsevo.distributed.dimers on a Dask LocalCluster of two worker processes:
the rows of tarsevo-cli dimer --all (--min-tm), in its order, also when a
worker is killed in the middle of the run."""

import os
import random
import signal
import threading
import time

import pytest
from dask.distributed import Client, LocalCluster

import tarsevo
import tarsevo.distributed
from conftest import random_oligos, run_cli, same_float

COLUMNS = ["name", "sequence1", "sequence2", "any_tm", "any_dg", "end1_tm", "end1_dg", "end2_tm", "end2_dg",
           "structure", "error"]


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with Client(cluster) as c:
            yield c


def assert_rows_are_the_programs(rows, expected):
    assert [r.name for r in rows] == [e["name"] for e in expected]
    for row, want in zip(rows, expected):
        for column in COLUMNS:
            got = getattr(row, column)
            if isinstance(want[column], (int, float)) or want[column] is None and column.endswith(("_tm", "_dg")):
                assert same_float(got, want[column]), (row.name, column, got, want[column])
            else:
                assert got == want[column], (row.name, column)


def panel(seed, count):
    """Random primers, a few degenerate or unreadable, some with complementary partners."""
    rng = random.Random(seed)
    oligos = random_oligos(rng, count)
    for k in range(0, count - 1, 7):  # plant a duplex now and then
        s = oligos[k] if isinstance(oligos[k], str) else oligos[k][1]
        oligos[k + 1] = s.strip()[::-1].translate(str.maketrans("ACGTacgt", "TGCAtgca"))
    return oligos


@pytest.mark.parametrize("seed, count, min_tm, shards, conditions", [
    (1, 40, None, None, {}),
    (2, 60, 10, 7, {}),
    (3, 30, -20, 1, {"preset": "pcr"}),
    (4, 25, 20, 1000, {"mg": 3, "dntp": 0.5, "dna": 250, "temp": 55, "maxloop": 12}),
    (5, 3, None, 2, {}),
])
def test_rows_are_the_programs(cli, client, seed, count, min_tm, shards, conditions):
    oligos = panel(seed, count)
    args = ["dimer", "--all", *(["--min-tm", str(min_tm)] if min_tm is not None else [])]
    args += [a for k, v in conditions.items() for a in ("--" + k, str(v))]
    _, expected, _ = run_cli(cli, args, oligos)
    rows = tarsevo.distributed.dimers(oligos, min_tm=min_tm, client=client, shards=shards, **conditions)
    assert_rows_are_the_programs(rows, expected)
    assert rows == list(tarsevo.dimers(oligos, min_tm=min_tm, **conditions))


def test_a_worker_killed_mid_run_loses_no_row(cli, client):
    oligos = panel(6, 300)  # 44,850 pairs: a few seconds on two workers
    _, expected, _ = run_cli(cli, ["dimer", "--all"], oligos)
    pids = list(client.run(os.getpid).values())
    killed = threading.Event()

    def kill_one_worker():
        # Once the shards are being computed, one worker dies as a node would.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not any(client.processing().values()):
            time.sleep(0.02)
        time.sleep(0.3)
        os.kill(pids[0], signal.SIGKILL)
        killed.set()

    killer = threading.Thread(target=kill_one_worker)
    killer.start()
    rows = tarsevo.distributed.dimers(oligos, client=client, shards=40)
    killer.join()
    assert killed.is_set()
    assert_rows_are_the_programs(rows, expected)
    client.wait_for_workers(2, timeout=60)  # the nanny has started another


def test_bad_conditions_fail_before_anything_is_sent(client):
    with pytest.raises(ValueError, match="na must not be negative"):
        tarsevo.distributed.dimers(["ACGT", "GGCC"], client=client, na=-5)
    with pytest.raises(ValueError, match="shards"):
        tarsevo.distributed.dimers(["ACGT", "GGCC"], client=client, shards=0)


@pytest.mark.parametrize("count, shards, min_tm", [(30, 3, None), (45, 7, 10), (4, 9, None)])
def test_each_shard_is_the_programs(cli, count, shards, min_tm):
    oligos = panel(10 + count, count)
    bound = ["--min-tm", str(min_tm)] if min_tm is not None else []
    for k in range(1, shards + 1):
        _, expected, _ = run_cli(cli, ["dimer", "--all", *bound, "--shard", f"{k}/{shards}"], oligos)
        assert_rows_are_the_programs(list(tarsevo.dimers(oligos, min_tm=min_tm, shard=(k, shards))), expected)


@pytest.mark.parametrize("shard", [(0, 2), (3, 2), (1,), "1/2", (1.0, 2), (True, 2)])
def test_a_bad_shard_is_a_value_error(shard):
    with pytest.raises(ValueError, match="shard must be a pair"):
        tarsevo.dimers(["ACGT", "GGCC"], shard=shard)
