#!/usr/bin/env bash
# Makes an arm64 (aarch64) sysroot of Debian's own libraries in build/arm64-sysroot, for
# the arm64 build played under emulation (scripts/test-arm64.sh).
# The packages are fetched by apt with a private state folder and unpacked with dpkg -x:
# the machine's own package database is left as it is (no foreign architecture is added,
# so nothing of the amd64 side is upgraded to match arm64 versions).
# Usage: scripts/arm64-sysroot.sh [SYSROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
sysroot=$(realpath -m "${1:-build/arm64-sysroot}")
apt_root=$(realpath -m build/arm64-apt)

# What the engine, the game and the runner link (the same list as the amd64 build's, as arm64).
packages=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev zlib1g-dev libpugixml-dev nlohmann-json3-dev
)

stamp="$sysroot/.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then
  echo "arm64 sysroot: $sysroot (already made)"
  exit 0
fi

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mkdir -p "$apt_root"/{lists/partial,cache/archives/partial,etc/preferences.d}
: > "$apt_root/status"
cat > "$apt_root/etc/sources.list" <<SRC
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite-updates main
deb [arch=arm64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite-security main
SRC
apt_opts=(
  -o "APT::Architecture=arm64" -o "APT::Architectures=arm64"
  -o "Dir::State=$apt_root" -o "Dir::State::Lists=$apt_root/lists"
  -o "Dir::State::status=$apt_root/status" -o "Dir::Cache=$apt_root/cache"
  -o "Dir::Etc::SourceList=$apt_root/etc/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::Etc::Preferences=$apt_root/etc/preferences" -o "Dir::Etc::PreferencesParts=$apt_root/etc/preferences.d"
  -o "Debug::NoLocking=1" -o "APT::Install-Recommends=0"
)
apt-get "${apt_opts[@]}" update -qq
# With an empty status file apt resolves every dependency down to libc6, as on a fresh phone
# image; download-only leaves the packages in the private cache.
apt-get "${apt_opts[@]}" install -y -qq --download-only "${packages[@]}" >/dev/null

rm -rf "$sysroot"
mkdir -p "$sysroot"
for deb in "$apt_root"/cache/archives/*.deb; do
  dpkg -x "$deb" "$sysroot"
done
# Debian's arm64 libraries live under /usr; the loader and the linker scripts name /lib too.
for d in lib bin sbin; do
  if [ -d "$sysroot/$d" ] && [ ! -L "$sysroot/$d" ]; then
    cp -a "$sysroot/$d/." "$sysroot/usr/$d/" && rm -rf "${sysroot:?}/$d"
  fi
  [ -e "$sysroot/$d" ] || ln -s "usr/$d" "$sysroot/$d"
done
# Absolute symlinks inside the packages (libfoo.so -> /lib/...) must point into the sysroot.
find "$sysroot" -type l | while read -r link; do
  target=$(readlink "$link")
  case "$target" in
    /*) ln -sfn "$sysroot$target" "$link" ;;
  esac
done
echo "${packages[*]}" > "$stamp"
echo "arm64 sysroot: $sysroot ($(ls "$apt_root"/cache/archives/*.deb | wc -l) packages)"
