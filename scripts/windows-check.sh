#!/bin/sh
# Checks the Windows release zip under Wine (64-bit) and Xvfb, against the Linux build in
# build/: the zip is unpacked into a folder with a non-ASCII name, then
#  - frames: --frames for one second of every slot painted on 3 threads, byte for byte equal
#    to build/hollowmere's on one
#    (one slot through --data into a folder named with non-ASCII letters);
#  - bench: --bench prints its table;
#  - live: the full-screen player opens on Xvfb, shows the loading screen and then the show
#    (screenshots kept in build-windows/check/), F12 writes a screenshot into the folder it
#    was started in, Esc ends it with exit 0; without a sound device one warning;
#  - messages: a bad option and a folder without show files say what the Linux player says;
#    started without a console, an ending message also comes up in a message box;
#  - export: --export through a stand-in ffmpeg.exe (tests/windows/ffmpeg_stand_in.cpp):
#    not found when it is only in the working folder; beside the program and on PATH it gets
#    the Linux player's arguments and frames; when it fails, the old video stays.
# Prints "windows: N passed, M failed" last and exits non-zero on any failure.
#   ./scripts/windows-check.sh build-windows/packages/hollowmere-VERSION-windows-x86_64.zip
set -u
cd "$(dirname "$0")/.."
zip_file=$(realpath "$1")
linux_player=$PWD/build/hollowmere
content=$PWD/build/content
work=$PWD/build-windows/check
passed=0
failed=0

pass() { passed=$((passed + 1)); printf 'windows: ok: %s\n' "$1"; }
fail() { failed=$((failed + 1)); printf 'windows: FAILED: %s\n' "$1"; }

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
# Wine links the user's folders (Pictures, ...) to $HOME's: keep them in the build tree.
export HOME=$PWD/build-windows/home
mkdir -p "$HOME"
# No sound device: the player must carry on silently (the machines have none anyway).
export AUDIODEV=none
if [ ! -d "$WINEPREFIX" ]; then wineboot --init >/dev/null 2>&1; fi

release=$work/hollowmère
mkdir -p "$release"
unzip -q "$zip_file" -d "$release"
exe=$(ls "$release"/*/hollowmere.exe)
release_folder=$(dirname "$exe")

# windows PROGRAM ARGS...: runs a Windows program, stdin empty; stdout and stderr as given,
# their line ends made Unix ones (the C library writes CR LF in text mode).
windows() {
  timeout 600 wine "$@" </dev/null >"$work/windows.stdout" 2>"$work/windows.stderr"
  status=$?
  tr -d '\r' <"$work/windows.stdout"
  tr -d '\r' <"$work/windows.stderr" >&2
  return $status
}

# --- frames: one second of every slot, Windows against Linux -----------------------------
frames_compared=0
bytes_differing=0
frames_ok=yes
for slot_start in 0 21785 43570 87140 130710 174280 217850 261420 304990 348560; do
  from=$((slot_start + 7261))
  to=$((from + 1000))
  linux_frames=$work/frames-linux/$slot_start
  windows_frames=$work/frames-Zoë/$slot_start
  mkdir -p "$linux_frames" "$windows_frames"
  "$linux_player" --data "$content" --threads 1 --frames "$linux_frames" --from $from --to $to 2>/dev/null
  if [ "$slot_start" = 87140 ]; then
    # This slot reads the show through --data, from a folder with non-ASCII letters.
    data=$work/hollowmère-data
    cp -r "$content" "$data"
    (cd "$work" && windows "$exe" --data "$(winepath -w "$data")" --frames "$(winepath -w "$windows_frames")" \
      --threads 3 --from $from --to $to 2>"$work/frames-$slot_start.err")
  else
    # The others play the content beside the program, as a double-clicked player does.
    (cd "$work" && windows "$exe" --frames "$(winepath -w "$windows_frames")" --threads 3 --from $from --to $to \
      2>"$work/frames-$slot_start.err")
  fi
  for linux_frame in "$linux_frames"/*.png; do
    windows_frame=$windows_frames/$(basename "$linux_frame")
    frames_compared=$((frames_compared + 1))
    if [ ! -f "$windows_frame" ]; then
      frames_ok=no
      echo "windows: missing $windows_frame"
      continue
    fi
    differing=$(cmp -l "$linux_frame" "$windows_frame" 2>/dev/null | wc -l)
    size_linux=$(stat -c %s "$linux_frame")
    size_windows=$(stat -c %s "$windows_frame")
    [ "$size_linux" = "$size_windows" ] || differing=$((differing + 1))
    if [ "$differing" -ne 0 ]; then frames_ok=no; bytes_differing=$((bytes_differing + differing)); fi
  done
done
if [ "$frames_ok" = yes ] && [ "$frames_compared" -eq 260 ]; then
  pass "frames: $frames_compared frames of 10 slots byte-identical to Linux"
else
  fail "frames: $frames_compared compared, $bytes_differing bytes differ"
fi
if grep -q "show data from the default content .*hollowmère" "$work/frames-0.err" &&
   grep -q "show data from .*hollowmère-data (--data)" "$work/frames-87140.err"; then
  pass "data folder: the content beside the program, and --data with a non-ASCII name"
else
  fail "data folder lines: $(cat "$work/frames-0.err" "$work/frames-87140.err")"
fi

# --- bench ---------------------------------------------------------------------------------
(cd "$work" && windows "$exe" --bench --from 43570 --to 87140 >"$work/bench.txt" 2>"$work/bench.err")
status=$?
if [ $status -eq 0 ] && grep -q '^whole' "$work/bench.txt"; then
  pass "bench: table printed"
else
  fail "bench: exit $status, $(cat "$work/bench.txt" "$work/bench.err")"
fi

# --- messages: the same sentences and exit status as on Linux ------------------------------
compare_message() {
  what=$1
  shift
  "$linux_player" "$@" >/dev/null 2>"$work/linux.err"
  linux_status=$?
  (cd "$work" && windows "$exe" "$@" >/dev/null 2>"$work/windows.err")
  windows_status=$?
  if [ $linux_status -eq $windows_status ] && cmp -s "$work/linux.err" "$work/windows.err"; then
    pass "$what: exit $windows_status, $(head -n 1 "$work/windows.err")"
  else
    fail "$what: Linux exit $linux_status '$(cat "$work/linux.err")', Windows exit $windows_status '$(cat "$work/windows.err")'"
  fi
}
compare_message "bad option" --frames out --every 0
compare_message "unknown option" --fullscreen
compare_message "--scale without --window" --scale 2

# A folder without show files: the Windows player says what the Linux one says, but with
# Windows paths.
empty=$work/empty-folder
mkdir -p "$empty"
"$linux_player" --data "$empty" --frames "$work/empty-frames-linux" --from 0 --to 0 2>"$work/linux.err" >/dev/null
(cd "$work" && windows "$exe" --data "$(winepath -w "$empty")" --frames "$(winepath -w "$work/empty-frames")" \
  --from 0 --to 0 2>"$work/windows.err" >/dev/null)
status=$?
windows_path=$(winepath -w "$empty" | sed 's/[\\&|]/\\&/g')  # as a sed replacement
if [ $status -eq 0 ] && [ -s "$work/windows.err" ] &&
   sed "s|$empty|$windows_path|g" "$work/linux.err" | cmp -s - "$work/windows.err"; then
  pass "folder without show files: $(wc -l <"$work/windows.err") lines as on Linux"
else
  fail "folder without show files: exit $status, $(cat "$work/windows.err")"
fi

# --- export: a stand-in for ffmpeg.exe ------------------------------------------------------
# Debian has no Windows ffmpeg, and a Linux one that Wine starts has no process handle to
# wait on. The stand-in prints the arguments it got (as the C runtime split its command line)
# and copies its input into the output file, or fails on request (HOLLOWMERE_STAND_IN); the
# Linux player runs a shell stand-in that does the same, and the two are compared.
stand_in=$work/stand-in/ffmpeg.exe
mkdir -p "$work/stand-in" "$work/linux-stand-in"
x86_64-w64-mingw32-g++-posix -municode -static -O2 -o "$stand_in" tests/windows/ffmpeg_stand_in.cpp
printf '%s\n' '#!/bin/sh' "printf 'stand-in argument: %s\\n' \"\${0##*/}\" \"\$@\" >&2" 'for last; do :; done' \
  'exec cat >"${last#file:}"' >"$work/linux-stand-in/ffmpeg"
chmod +x "$work/linux-stand-in/ffmpeg"
export_folder="$work/export Zoë"
video="$export_folder/clip ünï.mp4"  # spaces and non-ASCII letters in the ffmpeg arguments
mkdir -p "$export_folder"
video_windows=$(winepath -w "$video")
data_windows=$(winepath -w "$content")
short_range="--from 43600 --to 45560"  # 50 frames
frame_bytes=$((640 * 480 + 256 * 4))

# export_to ARGS...: the Windows player exports into $video, started in the export folder;
# its stderr into $work/export.err.
export_to() {
  (cd "$export_folder" && windows "$exe" --data "$data_windows" --export "$video_windows" "$@" \
    >/dev/null 2>"$work/export.err")
}
export_names() { ls -A "$export_folder" | tr '\n' '/'; }
# The arguments a stand-in got, Windows paths as Unix ones, the partial file's process id left out.
stand_in_arguments() {
  sed -n 's/^stand-in argument: //p' "$1" | while IFS= read -r argument; do
    case $argument in
      file:[A-Z]:\\*) argument="file:$(winepath -u "${argument#file:}" 2>/dev/null)" ;;
    esac
    printf '%s\n' "$argument"
  done | sed 's/\.partial-[0-9]*$/.partial-PID/'
}

# Only in the working folder, ffmpeg.exe is not run: Windows programs look there first, a
# place anyone may have put one.
cp "$stand_in" "$export_folder/ffmpeg.exe"
export_to $short_range
status=$?
rm "$export_folder/ffmpeg.exe"
missing="hollowmere: --export needs the ffmpeg command, which was not found (put ffmpeg.exe beside hollowmere.exe or in a folder on PATH)"
if [ $status -eq 2 ] && [ "$(tail -n 1 "$work/export.err")" = "$missing" ] && [ -z "$(export_names)" ]; then
  pass "export without ffmpeg.exe (one in the working folder is not run): exit 2, nothing written, ${missing#hollowmere: }"
else
  fail "export without ffmpeg.exe: exit $status, files '$(export_names)', $(cat "$work/export.err")"
fi

# Beside the program: the Linux player's arguments and bytes, and the old video replaced.
PATH="$work/linux-stand-in:$PATH" "$linux_player" --data "$content" --export "$video" $short_range \
  >/dev/null 2>"$work/export-linux.err"
mv "$video" "$work/export-linux.raw"
printf 'the old video' >"$video"
cp "$stand_in" "$release_folder/ffmpeg.exe"
export_to $short_range
status=$?
stand_in_arguments "$work/export.err" >"$work/export-arguments.txt"
stand_in_arguments "$work/export-linux.err" >"$work/export-linux-arguments.txt"
if [ $status -eq 0 ] && grep -q '^hollowmere: export 100%' "$work/export.err" &&
   [ "$(export_names)" = "clip ünï.mp4/" ] && cmp -s "$video" "$work/export-linux.raw" &&
   [ "$(stat -c %s "$video")" -eq $((50 * frame_bytes)) ] &&
   grep -qxF "file:$export_folder/.clip ünï.mp4.partial-PID" "$work/export-arguments.txt" &&
   cmp -s "$work/export-arguments.txt" "$work/export-linux-arguments.txt"; then
  pass "export: ffmpeg.exe beside the program got the Linux player's $(wc -l <"$work/export-arguments.txt") arguments and its $(stat -c %s "$video") bytes (50 frames); the old video replaced"
else
  fail "export beside the program: exit $status, files '$(export_names)', $(stat -c %s "$video") bytes, arguments: $(diff "$work/export-linux-arguments.txt" "$work/export-arguments.txt"), $(grep -v '^stand-in' "$work/export.err")"
fi

# A failing ffmpeg, before reading (the pipe breaks: the export stops before 100%) or after
# all 50 frames: exit 2, the old video kept, no partial file.
failed_line="hollowmere: $video_windows: not written; ffmpeg failed with exit status 1"
for mode_frames in fail-at-once:0 fail-after-input:1; do
  mode=${mode_frames%:*}
  printf 'the old video' >"$video"
  HOLLOWMERE_STAND_IN=$mode export_to $short_range
  status=$?
  if [ $status -eq 2 ] && [ "$(tail -n 1 "$work/export.err")" = "$failed_line" ] &&
     [ "$(grep -c 'export 100%' "$work/export.err")" = "${mode_frames#*:}" ] &&
     [ "$(cat "$video")" = "the old video" ] && [ "$(export_names)" = "clip ünï.mp4/" ]; then
    pass "export, ffmpeg $mode ($(grep -c 'export [0-9]*%' "$work/export.err") progress lines): exit 2, the old video kept, no partial file; ${failed_line#hollowmere: }"
  else
    fail "export, ffmpeg $mode: exit $status, files '$(export_names)', $(grep -v '^stand-in' "$work/export.err")"
  fi
done
rm "$release_folder/ffmpeg.exe"

# On PATH (Wine puts WINEPATH in front of it), in a folder whose name has a space.
tools="$work/tools folder"
mkdir -p "$tools"
cp "$stand_in" "$tools/ffmpeg.exe"
rm -f "$video"
WINEPATH=$(winepath -w "$tools") export_to --from 43600 --to 43600
status=$?
if [ $status -eq 0 ] && [ "$(stat -c %s "$video" 2>/dev/null)" = "$frame_bytes" ] && [ "$(export_names)" = "clip ünï.mp4/" ]; then
  pass "export: ffmpeg.exe found on PATH, one frame sent"
else
  fail "export on PATH: exit $status, files '$(export_names)', $(grep -v '^stand-in' "$work/export.err")"
fi

# --- the live player and the message box, on Xvfb ------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 30 ]; do sleep 1; i=$((i + 1)); done
export DISPLAY=:$(cat "$work/display")

# wait_for_window NAME SECONDS: the id of the first window with that name, or nothing.
wait_for_window() {
  i=0
  while [ $i -lt "$2" ]; do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 1
    i=$((i + 1))
  done
}

# Whether a screenshot shows something (not one flat colour).
shows_something() {
  deviation=$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.01) }'
}

# await_show NAME: screenshots of the screen until the loading screen shows (the first
# picture that is not flat: NAME-loading.png), then until the show does (a picture far from
# the loading screen, which stands for 7 s after loading: NAME-show.png).
await_show() {
  i=0
  while [ $i -lt 60 ]; do
    sleep 1
    import -window root "$work/$1-loading.png"
    shows_something "$work/$1-loading.png" && break
    i=$((i + 1))
  done
  while [ $i -lt 90 ]; do
    sleep 1
    import -window root "$work/$1-show.png"
    pixels=$(compare -metric AE -fuzz 5% "$work/$1-loading.png" "$work/$1-show.png" null: 2>&1)
    [ "${pixels%.*}" -gt 100000 ] 2>/dev/null && return
    i=$((i + 1))
  done
}

live=$work/live-start
mkdir -p "$live"
(cd "$live" && timeout 300 wine "$exe" </dev/null >"$work/live.out" 2>"$work/live.err"; echo $? >"$work/live.status") &
window=$(wait_for_window "tewsel team demo" 60)
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null
  await_show live
  sleep 2
  xdotool key F12
  sleep 2
  xdotool key Escape
fi
i=0
while [ ! -f "$work/live.status" ] && [ $i -lt 30 ]; do sleep 1; i=$((i + 1)); done
live_status=$(cat "$work/live.status" 2>/dev/null || echo "none")
if [ -n "$window" ] && [ "$live_status" = 0 ]; then
  pass "live: the window opened and Esc ended the player with exit 0"
else
  fail "live: window '${window}', exit $live_status, $(cat "$work/live.err")"
fi
if [ -n "$window" ] && shows_something "$work/live-loading.png" && shows_something "$work/live-show.png" &&
   ! cmp -s "$work/live-loading.png" "$work/live-show.png"; then
  pass "live: the loading screen, then the show (build-windows/check/live-*.png)"
else
  fail "live: the screenshots show nothing or the same picture"
fi
if [ "$(grep -c 'no sound device' "$work/live.err")" -eq 1 ] || ! grep -q 'sound' "$work/live.err"; then
  pass "live: sound: $(grep -c 'no sound device' "$work/live.err") warning"
else
  fail "live: sound warnings: $(cat "$work/live.err")"
fi
if ls "$live"/hollowmere-*.png >/dev/null 2>&1; then
  pass "live: F12 wrote $(basename "$(ls "$live"/hollowmere-*.png | head -n 1)") into the start folder"
else
  fail "live: no F12 screenshot in the start folder"
fi

# Started in a folder that cannot be written (/proc, Z:\proc to Wine): F12 writes into the
# user's Pictures folder, and the warning says so.
rm -f "$HOME"/hollowmere-*.png
(cd /proc && timeout 300 wine "$exe" --window </dev/null >/dev/null 2>"$work/pictures.err") &
player=$!
window=$(wait_for_window "tewsel team demo" 60)
if [ -n "$window" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null
  await_show pictures
  xdotool key F12
  sleep 3
  xdotool key Escape
fi
wait "$player"
warning=$(tr -d '\r' <"$work/pictures.err" | grep '^hollowmere: Z:\\proc: cannot be written (.*); screenshots go to ')
pictures=$(winepath -u "${warning##*screenshots go to }" 2>/dev/null)
if [ -n "$warning" ] && ls "$pictures"/hollowmere-*.png >/dev/null 2>&1; then
  pass "live: ${warning#hollowmere: }"
else
  fail "live: the Pictures fallback: $(grep -v ALSA "$work/pictures.err")"
fi

# Started as from the desktop (through the shell, with no console and no standard
# handles): the ending message comes in a box too, and OK closes it.
(cd "$work" && wine start /unix "$exe" --every 0 </dev/null >/dev/null 2>&1)
box=$(wait_for_window "^hollowmere$" 60)
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 1
  import -window root "$work/message-box.png"
  xdotool key Return
  sleep 2
fi
if [ -n "$box" ] && [ -z "$(xdotool search --name "^hollowmere$" 2>/dev/null)" ]; then
  pass "message box: shown when started without a console, closed by OK (build-windows/check/message-box.png)"
else
  fail "message box: window '${box}'"
fi

kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
wineserver -k 2>/dev/null

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
