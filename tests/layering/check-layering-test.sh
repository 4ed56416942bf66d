#!/usr/bin/env bash
# The layering check on small trees made here: a tree that keeps the layering
# passes, and each kind of wrong include fails with its file, line and arrow.
#
#   tests/layering/check-layering-test.sh [scripts/check-layering]
set -u

CHECK=${1:-$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layering}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/check-layering-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

failures=0
n=0

# A tree every case starts from: a header in each part it names, each
# including what it may.
base_tree() {
    local t=$1
    mkdir -p "$t"/platform/{base,kernel,gdiplus,win32,mfc,backend} "$t"/{rendering,model,factories,widgets,app}
    printf '#pragma once\n' >"$t/platform/base/WinTypes.h"
    printf '#include "platform/base/WinTypes.h"\n' >"$t/platform/kernel/Kernel.h"
    printf '#include "platform/base/WinTypes.h"\n#include <cairo.h>\n#include <pango/pango.h>\n' >"$t/platform/gdiplus/Pen.h"
    printf '#include "platform/kernel/Kernel.h"\n#include "platform/gdiplus/Pen.h"\n#include "UserInternal.h"\n' \
        >"$t/platform/win32/User.h"
    printf '#include "User.h"\n' >"$t/platform/win32/UserInternal.h"
    printf '#include "platform/win32/User.h"\n' >"$t/platform/mfc/Afx.h"
    printf '#include "../win32/User.h"\n#include <gtk/gtk.h>\n' >"$t/platform/backend/Gtk.cpp"
    printf '#include "platform/kernel/Kernel.h"\n#include "platform/gdiplus/Pen.h"\n' >"$t/rendering/Paint.h"
    printf '#include "rendering/Paint.h"\n#include "Generated.h"\n' >"$t/model/Member.h"
    printf '#include "model/Member.h"\n' >"$t/factories/Preset.h"
    printf '#include "model/Member.h"\n#include "platform/mfc/Afx.h"\n' >"$t/widgets/Slider.h"
    printf '#include "factories/Preset.h"\n#include "widgets/Slider.h"\n' >"$t/app/Main.h"
}

# expect NAME RC EXPECTED-LINE FILE CONTENT [FILE CONTENT]...
# Builds the base tree, writes the files, runs the check and compares its exit
# status and, when given, one line of its output.
expect() {
    local name=$1 rc=$2 line=$3
    shift 3
    n=$((n + 1))
    local t="$WORK/case$n"
    base_tree "$t"
    while [ $# -ge 2 ]; do
        mkdir -p "$(dirname "$t/$1")"
        printf '%b' "$2" >"$t/$1"
        shift 2
    done
    local out got
    out=$("$CHECK" "$t" 2>&1)
    got=$?
    if [ "$got" -ne "$rc" ]; then
        echo "FAIL $name: exit status $got, expected $rc"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    elif [ -n "$line" ] && ! grep -qxF -- "$line" <<<"$out"; then
        echo "FAIL $name: no line \"$line\" in"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect "a tree that keeps the layering passes" 0 ""

expect "the drawing part includes the window part" 1 \
    'platform/gdiplus/Pen.h:2: platform/gdiplus -> platform/win32 runs the wrong way (#include "platform/win32/User.h")' \
    platform/gdiplus/Pen.h '#pragma once\n#include "platform/win32/User.h"\n'

expect "a relative include into the backends" 1 \
    'platform/win32/Gdi.cpp:1: platform/win32 -> platform/backend runs the wrong way (#include "../backend/Gtk.h")' \
    platform/win32/Gdi.cpp '#include "../backend/Gtk.h"\n' platform/backend/Gtk.h ''

expect "rendering takes its events from the class library" 1 \
    'rendering/ThreadHolder.h:1: rendering -> platform/mfc runs the wrong way (#include "platform/mfc/Afx.h")' \
    rendering/ThreadHolder.h '#include "platform/mfc/Afx.h"\n'

expect "sibling folders" 1 \
    'factories/Preset.h:2: factories -> widgets runs the wrong way (#include "widgets/Slider.h")' \
    factories/Preset.h '#include "model/Member.h"\n#include "widgets/Slider.h"\n'

expect "a folder includes the one above it" 1 \
    'model/Member.h:3: model -> app runs the wrong way (#include "app/Main.h")' \
    model/Member.h '#include "rendering/Paint.h"\n\n#include "app/Main.h"\n'

expect "a backend reaches into the window part's private header" 1 \
    'platform/backend/Headless.cpp:1: platform/backend -> platform/win32 reaches into a private header (#include "platform/win32/UserInternal.h")' \
    platform/backend/Headless.cpp '#include "platform/win32/UserInternal.h"\n'

expect "the tests may look inside" 0 "" \
    tests/platform/UserTest.cpp '#include "platform/win32/UserInternal.h"\n#include "app/Main.h"\n#include <gtk/gtk.h>\n'

expect "GTK above the backends" 1 \
    'app/Window.cpp:1: app -> <gtk/gtk.h> (only platform/backend tests use it)' \
    app/Window.cpp '#include <gtk/gtk.h>\n'

expect "Cairo above the platform" 1 \
    'model/Member.cpp:2: model -> <cairo.h> (only platform/base platform/kernel platform/gdiplus platform/win32 platform/mfc platform/backend resources/artwork bench tests use it)' \
    model/Member.cpp '#include "model/Member.h"\n  #  include <cairo.h>\n'

expect "a folder without a place" 1 \
    'extras/Thing.cpp:1: folder extras has no place in the layering (add it to scripts/check-layering)' \
    extras/Thing.cpp '#include "app/Main.h"\n'

expect "build output is not read" 0 "" \
    build/generated/Bad.h '#include "app/Main.h"\n' build-asan/x/Bad.cpp '#include <gtk/gtk.h>\n'

if [ "$failures" -ne 0 ]; then
    echo "check-layering-test: $failures of $n cases failed"
    exit 1
fi
echo "check-layering-test: all $n cases passed"
