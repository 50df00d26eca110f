#!/usr/bin/env bash
# A screen reader hears every roll: on the accessibility bus, two rolls of a button that always
# gives the same result are two announcements of "d1: 1", though the text does not change; an
# announcement is a notification that shows anew.
if [ -z "${TAVIX_E2E_OWN_SESSION:-}" ]; then
    # A runtime folder of its own before the session starts: the accessibility bus the session
    # starts puts its socket there, and would otherwise share one path with every other test
    # on the machine.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    # A session bus of its own, so the accessibility bus is this test's alone.
    TAVIX_E2E_OWN_SESSION=1 exec dbus-run-session -- bash "${BASH_SOURCE[0]}"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap 'e2e_cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT

start_display
use_empty_settings
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A first run writes the store; the first button then becomes a one-sided die.
start_program "$TAVIX_BIN"
kill -TERM "$APP_PID"
wait_for_exit || fail "the first run did not end cleanly"
sed -i -e 's/^1Label=d4$/1Label=d1/' -e 's/^1DieSize=4$/1DieSize=1/' "$(settings_file)"
grep -qx '1DieSize=1' "$(settings_file)" || fail "the store holds no first button to change"

events="$E2E_TMP/events"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_listen.py" 60 >"$events" 2>"$E2E_TMP/listen.log" &
E2E_PIDS+=($!)
for tries in $(seq 1 100); do
    grep -qx READY "$events" 2>/dev/null && break
    sleep 0.1
done
grep -qx READY "$events" || fail "no accessibility bus: $(cat "$E2E_TMP/listen.log")"

start_program "$TAVIX_BIN"
press 1
press space

announced() { grep -c '^showing .* d1: 1$' "$events" || true; }
for tries in $(seq 1 100); do
    [ "$(announced)" -ge 2 ] && break
    sleep 0.1
done
[ "$(announced)" -eq 2 ] || fail "expected two announcements of 'd1: 1', got: $(cat "$events")"

press ctrl+x 2>/dev/null || true
wait_for_exit || fail "the program did not end cleanly"
echo "PASS: two rolls, two announcements"
