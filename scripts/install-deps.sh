#!/bin/sh
# Installs every Debian package that building, playing and testing hollowmere needs, and
# any packages named on the command line (scripts/fuzz.sh asks for clang this way).
# Idempotent: packages already present are left alone. Run as root (or through sudo).
set -eu

packages="
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libzip-dev libdeflate-dev zip unzip
  libpng-dev
  libcli11-dev
  libmp3lame-dev libmpg123-dev
  libstb-dev
  fonts-ebgaramond fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  ffmpeg
  help2man
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  $*
"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
# shellcheck disable=SC2086
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends $missing
