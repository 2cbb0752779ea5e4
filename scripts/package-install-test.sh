#!/usr/bin/env bash
# Installs the Debian package on a Debian 12 system that never built Tarsevo,
# as a user would (apt install ./tarsevo_*.deb), runs tarsevo-cli and starts
# the window through its desktop entry under Xvfb, then purges the package
# and lists what the installation left behind. The clean system is a
# debootstrap chroot made for the purpose, outside the repository. Needs root
# and Debian's package archive.
#
#   scripts/package-install-test.sh [DEB [CHROOT]]
#
# DEB defaults to the package scripts/package.sh built; CHROOT to
# /var/tmp/tarsevo-bookworm (made on the first run, reused after). Writes a
# screenshot of the window (X window dump) to CHROOT.xwd.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

deb="${1:-$(find "$ROOT/build-package/deb" -maxdepth 1 -name 'tarsevo_*.deb' -print -quit 2>/dev/null)}"
chroot_dir="${2:-/var/tmp/tarsevo-bookworm}"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "no package: run scripts/package.sh first, or name a .deb" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "run as root: making and entering a chroot needs it" >&2
  exit 1
fi
install_packages debootstrap
deb="$(realpath "$deb")"

# The host's Debian archive, else debootstrap's default.
mirror="$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
  head -n 1)"
[ -n "$mirror" ] ||
  mirror="$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)"

if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  echo "== Making a Debian 12 system in $chroot_dir =="
  debootstrap --variant=minbase bookworm "$chroot_dir" ${mirror:+"$mirror"}
fi

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
  if ! mountpoint -q "$chroot_dir/$fs"; then
    mount --bind "/$fs" "$chroot_dir/$fs"
    mounted+=("$chroot_dir/$fs")
  fi
done
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"

in_chroot() { chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# Every file and folder of the system but the transient ones, for comparing
# the system before the installation with the system after the removal.
snapshot() {
  in_chroot find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /var/cache \
    -o -path /var/lib/apt/lists -o -path /var/log \) -prune -o -print | sort
}

echo "== The tools of the check (not the package's): Xvfb and X utilities =="
in_chroot apt-get update -qq
DEBIAN_FRONTEND=noninteractive in_chroot apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils x11-apps \
  >/dev/null
in_chroot dpkg-query -W -f='${Status}\n' tarsevo 2>/dev/null | grep -q "install ok" &&
  DEBIAN_FRONTEND=noninteractive in_chroot apt-get purge -y -qq tarsevo >/dev/null
DEBIAN_FRONTEND=noninteractive in_chroot apt-get autoremove --purge -y -qq >/dev/null
snapshot >"$chroot_dir.before"

echo "== apt install ./$(basename "$deb") =="
cp "$deb" "$chroot_dir/tmp/"
DEBIAN_FRONTEND=noninteractive in_chroot sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")"

echo "== tarsevo-cli =="
in_chroot tarsevo-cli --version
printf 'fwd\tACGTACGTACGTACGTACGT\nrev\tgcatgcatgcatgcat\n' | in_chroot tarsevo-cli --format csv
in_chroot bash -c 'source /usr/share/bash-completion/completions/tarsevo-cli && complete -p tarsevo-cli'
in_chroot sh -c 'ls -l /usr/share/man/man1/tarsevo*'

echo "== The window, started as its desktop entry says, under Xvfb =="
exec_line="$(sed -n 's/^Exec=//p' "$chroot_dir/usr/share/applications/tarsevo.desktop")"
echo "Exec=$exec_line"
in_chroot xvfb-run -a -s "-screen 0 800x600x24" sh -c "
  $exec_line & pid=\$!
  sleep 5
  if kill -0 \$pid 2>/dev/null; then echo \"running (pid \$pid)\"; else echo 'not running'; exit 1; fi
  xwininfo -root -tree | grep -i tarsevo
  xwd -root -silent >/tmp/window.xwd
  kill \$pid; wait \$pid 2>/dev/null; true"
cp "$chroot_dir/tmp/window.xwd" "$chroot_dir.xwd"
echo "window dump: $chroot_dir.xwd"

in_chroot dpkg-query -L tarsevo >"$chroot_dir.files"

echo "== apt purge tarsevo; apt autoremove --purge =="
DEBIAN_FRONTEND=noninteractive in_chroot apt-get purge -y tarsevo
DEBIAN_FRONTEND=noninteractive in_chroot apt-get autoremove --purge -y
rm -f "$chroot_dir/tmp/$(basename "$deb")" "$chroot_dir/tmp/window.xwd"

echo "== What is left =="
in_chroot dpkg -l tarsevo 2>&1 | tail -n 1 || true
echo "files the package had installed that are still there:"
while IFS= read -r path; do
  if [ -e "$chroot_dir$path" ] && [ ! -d "$chroot_dir$path" ]; then echo "$path"; fi
done <"$chroot_dir.files"
echo "files named *tarsevo*:"
in_chroot find / -xdev \( -path /proc -o -path /sys -o -path /dev \) -prune -o -iname '*tarsevo*' -print
snapshot >"$chroot_dir.after"
# Dependencies' own traces remain: files their maintainer scripts made, and
# packages apt keeps because they satisfy another package's dependency.
echo "files and folders added or removed since before the installation:"
if diff "$chroot_dir.before" "$chroot_dir.after"; then
  echo "(none)"
fi
