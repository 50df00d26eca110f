#!/usr/bin/env bash
# The bar by keyboard alone, with the window system's own key events: Enter on a focused roll
# button rolls it, Space and keypad Enter on a focused settings button open its dialog, and the
# menu key opens the roll button's commands.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_display
use_empty_settings

# A first run writes the store; the first button then becomes a one-sided die, so a roll shows
# 1 where the bar started with 0.
start_program "$TAVIX_BIN"
kill -TERM "$APP_PID"
wait_for_exit || fail "the first run did not end cleanly"
sed -i -e 's/^1Label=d4$/1Label=d1/' -e 's/^1DieSize=4$/1DieSize=1/' "$(settings_file)"

start_program "$TAVIX_BIN"
eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
copy_result() {
    printf '' | xclip -selection clipboard
    xdotool mousemove --window "$APP_WINDOW" $((WIDTH / 2)) $((HEIGHT - 377 + 20)) click 1
    local tries copied=""
    for tries in $(seq 1 50); do
        copied=$(xclip -selection clipboard -o 2>/dev/null || true)
        [ -n "$copied" ] && break
        sleep 0.1
    done
    echo "$copied"
}
dialog_opens_and_closes() {
    local dialog
    dialog=$(wait_for_window '^Dice Settings for Default Page button #2 [(]d6[)]$')
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
    for tries in $(seq 1 50); do
        xdotool search --onlyvisible --name '^Dice Settings for' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the dice settings dialog did not close"
}

# The page list has the focus at start; Tab goes to the first roll button.
press Tab Return
[ "$(copy_result)" = "1" ] || fail "Enter on the focused roll button did not roll it"

# The second button's settings (the first one's die is outside a Total's limits, which the
# dialog would ask about first).
press Tab Tab Tab space
dialog_opens_and_closes
press KP_Enter
dialog_opens_and_closes

# Back on the second roll button, its menu (opened with no command chosen): the second command
# is "Dice Settings…".
press shift+Tab Menu
press Down Down Return
dialog_opens_and_closes

kill -TERM "$APP_PID"
wait_for_exit || fail "the program did not end cleanly"
echo "PASS: Enter rolls, Space, keypad Enter and the menu open the dialog"
