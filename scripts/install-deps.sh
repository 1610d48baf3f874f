#!/bin/sh
# Installs the Debian packages that building, playing and testing need.
# Does nothing when all of them are present; uses sudo only when not root.
# With --fuzz it also installs clang and its runtime for the fuzz targets;
# with --ci, those and clang-format and clang-tidy for scripts/check.sh.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core xvfb libgl1-mesa-dri
libbox2d-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
libmcrypt-dev chrony
libsystemd-dev dbus-daemon python3-dbusmock
libcpp-httplib-dev libpqxx-dev postgresql openssl curl
gnuplot-nox"
case "${1:-}" in
    --fuzz) PACKAGES="$PACKAGES clang libclang-rt-14-dev" ;;
    --ci) PACKAGES="$PACKAGES clang libclang-rt-14-dev clang-format clang-tidy" ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
