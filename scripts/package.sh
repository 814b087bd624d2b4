#!/usr/bin/env bash
# Installs what is missing, builds the program with Debian's hardening flags
# and makes the Debian package build/package/santei_<version>_amd64.deb;
# then checks it with lintian (errors fail) and the desktop entry and
# AppStream metainfo with their validators.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=${SANTEI_PACKAGE_BUILD:-build/package}
# CMake takes CFLAGS, CXXFLAGS and LDFLAGS from the environment on the first
# configuration; the fortify define comes in CPPFLAGS, which it does not read.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANTEI_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/santei_${version}_$(dpkg --print-architecture).deb"
desktop-file-validate packaging/jp.tolvik.Santei.desktop
appstreamcli validate --no-net "$build/packaging/jp.tolvik.Santei.metainfo.xml"
lintian --fail-on error "$deb"
echo "Package: $deb"
