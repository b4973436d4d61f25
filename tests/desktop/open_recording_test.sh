#!/bin/sh
# SPDX-License-Identifier: MIT
# A recording opened as a desktop opens a file (gio open, as a file manager's
# double click does), with the installed MIME type, desktop entry and game:
# the type is known by the name and by the first line, the entry is the
# type's default application, and the game it starts replays the file (the
# window's title shows the replay's place).
#   open_recording_test.sh PREFIX BINDIR FULL_BINDIR APP_ID RECORDING TAMBLO_SIM WORK_DIR
# PREFIX holds the installed tree (the install.tree test's); the desktop
# entry's Exec names FULL_BINDIR, where the game will be installed, and is
# pointed at PREFIX/BINDIR here.
set -eu
prefix=$1 bindir=$2 full_bindir=$3 app_id=$4 recording=$5 sim=$6 work=$7
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "open_recording_test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/share/applications" "$work/config" "$work/data" "$work/files"
cp -R "$prefix/share/mime" "$work/share/mime"
sed "s|^Exec=$full_bindir/tamblo |Exec=$prefix/$bindir/tamblo |" \
    "$prefix/share/applications/$app_id.desktop" >"$work/share/applications/$app_id.desktop"
grep -q "^Exec=$prefix/$bindir/tamblo %f$" "$work/share/applications/$app_id.desktop" \
    || fail "the installed entry's Exec is not $full_bindir/tamblo %f"
update-mime-database "$work/share/mime"
printf '[Default Applications]\napplication/x-tamblo-recording=%s.desktop\n' "$app_id" >"$work/config/mimeapps.list"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS="$work/share:/usr/share"

# The type, by the file's name and, without one, by its first line.
cp "$recording" "$work/files/a game.recording"
cp "$recording" "$work/files/no-name"
"$sim" --compact "$recording" >"$work/files/compact-no-name"
for file in "a game.recording" no-name compact-no-name; do
    type=$(gio info -a standard::content-type "$work/files/$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-tamblo-recording ] || fail "'$file' is of type '$type'"
    echo "  '$file': $type"
done

. "$source_dir/tools/private-display.sh"
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT
gio open "$work/files/a game.recording"
window=
for _ in $(seq 300); do
    window=$(xdotool search --name '^[0-9]+:[0-9]{2}(\.[0-9]{3})? / [0-9]+:[0-9]{2}' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "gio open started no game that replays the recording"
pid=$(xdotool getwindowpid "$window")
echo "  gio open: the window '$(xdotool getwindowname "$window")' replays it"
# The game was handed the file itself.
tr '\0' '\n' <"/proc/$pid/cmdline" | grep -qx "$work/files/a game.recording" \
    || fail "the game was not given '$work/files/a game.recording'"
kill "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pid=
echo "open_recording_test: ok"
