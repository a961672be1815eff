#!/bin/sh
# Lets apt-get source fetch Debian's source packages: adds deb-src entries for the suites
# this machine installs from (deb822, as Debian 12 keeps them), unless source packages are
# already listed. Used by the Windows and web builds, which build libraries from them.
set -eu
if apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
echo "deb-src: adding Debian's source packages to apt"
$sudo sh -c 'cat > /etc/apt/sources.list.d/hollowmere-deb-src.sources' <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
$sudo apt-get update -q
