#!/bin/sh
# Renders the main window after a calculation and writes docs/screenshot.png.
#   tools/screenshot.sh [build-folder]     (default: build)
# The build folder is configured and built as needed; the window is drawn by
# Qt's offscreen platform, so no display is required.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build"
cmake --build "$build" --target tarsevo_screenshot
QT_QPA_PLATFORM=offscreen "$build/tools/tarsevo_screenshot" "$here/docs/screenshot.png"
echo "wrote $here/docs/screenshot.png"
