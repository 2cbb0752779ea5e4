#!/bin/sh
# Start-up benchmark of the window program: time to the first shown window
# and peak memory, tarsevo against a minimal Qt window program, and the ratio.
#   bench/ui/run_startup.sh <build-folder>           (Qt's offscreen platform)
#   xvfb-run -a env QT_QPA_PLATFORM=xcb bench/ui/run_startup.sh <build-folder>
set -eu
build=${1:?usage: run_startup.sh <build-folder>}
cmake --build "$build" --target tarsevo_startup_bench
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$build/bench/ui/tarsevo_startup_bench" --benchmark_out="$json" --benchmark_out_format=json
python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
def pick(name, stat):
    for r in runs:
        if r["run_name"].split("/")[0] == name and r.get("aggregate_name") == stat:
            return r
    raise SystemExit(f"no {stat} for {name}")
minimal = pick("BM_StartUpMinimalWindow", "median")
tarsevo = pick("BM_StartUpTarsevo", "median")
for label, r in (("minimal Qt window", minimal), ("tarsevo", tarsevo)):
    print(f"{label:18s} first window {r['real_time']:7.1f} ms (median)   peak RSS {r['peak_rss_kib'] / 1024:6.1f} MiB")
print(f"ratio tarsevo / minimal: time {tarsevo['real_time'] / minimal['real_time']:.2f}x, "
      f"peak RSS {tarsevo['peak_rss_kib'] / minimal['peak_rss_kib']:.2f}x")
PY
