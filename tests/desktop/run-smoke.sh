#!/usr/bin/env bash
# The desktop smoke test: runs desktop_smoke on a private Xvfb display, clicks
# it with xdotool and checks the colours of the screen (xwd -root) at probe
# points before and after the click. Exits non-zero on any mismatch.
#
#   tests/desktop/run-smoke.sh [path/to/desktop_smoke] [output directory]
#
# The screenshots are left in the output directory (default: a new folder
# under /tmp) as before-click.png and after-click.png.
set -u

BIN=${1:-build/desktop_smoke}
OUT=${2:-$(mktemp -d /tmp/veltrano-smoke.XXXXXX)}
mkdir -p "$OUT"

fail() {
    echo "desktop smoke: FAIL: $*"
    exit 1
}

for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
[ -x "$BIN" ] || fail "no program at $BIN"

# A display number nobody uses: no socket and no lock file.
DISPLAY_NUM=""
for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        DISPLAY_NUM=$n
        break
    fi
done
[ -n "$DISPLAY_NUM" ] || fail "no free X display number"
export DISPLAY=":$DISPLAY_NUM"
unset WAYLAND_DISPLAY

XVFB_PID=""
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; } && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start (see $OUT/xvfb.log)"
    sleep 0.1
done

# The window's place on the screen and the colours the program paints.
WX=100
WY=100
"$BIN" --x "$WX" --y "$WY" --seconds 60 >"$OUT/program.log" 2>&1 &
APP_PID=$!

# "r,g,b" of the screen pixel at (x, y).
pixel() {
    xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

PROBES=0
# Waits up to 5 s for the pixel to become the colour, then checks it.
expect() {
    local what=$1 x=$2 y=$3 want=$4 got=""
    for _ in $(seq 50); do
        got=$(pixel "$x" "$y")
        [ "$got" = "$want" ] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early (see $OUT/program.log)"
        sleep 0.1
    done
    PROBES=$((PROBES + 1))
    if [ "$got" != "$want" ]; then
        xwd -root -silent | convert xwd:- "$OUT/mismatch.png"
        fail "$what at ($x, $y) is $got, expected $want (screenshot $OUT/mismatch.png)"
    fi
    echo "  ok: $what at ($x, $y) is $got"
}

FRAME=64,64,64
FRAME_KEYED=90,90,140
LEFT=220,40,40
LEFT_CLICKED=240,200,0
RIGHT=40,180,60
RIGHT_CLICKED=40,80,220
DISC=200,100,220
DISC_CLICKED=250,150,50
SHAPED=0,160,160

echo "desktop smoke on $DISPLAY with $BIN"
expect "left panel" $((WX + 70)) $((WY + 80)) "$LEFT"
expect "right panel" $((WX + 220)) $((WY + 100)) "$RIGHT"
expect "frame between the panels" $((WX + 150)) $((WY + 100)) "$FRAME"
expect "frame edge" $((WX + 2)) $((WY + 2)) "$FRAME"
expect "desktop outside the windows" $((WX + 600)) $((WY + 100)) "0,0,0"
expect "layered disc" $((WX + 320)) $((WY + 110)) "$DISC"
# Without a compositor the disc's clear corner shows what lies beneath it.
expect "right panel through the disc's clear corner" $((WX + 263)) $((WY + 53)) "$RIGHT"
expect "region-shaped pop-up" $((WX + 100)) $((WY + 200)) "$SHAPED"
xwd -root -silent | convert xwd:- "$OUT/before-click.png"

xdotool mousemove $((WX + 220)) $((WY + 100)) click 1
expect "right panel after a click" $((WX + 220)) $((WY + 100)) "$RIGHT_CLICKED"
expect "left panel untouched" $((WX + 70)) $((WY + 80)) "$LEFT"
# The panel's drawing beneath the disc shows through its clear corner too.
expect "the clicked panel through the disc's clear corner" $((WX + 263)) $((WY + 53)) "$RIGHT_CLICKED"

xdotool mousemove $((WX + 30)) $((WY + 60)) click 1
expect "left panel after a click" $((WX + 70)) $((WY + 80)) "$LEFT_CLICKED"
expect "right panel kept" $((WX + 220)) $((WY + 100)) "$RIGHT_CLICKED"

# The disc's clear corner is not the disc: the click reaches the panel below.
xdotool mousemove $((WX + 265)) $((WY + 55)) click 1
expect "right panel clicked through the disc's clear corner" $((WX + 220)) $((WY + 100)) "$RIGHT"
expect "disc unchanged by that click" $((WX + 320)) $((WY + 110)) "$DISC"
xdotool mousemove $((WX + 320)) $((WY + 110)) click 1
expect "disc after a click" $((WX + 320)) $((WY + 110)) "$DISC_CLICKED"
expect "right panel unchanged by the disc's click" $((WX + 220)) $((WY + 100)) "$RIGHT"

# A press on the frame activates it again (the disc took the activation and
# the focus); typed text then reaches it as characters.
xdotool mousemove $((WX + 150)) $((WY + 100)) click 1 key b
expect "frame after typing b" $((WX + 150)) $((WY + 100)) "$FRAME_KEYED"
xwd -root -silent | convert xwd:- "$OUT/after-click.png"

grep -q "panel 2 clicked at 65,90" "$OUT/program.log" || fail "the first click did not reach the right panel at 65,90"
grep -q "panel 2 clicked at 110,45" "$OUT/program.log" || fail "the click through the disc did not reach the panel"

echo "desktop smoke: PASS ($PROBES probes; screenshots in $OUT)"
