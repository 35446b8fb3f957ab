#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (only those missing).
# Usage: scripts/install-deps.sh [build|test|web|arm64]   (test adds what the test suite
# needs, the web page's and the arm64 stage's packages included; web and arm64 are what the
# web page and the arm64 build played under emulation need alone)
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
# The web page (proj.web): Debian's emscripten, Chromium for its browser test, fast_float's
# header; its libraries are built from Debian's source packages (a deb-src entry, below).
web_packages=(emscripten chromium libfast-float-dev cmake ninja-build)
# The arm64 build (scripts/test-arm64.sh): Debian's GCC cross compiler and qemu's user-mode
# emulator. Its arm64 libraries are unpacked into a sysroot (scripts/arm64-sysroot.sh), not
# installed: no foreign architecture is added to this machine's package database.
arm64_packages=(g++-aarch64-linux-gnu qemu-user-static)
# Node.js comes with emscripten; npm is asked for only where no npm came with it.
if ! command -v npm >/dev/null 2>&1; then web_packages+=(npm); fi
while read -r line; do
  line=${line%%#*}
  for p in $line; do test_packages+=("$p"); done
done < tools/content/packages.txt

mode=${1:-build}
packages=("${build_packages[@]}")
if [ "$mode" = "test" ]; then
  packages+=("${test_packages[@]}" "${web_packages[@]}" "${arm64_packages[@]}")
elif [ "$mode" = "web" ]; then
  packages=("${web_packages[@]}")
elif [ "$mode" = "arm64" ]; then
  packages=("${arm64_packages[@]}" cmake ninja-build pkg-config)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
updated=false
if [ "$mode" = "test" ] || [ "$mode" = "web" ]; then
  # Source packages of the same archive as the binary ones, for the web page's libraries.
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding the deb-src entry of Debian's archive (/etc/apt/sources.list.d/baby-web-src.sources)"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/baby-web-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
    updated=true
  elif ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    "${sudo_cmd[@]}" apt-get update -qq
    updated=true
  fi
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
if [ "$updated" = false ]; then "${sudo_cmd[@]}" apt-get update -qq; fi
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
