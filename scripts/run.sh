#!/usr/bin/env bash
# Installs what is missing, builds Tarsevo and starts the window.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${PACKAGES_BUILD[@]}" "${PACKAGES_GUI[@]}"
configure_and_build window
exec "$ROOT/build/app/tarsevo"
