#!/bin/sh
# Runs a test run (COMMAND) and fails if it leaves scratch files behind. The run gets a
# fresh private temporary folder as TMPDIR, where the tests' scratch folders go
# (tests/scratch.h makes them with mkdtemp under it); that folder must end empty. And /tmp
# must gain no entry of this user named hollowmere-*, the prefix of every scratch name the
# tests make: that catches a path written as /tmp instead of taken from TMPDIR. Files that
# other programs make in /tmp are not looked at, so they cannot fail the check; another
# hollowmere test run by the same user at the same time without this script could (CI runs
# one at a time). The private folder is removed afterwards, whatever the outcome.
#   ./scripts/scratch-check.sh COMMAND [ARGUMENT...]
set -u
if [ $# -eq 0 ]; then
  echo "usage: scripts/scratch-check.sh COMMAND [ARGUMENT...]" >&2
  exit 2
fi
private=$(mktemp -d "${TMPDIR:-/tmp}/scratch-check.XXXXXXXX") || exit 1
trap 'rm -rf "$private"' EXIT
ours_in_tmp() { find /tmp -mindepth 1 -maxdepth 1 -name 'hollowmere-*' -user "$(id -u)" | sort; }

before=$(ours_in_tmp)
TMPDIR=$private "$@"
status=$?

left=$(cd "$private" && find . -mindepth 1 -maxdepth 1 | sed 's|^\./|(TMPDIR)/|' | sort)
gained=$(ours_in_tmp | awk -v before="$before" '
  BEGIN { n = split(before, names, "\n"); for (i = 1; i <= n; i++) seen[names[i]] = 1 }
  !seen[$0]')
if [ -n "$left" ] || [ -n "$gained" ]; then
  echo "scratch-check: the run left scratch files behind:"
  printf '%s\n' "$left" "$gained" | sed '/^$/d; s/^/  /'
  [ "$status" -ne 0 ] || status=1
else
  echo "scratch-check: no scratch file left behind (TMPDIR empty, nothing new in /tmp)"
fi
exit "$status"
