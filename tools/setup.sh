#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libgif-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libicu-dev
  nlohmann-json3-dev libcurl4-openssl-dev liblitehtml-dev libgumbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  xdg-utils fonts-noto-color-emoji fonts-inter xvfb xauth
  python3-cairo python3-gi python3-gi-cairo gir1.2-pango-1.0 desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Please install these Debian packages as root, then run this again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if ! "${sudo[@]}" apt-get install -y -qq "${missing[@]}"; then
  echo "Could not install all packages. Install these by hand: ${missing[*]}" >&2
  exit 1
fi
