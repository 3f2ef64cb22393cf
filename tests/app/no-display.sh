#!/bin/sh
# Without a display the game must say so, boot headless, and exit by itself with status 0.
# Usage: no-display.sh <brickvolley>
set -u
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
err="$home/stderr"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" XDG_DATA_HOME="$home/data" \
  timeout 60 "$1" 2>"$err" >/dev/null
status=$?
cat "$err" >&2
if [ "$status" -ne 0 ]; then echo "FAIL: exit status $status (124: still running after 60 s)"; exit 1; fi
grep -q "no display" "$err" || { echo "FAIL: no \"no display\" line on stderr"; exit 1; }
grep -q "booting headless" "$err" || { echo "FAIL: no word of the headless boot"; exit 1; }
grep -q "ball skins" "$err" || { echo "FAIL: the tables read were not logged"; exit 1; }
echo "ok"
