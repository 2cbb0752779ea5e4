#!/usr/bin/env bash
# The browser page: installs what is missing (Debian's emscripten; for the
# tests chromium, chromium-driver and python3-selenium), builds the page into
# build-web/site/ (static files only: open index.html, or put the folder on any
# static host), and optionally serves or tests it.
#
#   ./scripts/web.sh                       build the page
#   ./scripts/web.sh --serve [PORT]        build, then serve it on http://localhost:8080/ (or PORT)
#   ./scripts/web.sh --test --cli PROGRAM  build, then its tests in headless Chromium against
#                                          the native tarsevo-cli PROGRAM (scripts/test.sh runs this)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES_WEB=(emscripten cmake make)
PACKAGES_WEB_TEST=(chromium chromium-driver python3-selenium g++)
SITE="$ROOT/build-web/site"

mode=build
port=8080
cli=""
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      mode=serve
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi
      ;;
    --test) mode=test ;;
    --cli) cli="${2:?--cli needs the path of a native tarsevo-cli}"; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
if [ "$mode" = test ] && [ -z "$cli" ]; then
  echo "web.sh: --test needs --cli PROGRAM, the native tarsevo-cli to compare with" >&2
  exit 2
fi

if [ "$mode" = test ]; then
  install_packages "${PACKAGES_WEB[@]}" "${PACKAGES_WEB_TEST[@]}"
else
  install_packages "${PACKAGES_WEB[@]}"
fi

# Debian's emscripten runs its JavaScript tools with node and finds their
# modules (acorn) among Debian's node packages; a node from elsewhere (such as
# NodeSource's) does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

echo "== The browser page: build-web/site =="
emcmake cmake -S "$ROOT/web" -B "$ROOT/build-web" -DCMAKE_BUILD_TYPE=Release -DTARSEVO_WERROR=ON >/dev/null
cmake --build "$ROOT/build-web" -j "$JOBS"
echo "Built $SITE (open $SITE/index.html, or serve the folder)"

case "$mode" in
  serve)
    echo "Serving $SITE on http://localhost:$port/ (Ctrl+C ends)"
    exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$SITE"
    ;;
  test)
    echo "== The number texts of the page's standard library against the native one =="
    cmake --build "$ROOT/build-web" --target float_to_chars_check -j "$JOBS"
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    c++ -std=c++20 -O2 -I"$ROOT" "$ROOT/web/tests/float_to_chars_check.cpp" -o "$scratch/native-check"
    "$scratch/native-check" 200000 >"$scratch/native.txt"
    node "$ROOT/build-web/float_to_chars_check.js" 200000 >"$scratch/web.txt"
    if ! cmp -s "$scratch/native.txt" "$scratch/web.txt"; then
      echo "The page's number texts differ from the native ones:" >&2
      diff "$scratch/native.txt" "$scratch/web.txt" | head -20 >&2
      exit 1
    fi
    echo "$(wc -l <"$scratch/native.txt") texts the same"
    echo "== The page in headless Chromium =="
    /usr/bin/python3 "$ROOT/web/tests/page_test.py" --site "$SITE" --cli "$cli"
    ;;
esac
