#!/bin/sh
# Prints the time every file of a release is dated with, in seconds since 1970:
# SOURCE_DATE_EPOCH if it is set, else the time of the commit checked out, else (a copy of
# the sources without git) midnight UTC of the date of CHANGELOG.md's latest version.
#   scripts/source-date-epoch.sh
set -eu
cd "$(dirname "$0")/.."
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
elif git rev-parse --verify -q HEAD >/dev/null 2>&1; then
  git log -1 --format=%ct
else
  day=$(sed -n 's/^## [0-9.]* — \([0-9-]*\)$/\1/p' CHANGELOG.md | head -n 1)
  date -u -d "$day" +%s
fi
