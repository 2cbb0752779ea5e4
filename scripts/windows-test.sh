#!/usr/bin/env bash
# Installs what is missing, cross-builds core, files, tarsevo-cli and their
# tests for 64-bit Windows with MinGW-w64, runs the test programs under Wine,
# and compares what tarsevo-cli.exe writes with what the Linux build writes
# for the same inputs and options (compare-cli-builds.sh). Separate from
# test.sh, which it does not slow down.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The cross compiler with C++ threads, GoogleTest's sources to build for the
# target, and Wine to run the programs.
PACKAGES_WINDOWS=(g++-mingw-w64-x86-64-posix googletest wine64)
install_packages cmake make g++ "${PACKAGES_WINDOWS[@]}"

WINDOWS_BUILD="$ROOT/build-windows"
LINUX_BUILD="$ROOT/build-linux-cli"

# Debian 12 keeps wine64 in /usr/lib/wine; its wine package adds a launcher.
WINE="$(command -v wine64 || true)"
[ -n "$WINE" ] || WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE="$(command -v wine || true)"
if [ -z "$WINE" ] || [ ! -x "$WINE" ]; then
  echo "wine64 not found" >&2
  exit 1
fi
WINESERVER="$(command -v wineserver || true)"
[ -n "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver64
# A Wine set-up of its own inside the build folder, quiet, without a display.
export WINEPREFIX="$WINDOWS_BUILD/wine" WINEARCH=win64 WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

echo "== Windows build (MinGW-w64) =="
configure_and_build_at "$WINDOWS_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/x86_64-w64-mingw32.cmake" \
  -DTARSEVO_WERROR=ON -DTARSEVO_GUI=OFF -DTARSEVO_BENCH=OFF -DTARSEVO_GTEST_FROM_SOURCE=ON

echo "== Linux build of tarsevo-cli, for the comparison =="
configure_and_build_at "$LINUX_BUILD" -DTARSEVO_GUI=OFF -DTARSEVO_TESTS=OFF -DTARSEVO_BENCH=OFF -DTARSEVO_PYTHON=OFF

if [ ! -d "$WINEPREFIX" ]; then
  echo "== Setting up Wine in $WINEPREFIX =="
  "$WINE" wineboot --init >/dev/null 2>&1 || true
fi

# One Wine server for every run, ended with the script: a server that stops
# after each program can drop the next one's connection as it goes. (A server
# an interrupted run left behind goes first.)
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
"$WINESERVER" -p
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

echo "== Tests under Wine ($("$WINE" --version)) =="
failed=0
mapfile -t programs < <(find "$WINDOWS_BUILD/tests" -type f -name 'tarsevo_*_tests.exe' | sort)
if [ "${#programs[@]}" -eq 0 ]; then
  echo "no test programs in $WINDOWS_BUILD/tests" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  echo "-- $(basename "$program")"
  (cd "$WINDOWS_BUILD" && "$WINE" "$program" --gtest_brief=1) || failed=1
done

echo "== tarsevo-cli.exe against the Linux tarsevo-cli =="
"$WINE" "$WINDOWS_BUILD/cli/tarsevo-cli.exe" --version
"$ROOT/scripts/compare-cli-builds.sh" "$LINUX_BUILD/cli/tarsevo-cli" "$WINDOWS_BUILD/cli/tarsevo-cli.exe" "$WINE" ||
  failed=1

if [ "$failed" -ne 0 ]; then
  echo "Windows tests FAILED." >&2
  exit 1
fi
echo "All Windows tests passed; tarsevo-cli.exe writes the Linux build's bytes."
