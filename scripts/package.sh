#!/usr/bin/env bash
# Installs what is missing, builds the Debian package
# build-package/deb/tarsevo_<version>_<architecture>.deb (the window, tarsevo-cli,
# desktop entry, icons, AppStream metadata, manual pages, bash completion) and
# checks it with lintian and appstreamcli. Debian's hardening flags apply.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# dpkg-shlibdeps (dpkg-dev) and file give the package's dependencies.
PACKAGES_PACKAGE=(dpkg-dev file lintian appstream)
install_packages cmake make g++ "${PACKAGES_GUI[@]}" "${PACKAGES_PACKAGE[@]}"

BUILD="$ROOT/build-package"
cd "$ROOT"

# The changelog's newest entry must be the version being packaged.
version="$(sed -n 's/^project(Tarsevo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
changelog_version="$(sed -n '1s/^tarsevo (\([^)]*\)).*/\1/p' packaging/changelog)"
if [ "$version" != "$changelog_version" ]; then
  echo "packaging/changelog starts with version '$changelog_version', the project is $version:" >&2
  echo "add an entry for $version at its top." >&2
  exit 1
fi

echo "== Building (Release, Debian's hardening flags) =="
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
configure_and_build_at "$BUILD" -DTARSEVO_GUI=ON -DTARSEVO_TESTS=OFF -DTARSEVO_BENCH=OFF -DTARSEVO_PYTHON=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"

echo "== Packaging =="
rm -rf "$BUILD/deb"
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/deb"
deb="$(find "$BUILD/deb" -maxdepth 1 -name "tarsevo_${version}_*.deb" -print -quit)"
if [ -z "$deb" ]; then
  echo "no tarsevo_${version}_*.deb in $BUILD/deb" >&2
  exit 1
fi
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "== lintian =="
lintian --fail-on error --display-info "$deb"

echo "== appstreamcli =="
# The installed tree as a whole: the metadata, the desktop entry it names
# and the icons. --no-net: build machines need not reach the screenshot's URL.
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb --extract "$deb" "$tree"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$tree"

echo "Package: $deb"
