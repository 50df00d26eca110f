# The bar keeps everything through a restart: closed by SIGTERM it writes the whole store layout,
# and a second start reads back what the first one wrote, options and edited labels included.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_display
use_empty_settings
store=$(settings_file)

# Prints the value of key in section of the store file.
stored() {
    awk -v section="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == section) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$store"
}

expect() {
    local actual
    actual=$(stored "$1" "$2")
    [ "$actual" = "$3" ] || fail "[$1] $2 is '$actual', expected '$3'"
}

start_program "$TAVIX_BIN"
kill -TERM "$APP_PID"
status=0
wait_for_exit || status=$?
[ "$status" -eq 0 ] || fail "closing by SIGTERM ended with status $status"
[ -f "$store" ] || fail "no settings file at $store"

expect Startup Path "$(readlink -f "$TAVIX_BIN")"
expect Startup ShowIndividualRolls True
expect Startup ShowRollsLog False
expect Startup Sound True
expect Startup NumPages 1
expect Startup Page1 "Default Page"
expect Startup CurrentPage "Default Page"
for key in Left Top; do
    [[ $(stored Startup $key) =~ ^-?[0-9]+$ ]] || fail "$key is not a whole number of twips"
done

# The page section holds the nine keys of each of the eight buttons.
page_section=$(grep -n '^\[' "$store" | grep -v '\[Startup\]' | head -n 1 | cut -d: -f2-)
[ -n "$page_section" ] || fail "no page section written"
page_section=${page_section#[}
page_section=${page_section%]}
key_count=$(awk -v section="[$page_section]" '
    /^\[/ { inside = ($0 == section); next }
    inside && /^[1-8](Label|NumDice|DieType|DieSize|DieParam|DieAdder|TotalAdder|TotalMultiplier|SortType)=/ { n++ }
    END { print n + 0 }' "$store")
[ "$key_count" -eq 72 ] || fail "the page section holds $key_count button keys, expected 72"
expect "$page_section" 1Label d4
expect "$page_section" 8Label "d%"

# Second run: options changed and a label edited in the store come back and are written again.
sed -i -e 's/^ShowRollsLog=False/ShowRollsLog=True/' -e 's/^Sound=True/Sound=False/' \
    -e 's/^1Label=d4$/1Label=Fireball/' "$store"
start_program "$TAVIX_BIN"
kill -TERM "$APP_PID"
status=0
wait_for_exit || status=$?
[ "$status" -eq 0 ] || fail "the second close by SIGTERM ended with status $status"

expect Startup ShowRollsLog True
expect Startup Sound False
expect Startup ShowIndividualRolls True
expect Startup NumPages 1
expect "$page_section" 1Label Fireball
expect "$page_section" 2Label d6
echo "PASS"
