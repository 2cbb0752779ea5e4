"""tarsevo.distributed.dimers on a LocalCluster of this machine's cores: pairs
per second per core, with the --min-tm bound (random 18- to 25-mers at
min_tm 40) and without (the full search), and the time 10^4, 10^5 and 10^6
oligos would take on 1, 100 and 1,000 cores at that rate (pairs grow as
n(n - 1)/2; the projection assumes the per-core rate holds, which the
shards' balance and the scheduler's overhead per shard make optimistic by a
few per cent).

    PYTHONPATH=build/python /usr/bin/python3 bench/python/cluster.py [OLIGOS]
"""

import os
import random
import sys
import time

from dask.distributed import Client, LocalCluster

import tarsevo.distributed


def panel(count, seed=1):
    rng = random.Random(seed)
    return ["".join(rng.choice("ACGT") for _ in range(rng.randint(18, 25))) for _ in range(count)]


def rate(client, oligos, min_tm, cores):
    pairs = len(oligos) * (len(oligos) - 1) // 2
    start = time.perf_counter()
    rows = tarsevo.distributed.dimers(oligos, min_tm=min_tm, client=client)
    seconds = time.perf_counter() - start
    return pairs / seconds / cores, len(rows), seconds


def duration(seconds):
    for unit, size in (("days", 86400), ("h", 3600), ("min", 60)):
        if seconds >= size:
            return f"{seconds / size:.1f} {unit}"
    return f"{seconds:.1f} s"


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    cores = os.cpu_count() or 1
    with LocalCluster(n_workers=cores, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        rate(client, panel(200, 9), 40, cores)  # warm-up: workers import the package
        bounded, rows, seconds = rate(client, panel(count), 40, cores)
        print(f"min_tm 40: {count} oligos, {rows} rows in {seconds:.2f} s: {bounded:,.0f} pairs/s per core")
        full, rows, seconds = rate(client, panel(min(count, 400), 2), None, cores)
        print(f"full search: {min(count, 400)} oligos in {seconds:.2f} s: {full:,.0f} pairs/s per core")
    print("\noligos   cores   min_tm 40      full search")
    for n in (10**4, 10**5, 10**6):
        pairs = n * (n - 1) / 2
        for c in (1, 100, 1000):
            print(f"{n:>7,} {c:>7,}   {duration(pairs / bounded / c):>12}   {duration(pairs / full / c):>12}")


if __name__ == "__main__":
    main()
