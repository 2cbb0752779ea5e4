#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in an
# optimised build (the window's tests run off-screen), once with
# AddressSanitizer and UndefinedBehaviorSanitizer (everything but the window).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES_BUILD[@]}" "${PACKAGES_GUI[@]}" "${PACKAGES_TEST[@]}"
export QT_QPA_PLATFORM=offscreen

echo "== Optimised build and tests =="
configure_and_build "$ROOT/build"
ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests =="
configure_and_build "$ROOT/build-sanitize" -DTARSEVO_SANITIZE=ON -DTARSEVO_GUI=OFF -DTARSEVO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSEVO_RANDOM_CASES=50000
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$ROOT/build-sanitize" --output-on-failure -j "$JOBS"

echo "All tests passed."
