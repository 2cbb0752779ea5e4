#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in an
# optimised build (the window's tests run off-screen, the Python package's
# with Debian's /usr/bin/python3), then the Python package installed by pip
# into a virtual environment, then the browser page's (scripts/web.sh --test),
# then once with AddressSanitizer and UndefinedBehaviorSanitizer (everything
# but the window).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES_BUILD[@]}" "${PACKAGES_GUI[@]}" "${PACKAGES_TEST[@]}" "${PACKAGES_PYTHON[@]}"
export QT_QPA_PLATFORM=offscreen

echo "== Optimised build and tests =="
configure_and_build release
ctest --preset release -j "$JOBS"

echo "== The Python package installed by pip =="
# As the README installs it, into a virtual environment over Debian's
# packages, with the module of the build above (TARSEVO_BUILD_DIR: nothing is
# compiled again); then its tests against the installed package.
venv="$ROOT/build/python-venv"
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
TARSEVO_BUILD_DIR="$ROOT/build" "$venv/bin/pip" install --no-build-isolation --no-deps --quiet "$ROOT"
(cd "$venv" && "$venv/bin/python" -c 'import tarsevo, sys; sys.exit(not tarsevo.__file__.startswith(sys.prefix))' &&
  TARSEVO_CLI="$ROOT/build/cli/tarsevo-cli" "$venv/bin/python" -m pytest -q -p no:cacheprovider "$ROOT/python/tests")

# The page (web/) built with Emscripten, its tarsevo.run and views in headless
# Chromium against the tarsevo-cli just built.
"$ROOT/scripts/web.sh" --test --cli "$ROOT/build/cli/tarsevo-cli"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests =="
# -O1 without debug information keeps this build quick; each test program runs
# its whole suite in one process, which spares the sanitizers' start-up per test.
configure_and_build sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mapfile -t sanitized < <(find "$ROOT/build-sanitize/tests" -type f -name 'tarsevo_*_tests' -perm -u+x | sort)
if [ "${#sanitized[@]}" -eq 0 ]; then
  echo "no test programs in build-sanitize" >&2
  exit 1
fi
for program in "${sanitized[@]}"; do
  echo "-- $(basename "$program")"
  (cd "$ROOT/build-sanitize" && "$program" --gtest_brief=1)
done

echo "All tests passed."
