#!/usr/bin/env bash
# Installs what is missing, builds Tarsevo and starts the window.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES_BUILD[@]}" "${PACKAGES_GUI[@]}"
configure_and_build window

# The window needs a display (X11 or Wayland); without one, Qt would abort
# with a message about platform plugins.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MESSAGE
Tarsevo is built, but the window needs a display, and this session has none
(neither DISPLAY nor WAYLAND_DISPLAY is set).
- Run this script from a desktop session, or with X forwarding (ssh -X).
- The batch program needs no display:
    $ROOT/build/cli/tarsevo-cli --help
    $ROOT/build/cli/tarsevo-cli thermo --seq GACCCCAAAATCAGCGAAAT
MESSAGE
  exit 1
fi
exec "$ROOT/build/app/tarsevo"
