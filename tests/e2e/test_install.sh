#!/usr/bin/env bash
# Installs into a temporary prefix, checks the installed files, then starts the installed
# program with an empty settings folder, rolls with a key and closes it with Exit.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
: "${TAVIX_BUILD_DIR:?}"

prefix="$E2E_TMP/prefix"
cmake --install "$TAVIX_BUILD_DIR" --prefix "$prefix" >/dev/null

app_id=$(basename "$(ls "$prefix"/share/applications/*.desktop)" .desktop)
for file in bin/tavix-dice share/tavix-dice/dice.wav share/tavix-dice/Dice.hlp \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" \
    "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/tavix-dice" ] || fail "the program is not executable"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        fail "metainfo"
fi

if command -v dpkg-shlibdeps >/dev/null; then
    cpack --config "$TAVIX_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$E2E_TMP/package" >/dev/null ||
        fail "cpack could not make the Debian package"
    deb=$(ls "$E2E_TMP"/package/tavix-dice_*.deb)
    dpkg-deb -c "$deb" | grep -q './usr/bin/tavix-dice$' || fail "the package lacks the program"
    dpkg-deb -c "$deb" | grep -q "./usr/share/applications/$app_id.desktop$" ||
        fail "the package lacks the desktop entry"
    dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package lacks its Qt dependency"
fi

start_display
use_empty_settings
start_program "$prefix/bin/tavix-dice"
press 1
press ctrl+x
status=0
wait_for_exit || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f "$(settings_file)" ] || fail "closing did not write the settings store"
echo "installed program ran and closed cleanly"
