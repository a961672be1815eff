#!/bin/sh
# Zips a folder as the zip's one top folder so that the same files always give the same
# bytes: names in sorted order, every entry dated scripts/source-date-epoch.sh's time,
# permissions rw-r--r-- (rwxr-xr-x for programs and folders) whatever the umask, and no
# extra fields (zip -X: no owners, no second time stamps). Replaces ZIP if it exists.
#   scripts/zip-folder.sh FOLDER ZIP
set -eu
[ $# -eq 2 ] || { echo "usage: scripts/zip-folder.sh FOLDER ZIP" >&2; exit 2; }
epoch=$("$(dirname "$0")/source-date-epoch.sh")
folder=$1
zip=$(realpath -m "$2")
rm -f "$zip"
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$epoch" {} +
# zip writes each time as local time: UTC here, so the entries' dates are the same everywhere.
(cd "$(dirname "$folder")" && find "$(basename "$folder")" | LC_ALL=C sort |
  TZ=UTC zip -q -X -@ "$zip")
