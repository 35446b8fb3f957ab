#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (only those missing).
# Usage: scripts/install-deps.sh [build|test]   (test adds what the test suite needs)
# The test suite re-runs the content generator, so its packages come from the generator's
# own list (tools/content/packages.txt, one package a line, # for comments): one source only.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev
  libegl-dev libgles-dev libegl-mesa0
  xvfb xauth
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless
  clang libclang-rt-dev
  strace  # the content-fault test learns which files the tour opens
)
while read -r line; do
  line=${line%%#*}
  for p in $line; do test_packages+=("$p"); done
done < tools/content/packages.txt

packages=("${build_packages[@]}")
if [ "${1:-build}" = "test" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
