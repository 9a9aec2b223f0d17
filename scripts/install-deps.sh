#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Runs as root or through sudo; does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache make
  qt6-base-dev qt6-base-dev-tools libqt6svg6
  # X11's protocol, to ask the window manager for the window's frame
  libxcb1-dev
  # Qt's own dialogs (files, colours, printing) in Portuguese
  qt6-translations-l10n
  # the reports' faces: Liberation has Arial's and Courier New's metrics, DejaVu Sans Mono draws
  # the dot-matrix pages
  fonts-dejavu-core fonts-liberation2
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libgtest-dev libgmock-dev libbenchmark-dev
  # a display for the program where there is none (xvfb-run), and a window manager that frames the
  # window on it as an office's desktop does (the test of the window's place on a small screen)
  xvfb xauth openbox
  poppler-utils zip unzip libzip-dev libssl-dev
  libsane-dev libshp-dev
  # the tests' watchdog prints a frozen program's stacks with it
  gdb
  # the sources of the Latin-1 locale a test generates in its own folder (localedef)
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "installed: ${missing[*]}"
