# A store whose page count does not read, with a byte that is no UTF-8: tavix-roll --button rolls
# from the pages it holds and says the store is damaged; the bar keeps every page, keeps one copy
# of the file as found and says so, makes no second copy when the file is still the same at the
# next start (the bar was killed before it saved), and writes the store whole at its close.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
: "${TAVIX_BUILD_DIR:?}"

start_display
use_empty_settings
store=$(settings_file)
roll="$TAVIX_BUILD_DIR/bin/tavix-roll"
mkdir -p "$(dirname "$store")"

{
    printf '[Startup]\nNumPages=abc\nPage1=A\nPage2=B\nPage3=C\nPage4=D\nPage5=E\nCurrentPage=C\n'
    for page in A B C D E; do
        printf '\n[%s]\n1Label=%s one\n1NumDice=1\n1DieSize=6\n' "$page" "$page"
    done
    printf '2Label=caf\xe9\n'
} >"$store"
cp "$store" "$E2E_TMP/found"

out=$("$roll" --json --button 1 2>"$E2E_TMP/roll.err") || fail "tavix-roll --button failed"
python3 -c 'import json, sys; assert json.loads(sys.argv[1])["setting"]["Label"] == "C one"' \
    "$out" || fail "tavix-roll --button rolled '$out'"
grep -qF "the settings store \"$store\" is damaged" "$E2E_TMP/roll.err" ||
    fail "tavix-roll did not say the store is damaged: $(cat "$E2E_TMP/roll.err")"
cmp -s "$store" "$E2E_TMP/found" || fail "tavix-roll changed the store"

copies() {
    find "$(dirname "$store")" -maxdepth 1 -name 'Tavix Dice.conf.damaged*' | sort
}

start_program "$TAVIX_BIN"
grep -qF "is kept in \"$store.damaged\"" "$E2E_TMP/program.log" ||
    fail "the bar did not tell the damaged store: $(cat "$E2E_TMP/program.log")"
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
cmp -s "$store" "$E2E_TMP/found" || fail "the store changed though nothing was saved"
[ "$(copies)" = "$store.damaged" ] || fail "copies after the first start: $(copies)"
cmp -s "$store.damaged" "$E2E_TMP/found" || fail "the copy is not the file as found"

start_program "$TAVIX_BIN"
grep -qF "is kept in \"$store.damaged\"" "$E2E_TMP/program.log" ||
    fail "the second start did not name the copy: $(cat "$E2E_TMP/program.log")"
close_program "$APP_PID"
[ "$(copies)" = "$store.damaged" ] || fail "copies after the second start: $(copies)"
for line in NumPages=5 Page1=A Page2=B Page3=C Page4=D Page5=E CurrentPage=C "1Label=C one"; do
    grep -qxF "$line" "$store" || fail "the store lacks '$line': $(cat "$store")"
done
grep -qxF "2Label=café" "$store" || fail "the byte that was no UTF-8 was not kept: $(cat "$store")"
echo "PASS"
