#!/usr/bin/env bash
# Rolls on the real program: a key, Space, a click on the result that copies it, and Exit.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_display
use_empty_settings
start_program "$TAVIX_BIN"

press 1
press space

# The result label fills the top of the client area, right under the menu bar.
eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
xdotool mousemove --window "$APP_WINDOW" $((WIDTH / 2)) $((HEIGHT - 377 + 20)) click 1

copied=""
for tries in $(seq 1 50); do
    copied=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$copied" ] && break
    sleep 0.1
done
[[ "$copied" =~ ^[1-4]$ ]] || fail "expected a d4 result from 1 to 4 on the clipboard, got '$copied'"

# Exit acts on the key press, so the window may be gone before xdotool sends the key release,
# which xdotool reports as an error of its own.
press ctrl+x 2>/dev/null || true
status=0
wait_for_exit || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: rolled, copied $copied, closed"
