#!/bin/sh
# Runs a fuzz target's replayer while the scratch name that fuzz targets once used for its
# process id, /tmp/hollowmere-fuzz-PID-NAME, is taken by a folder full of files (as one left
# by an earlier process with the same id). The replayer must pass and leave the files as they
# were; they are removed afterwards (and the folder, unless it held other files already).
#   replay_beside_old_scratch.sh NAME REPLAYER [ARGUMENT...]
set -u
name=$1
shift
files="planted-1 planted-2 planted-3"
# The child takes the name for its own process id, then becomes the replayer: exec keeps
# the id (also through a cross build's emulator, which runs the program in its process).
sh -c '
  planted=/tmp/hollowmere-fuzz-$$-$1
  files=$2
  shift 2
  mkdir -p "$planted" || exit 125
  for file in $files; do echo "left by an earlier process" >"$planted/$file"; done
  exec "$@"' plant "$name" "$files" "$@" &
child=$!
wait "$child"
status=$?
planted=/tmp/hollowmere-fuzz-$child-$name
for file in $files; do
  if [ "$(cat "$planted/$file" 2>&1)" != "left by an earlier process" ]; then
    echo "replay_beside_old_scratch: $planted/$file was changed or removed"
    status=1
  fi
  rm -f "$planted/$file"
done
rmdir "$planted" 2>/dev/null
exit "$status"
