#!/bin/sh
# Checks that the commit checked out rebuilds to the same bytes: clones it twice into two
# different folders (build-reproduce/first/hollowmere and
# build-reproduce/second/elsewhere/hollowmere-rebuilt), builds the x86-64 release pieces
# in each (scripts/package.sh: hollowmere_VERSION_amd64.deb, hollowmere-data_VERSION_all.deb,
# hollowmere-VERSION-linux-x86_64.tar.gz) under varied conditions, as Debian's reprotest
# varies them, and compares the two SHA256SUMS:
#   first   TZ=UTC, LC_ALL=C.UTF-8, umask 022, the real clock
#   second  TZ=Pacific/Kiritimati (UTC+14), LC_ALL=POSIX, umask 077, the clock 397 days
#           ahead (faketime)
# Both are dated with the commit's time (SOURCE_DATE_EPOCH). Names the first file that
# differs and runs diffoscope on it if that is installed (apt-get install diffoscope).
# Only committed changes are checked: the clones are of the commit, not the work tree.
#   ./scripts/reproduce.sh
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh faketime git

commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain)" ]; then
  echo "reproduce: the work tree has changes; checking the commit $commit without them"
fi
work=$PWD/build-reproduce
rm -rf "$work"

# build NAME FOLDER COMMAND...: clones the commit into FOLDER, runs scripts/package.sh
# there through COMMAND (the varied conditions) and writes NAME's SHA256SUMS.
build() {
  name=$1 folder=$2
  shift 2
  git clone -q --no-local --no-checkout "$PWD" "$folder"
  git -C "$folder" checkout -q --detach "$commit"
  started=$(date +%s)
  (cd "$folder" && "$@" ./scripts/package.sh) >"$work/$name.log" 2>&1 ||
    { echo "reproduce: the $name build failed: $work/$name.log" >&2; tail -n 20 "$work/$name.log" >&2; exit 1; }
  (cd "$folder/build/packages" && sha256sum -- *.deb *.tar.gz) >"$work/$name.SHA256SUMS"
  echo "reproduce: $name build in $(($(date +%s) - started)) s"
}

build first "$work/first/hollowmere" \
  env TZ=UTC LC_ALL=C.UTF-8 sh -c 'umask 022 && exec "$@"' umask022
build second "$work/second/elsewhere/hollowmere-rebuilt" \
  env TZ=Pacific/Kiritimati LC_ALL=POSIX faketime -f +397d sh -c 'umask 077 && exec "$@"' umask077

echo "reproduce: SHA256SUMS of the two builds (first | second)"
paste -d'|' "$work/first.SHA256SUMS" "$work/second.SHA256SUMS" |
  awk -F'|' '{ split($1, a, "  "); split($2, b, "  "); printf "  %-42s %s\n  %-42s %s\n", a[2], a[1], "", b[1] }'
if cmp -s "$work/first.SHA256SUMS" "$work/second.SHA256SUMS"; then
  echo "reproduce: $commit rebuilds to the same bytes ($(wc -l <"$work/first.SHA256SUMS") files)"
  exit 0
fi
differing=$(diff "$work/first.SHA256SUMS" "$work/second.SHA256SUMS" | sed -n 's/^< [0-9a-f]*  //p' | head -n 1)
echo "reproduce: $differing differs between the two builds" >&2
first_file=$work/first/hollowmere/build/packages/$differing
second_file=$work/second/elsewhere/hollowmere-rebuilt/build/packages/$differing
if command -v diffoscope >/dev/null; then
  diffoscope "$first_file" "$second_file" >&2 || true
else
  echo "reproduce: for the detail, install diffoscope and run: diffoscope $first_file $second_file" >&2
fi
exit 1
