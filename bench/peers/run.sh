#!/bin/sh
# Times tarsevo-cli and tarsevo-cli thermo against Biopython on 1,000,000
# random 20-mers (peers.py).
# Usage: bench/peers/run.sh [path/to/tarsevo-cli] [--count N] [--repeat R] [--only legacy|thermo]
# Needs Debian's python3-biopython and /usr/bin/time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../../build/cli/tarsevo-cli"}
[ $# -gt 0 ] && shift
if [ ! -x "$cli" ]; then
  echo "tarsevo-cli not found at $cli; give its path as the first argument" >&2
  exit 2
fi
/usr/bin/python3 "$here/peers.py" "$cli" "$@"
