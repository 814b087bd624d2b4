#!/usr/bin/env bash
# Installs every Debian package the program and its tests need, and nothing
# when all of them are there already.
set -euo pipefail

packages=(
  g++ binutils cmake ninja-build pkg-config zlib1g-dev
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev qt6-translations-l10n
  libqt6opengl6-dev libxkbcommon-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql-15 libpq-dev
  libsqlite3-dev libxlsxwriter-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev clang
  xvfb xauth imagemagick poppler-utils locales
  dpkg-dev file help2man lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so the tests can show that numbers in tables
# never depend on the user's locale; and Japanese, so the tests can show that
# the register's server is understood whatever language its messages are in.
if ! locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
  "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 >/dev/null 2>&1 ||
    echo "note: the ja_JP.UTF-8 locale could not be made; its test will be skipped"
fi
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 ||
    echo "note: the de_DE.UTF-8 locale could not be made; its test will be skipped"
fi
