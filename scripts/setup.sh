#!/bin/sh
# Installs every Debian package the build, the game and the tests need.
# Idempotent: packages already present are left alone.
set -eu

PACKAGES="cmake g++ make pkg-config git ca-certificates \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpixman-1-dev \
  fonts-dejavu-core fonts-noto-color-emoji libgl1-mesa-dri \
  xvfb xauth xdotool x11-apps imagemagick"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "installing:$missing"
$SUDO apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
