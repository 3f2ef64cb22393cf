#!/bin/sh
# The remote servers are settings of the installed game: a command-line option for one run, a
# preference for every run, the option winning; a value that is not a server is refused.
# Usage: host-settings.sh <brickvolley>
set -u
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
game=$1
# Runs the game headless on the data folder of $home; its whole output in $home/out.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" XDG_DATA_HOME="$home/data" \
    timeout 60 "$game" "$@" >"$home/out" 2>&1
}
expect_fetch() {
  grep -qF "sCdnUrl:$1/marlowen/apk/marlowen.json" "$home/out" ||
    { cat "$home/out"; echo "FAIL ($2): the parameter file was not asked of $1"; exit 1; }
}

run --config-host ftp://127.0.0.1 && { echo "FAIL: an ftp server was taken"; exit 1; }
grep -q "not an http or https address" "$home/out" || { cat "$home/out"; echo "FAIL: no reason given"; exit 1; }

run --config-host http://127.0.0.1:9/ || { cat "$home/out"; echo "FAIL: exit status $?"; exit 1; }
expect_fetch http://127.0.0.1:9 "option"

mkdir -p "$home/data/brickvolley"
echo '{"configCDNHost":"http://127.0.0.1:7"}' >"$home/data/brickvolley/prefs.json"
run || { cat "$home/out"; echo "FAIL: exit status $?"; exit 1; }
expect_fetch http://127.0.0.1:7 "preference"
run --config-host http://127.0.0.1:9 || { cat "$home/out"; echo "FAIL: exit status $?"; exit 1; }
expect_fetch http://127.0.0.1:9 "option over preference"

echo '{"configCDNHost":"http://127.0.0.1:7/x?y"}' >"$home/data/brickvolley/prefs.json"
run || { cat "$home/out"; echo "FAIL: exit status $?"; exit 1; }
grep -q 'sCdnUrl:$' "$home/out" || { cat "$home/out"; echo "FAIL: a bad preference was used"; exit 1; }
grep -q 'preference "configCDNHost" is not a server' "$home/out" ||
  { cat "$home/out"; echo "FAIL: the bad preference was not reported"; exit 1; }
echo "ok"
