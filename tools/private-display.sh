# SPDX-License-Identifier: MIT
# Sourced: starts a private Xvfb display, 800 x 600 unless
# PRIVATE_DISPLAY_SCREEN says otherwise (WIDTHxHEIGHTxDEPTH), with a runtime
# directory of its own, and exports DISPLAY and XDG_RUNTIME_DIR for it: the
# display's number is in $XDG_RUNTIME_DIR/display once it is ready, and what
# Xvfb says in $XDG_RUNTIME_DIR/xvfb.log. The sourcing script calls
# stop_private_display when it is done (from its exit trap).
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
# Xvfb picks a free display itself and names it: two sessions choosing a
# number from the lock files at the same moment would take the same one.
Xvfb -displayfd 3 -screen 0 "${PRIVATE_DISPLAY_SCREEN:-800x600x24}" -noreset -nolisten tcp 3>"$XDG_RUNTIME_DIR/display" >"$XDG_RUNTIME_DIR/xvfb.log" 2>&1 &
xvfb_pid=$!
stop_private_display() {
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
# Up to 30 s: a loaded test machine can be that slow.
for _ in $(seq 300); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$XDG_RUNTIME_DIR/display")"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
