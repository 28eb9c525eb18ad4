#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing QUORVEL needs, only those missing.
# Usage: scripts/install-deps.sh [game|test]   (game: build and play; test: everything tests need)
set -euo pipefail

what=${1:-game}

game_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libjpeg-dev libturbojpeg0-dev libtiff-dev libvorbis-dev libogg-dev
  libgl1-mesa-dri
  xfonts-base  # X core fonts: without them SDL's X11 message box cannot open, so a fatal error shows no box
)
test_packages=(
  googletest libgtest-dev libbenchmark-dev python3 python3-pil
  clang clang-format libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick
  desktop-file-utils appstream man-db
)

packages=("${game_packages[@]}")
if [ "$what" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
