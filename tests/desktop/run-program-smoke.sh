#!/usr/bin/env bash
# The smoke test of the program itself on a private Xvfb display.
#
#   tests/desktop/run-program-smoke.sh [build directory] [output directory]
#
# 1. Without a window manager: the caption reaches the X server (WM_NAME and
#    _NET_WM_NAME) with the icon (_NET_WM_ICON); the user switches 样式 ->
#    设计 -> 预览 -> 设计 -> 样式 -> 预览 -> 样式, opens the new-element palette
#    and closes it (取消), and after each step the window equals, in probe
#    rectangles, a fresh start of the same build taken to the same page (so
#    the probes do not depend on what a page shows, only that it is shown
#    the same way however one got there). A resize from outside is undone.
#    The about box opens from the toolbar's about button and shows its face on
#    the screen.
# 2. Under a window manager and a compositor: the minimise button minimises
#    the window and restoring it shows it as before; the about box shows.
# 3. Under a message box the preview goes on animating, and Enter closes it.
#
# Screenshots of every step are left in the output directory (default: a new
# folder under the system's temporary folder).
set -u

BUILD=${1:-build}
OUT=${2:-$(mktemp -d "${TMPDIR:-/tmp}/veltrano-program-smoke.XXXXXX")}
mkdir -p "$OUT"
BIN="$BUILD/veltrano"
MODAL="$BUILD/modal_smoke"
CAPTION="Veltrano - Orvana V2"

fail() {
    echo "program smoke: FAIL: $*"
    exit 1
}

for tool in Xvfb xdotool xwd xprop xwininfo convert compare openbox xcompmgr; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
[ -x "$BIN" ] || fail "no program at $BIN"
[ -x "$MODAL" ] || fail "no program at $MODAL"

PIDS=()
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# A display number nobody uses: no socket and no lock file.
free_display() {
    for n in $(seq 200 300); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo "$n"
            return
        fi
    done
}

start_x() {
    local n
    n=$(free_display)
    [ -n "$n" ] || fail "no free X display number"
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >"$OUT/xvfb-$n.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xwininfo -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    export DISPLAY=":$n"
    unset WAYLAND_DISPLAY
}

APP_PID=""
start_program() {
    "${1:-$BIN}" >>"$OUT/program.log" 2>&1 &
    APP_PID=$!
    PIDS+=($APP_PID)
    WIN=""
    for _ in $(seq 100); do
        WIN=$(xdotool search --name "^$CAPTION\$" 2>/dev/null | head -1)
        [ -n "$WIN" ] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early (see $OUT/program.log)"
        sleep 0.1
    done
    [ -n "$WIN" ] || fail "no window named \"$CAPTION\" appeared"
    for _ in $(seq 100); do
        xwininfo -id "$WIN" | grep -q "IsViewable" && break
        sleep 0.1
    done
    sleep 1.5
    # Where the window is: its top-left on the screen.
    WX=$(xwininfo -id "$WIN" | sed -n 's/.*Absolute upper-left X: *//p')
    WY=$(xwininfo -id "$WIN" | sed -n 's/.*Absolute upper-left Y: *//p')
}

stop_program() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
}

# A click at a point of the window, then time for the animations to end.
click() {
    xdotool mousemove $((WX + $1)) $((WY + $2)) click 1
    xdotool mousemove 1275 795
    sleep 1.5
}
tab() { click $((388 + 68 * $1 + 34)) $((563 + 15)); }
STYLE=0
DESIGN=1
PREVIEW=2

# The window's picture.
shot() { xwd -root -silent | convert xwd:- -crop "980x600+$WX+$WY" +repage "$OUT/$1.png"; }

# Probe rectangles (x, y, w, h in the window) of each kind of screen: the
# bars, and the parts of a page that do not animate.
BARS="0,0,980,26 0,556,980,44"
PAGE_STYLE="1,26,978,530"
PAGE_DESIGN="1,26,238,530 241,26,538,530 779,26,200,530"
PAGE_PREVIEW="1,26,978,60 1,490,978,66"
PAGE_PALETTE="1,26,978,530"

# Counts the pixels that differ between two pictures in the rectangles.
differing() {
    local total=0 r n
    for r in $3; do
        IFS=, read -r x y w h <<<"$r"
        convert "$1" -crop "${w}x${h}+$x+$y" +repage "$OUT/.a.png"
        convert "$2" -crop "${w}x${h}+$x+$y" +repage "$OUT/.b.png"
        n=$(compare -metric AE "$OUT/.a.png" "$OUT/.b.png" null: 2>&1 | sed 's/[^0-9].*//')
        total=$((total + ${n:-1}))
    done
    echo "$total"
}

PROBES=0
# Compares the screen now with a reference, retrying a few times while the
# page settles (thumbnails arriving, workers finishing).
expect_same() {
    local what=$1 ref=$2 rects=$3 n=0
    for attempt in 1 2 3 4 5; do
        shot "$what"
        n=$(differing "$OUT/$what.png" "$OUT/$ref.png" "$rects")
        [ "$n" = 0 ] && break
        sleep 1
    done
    PROBES=$((PROBES + 1))
    [ "$n" = 0 ] || fail "$what: $n pixels differ from a fresh start ($OUT/$what.png against $OUT/$ref.png)"
    echo "  ok: $what equals a fresh start"
}

# Opens the about box from the toolbar's round button and checks that the
# screen shows its face where it lies: the same pixels as the box's own
# picture and not a black rectangle. Enter closes it again.
about_box_shows() {
    local what=$1 box="" bx by bw bh mean n
    click 960 577
    for _ in $(seq 50); do
        box=$(xdotool search --name "^关于 $CAPTION\$" 2>/dev/null | head -1)
        [ -n "$box" ] && xwininfo -id "$box" | grep -q "IsViewable" && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "$what: the about button opened no about box"
    sleep 0.5
    bx=$(xwininfo -id "$box" | sed -n 's/.*Absolute upper-left X: *//p')
    by=$(xwininfo -id "$box" | sed -n 's/.*Absolute upper-left Y: *//p')
    bw=$(xwininfo -id "$box" | sed -n 's/.*Width: *//p')
    bh=$(xwininfo -id "$box" | sed -n 's/.*Height: *//p')
    xwd -root -silent | convert xwd:- "$OUT/$what-screen.png"
    convert "$OUT/$what-screen.png" -crop "${bw}x${bh}+$bx+$by" +repage "$OUT/$what.png"
    xwd -id "$box" -silent | convert xwd:- "$OUT/$what-own.png"
    mean=$(convert "$OUT/$what.png" -colorspace Gray -format '%[fx:int(mean*100)]' info:)
    [ "${mean:-0}" -ge 25 ] || fail "$what: the about box shows dark on the screen (mean $mean%, $OUT/$what-screen.png)"
    n=$(compare -metric AE "$OUT/$what.png" "$OUT/$what-own.png" null: 2>&1 | sed 's/[^0-9].*//')
    [ "${n:-1}" = 0 ] || fail "$what: the screen differs from the about box's own picture in $n pixels ($OUT/$what.png against $OUT/$what-own.png)"
    echo "  ok: the about box shows its face ($what)"
    xdotool key Return
    for _ in $(seq 50); do
        xwininfo -id "$box" 2>/dev/null | grep -q "IsViewable" || break
        sleep 0.1
    done
    xwininfo -id "$box" 2>/dev/null | grep -q "IsViewable" && fail "$what: Enter did not close the about box"
    sleep 0.5
}

echo "program smoke with $BIN"

# --- 1. without a window manager ----------------------------------------------
start_x
echo " display $DISPLAY, no window manager"

# References: a fresh start taken straight to each page.
start_program
name=$(xprop -id "$WIN" WM_NAME | sed 's/^[^"]*"//; s/"$//')
netname=$(xprop -id "$WIN" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$name" = "$CAPTION" ] || fail "WM_NAME is \"$name\""
[ "$netname" = "$CAPTION" ] || fail "_NET_WM_NAME is \"$netname\""
xprop -id "$WIN" _NET_WM_ICON | grep -q "Icon (" || fail "no _NET_WM_ICON"
echo "  ok: the caption and the icon reach the X server"
shot ref-style
stop_program
start_program
tab $DESIGN
shot ref-design
click 24 39
shot ref-palette
stop_program
start_program
tab $PREVIEW
shot ref-preview
stop_program

# The tour.
start_program
expect_same start ref-style "$BARS $PAGE_STYLE"
step=0
for page in $DESIGN $PREVIEW $DESIGN $STYLE $PREVIEW $STYLE $DESIGN; do
    step=$((step + 1))
    tab "$page"
    case $page in
    "$STYLE") expect_same "tour-$step-style" ref-style "$BARS $PAGE_STYLE" ;;
    "$DESIGN") expect_same "tour-$step-design" ref-design "$BARS $PAGE_DESIGN" ;;
    "$PREVIEW") expect_same "tour-$step-preview" ref-preview "$BARS $PAGE_PREVIEW" ;;
    esac
done
click 24 39
expect_same palette-open ref-palette "$BARS $PAGE_PALETTE"
click 824 542
expect_same palette-cancelled ref-design "$BARS $PAGE_DESIGN"
click 24 39
expect_same palette-open-again ref-palette "$BARS $PAGE_PALETTE"
click 824 542
expect_same palette-cancelled-again ref-design "$BARS $PAGE_DESIGN"

# A window without a sizing frame keeps its size.
xdotool windowsize "$WIN" 1100 700
sleep 1
size=$(xwininfo -id "$WIN" | sed -n 's/.*Width: *//p')x$(xwininfo -id "$WIN" | sed -n 's/.*Height: *//p')
[ "$size" = "980x600" ] || fail "a resize from outside left the window at $size"
echo "  ok: the window keeps its size"
about_box_shows about
stop_program

# --- 2. under a window manager and a compositor ---------------------------------
start_x
openbox >"$OUT/openbox.log" 2>&1 &
PIDS+=($!)
xcompmgr >"$OUT/xcompmgr.log" 2>&1 &
PIDS+=($!)
sleep 1
echo " display $DISPLAY, openbox and xcompmgr"
start_program
shot wm-before
click 951 12
state=$(xprop -id "$WIN" WM_STATE | sed -n 's/.*window state: *//p')
[ "$state" = "Iconic" ] || fail "the minimise button left the window $state"
echo "  ok: the minimise button minimises the window"
xdotool windowactivate "$WIN" 2>/dev/null || xdotool windowmap "$WIN"
sleep 1.5
state=$(xprop -id "$WIN" WM_STATE | sed -n 's/.*window state: *//p')
[ "$state" = "Normal" ] || fail "the window did not come back ($state)"
expect_same wm-restored wm-before "$BARS $PAGE_STYLE"
about_box_shows wm-about
stop_program

# --- 3. a message box over the animating preview --------------------------------
start_x
echo " display $DISPLAY, a message box over the preview"
start_program "$MODAL"
tab $PREVIEW
for _ in $(seq 100); do
    grep -q "modal_smoke: box open" "$OUT/program.log" && break
    sleep 0.1
done
grep -q "modal_smoke: box open" "$OUT/program.log" || fail "no message box opened"
sleep 0.5
xwd -root -silent | convert xwd:- "$OUT/box-1.png"
sleep 1.5
xwd -root -silent | convert xwd:- "$OUT/box-2.png"
convert "$OUT/box-1.png" -crop "500x325+$((WX + 240))+$((WY + 113))" +repage "$OUT/.a.png"
convert "$OUT/box-2.png" -crop "500x325+$((WX + 240))+$((WY + 113))" +repage "$OUT/.b.png"
moved=$(compare -metric AE "$OUT/.a.png" "$OUT/.b.png" null: 2>&1 | sed 's/[^0-9].*//')
[ "${moved:-0}" -gt 0 ] || fail "the preview stood still under the message box ($OUT/box-1.png, box-2.png)"
echo "  ok: the preview animates under the message box ($moved pixels changed)"
xdotool key Return
for _ in $(seq 50); do
    grep -q "modal_smoke: box answered" "$OUT/program.log" && break
    sleep 0.1
done
grep -q "modal_smoke: box answered 1" "$OUT/program.log" || fail "Enter did not close the message box"
echo "  ok: Enter closes the message box"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended with the message box"
stop_program

echo "program smoke: PASS ($PROBES screens compared; screenshots in $OUT)"
