#!/bin/sh
# Remembers which state of the sources a build folder's checks passed on, so that
# scripts/release.sh can take a build that CI (scripts/test.sh) or an earlier release has
# checked instead of checking it again. A state is the commit checked out, with nothing
# changed or added in the work tree; any other state (or a copy without git) has none, and
# nothing recorded matches it.
#   scripts/checked.sh record FOLDER    FOLDER's checks passed: writes FOLDER/checked-commit
#   scripts/checked.sh matches FOLDER   exits 0 if they passed on the current state
set -eu
cd "$(dirname "$0")/.."

state() {
  if changes=$(git status --porcelain 2>/dev/null) && [ -z "$changes" ]; then
    git rev-parse HEAD
  fi
}

usage() {
  echo "usage: scripts/checked.sh record|matches FOLDER" >&2
  exit 2
}

[ $# -eq 2 ] || usage
stamp=$2/checked-commit
current=$(state)
case $1 in
  record)
    if [ -n "$current" ]; then echo "$current" >"$stamp"; else rm -f "$stamp"; fi ;;
  matches)
    [ -n "$current" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$current" ] ;;
  *) usage ;;
esac
