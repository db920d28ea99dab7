#!/bin/sh
# Linux desktops built on GIO (GNOME, Cinnamon, MATE) offer to run this
# file when the disc is inserted, and run it once the user agrees: from the
# disc's top folder, with no arguments. It opens the game collection on the
# disc with the installed menu (the gamemenu package); without it, with the
# disc's own Windows menu through Wine; without either, it says what to
# install. The disc is read-only and may be mounted under any name, so this
# writes nothing and quotes every name; plain POSIX sh.

case $0 in
    */*) here=${0%/*} ;;
    *) here=. ;;
esac
disc=$(CDPATH='' cd -- "$here" && pwd -P) || disc=$PWD

# The installed menu, through its opener, which shows any problem in a
# window (a desktop start has no terminal).
if menu=$(command -v gamemenu) && [ -n "$menu" ]; then
    opener=${menu%/*}/../libexec/gamemenu/open-collection
    if [ -x "$opener" ]; then
        exec "$opener" "$disc"
    fi
    cd -- "$disc" && exec "$menu"
fi

# The Windows menu on the disc, through the runner the menu itself would use.
runner=${GAMEMENU_WINDOWS_RUNNER:-wine}
if command -v "$runner" >/dev/null 2>&1 && [ -f "$disc/gamemenu.exe" ]; then
    cd -- "$disc" && exec "$runner" gamemenu.exe
fi

message="This disc's game collection opens with the gamemenu package, or with Wine running the disc's Windows menu (gamemenu.exe). Install one of them, for example: sudo apt install wine"
printf 'autorun.sh: %s\n' "$message" >&2
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    if command -v zenity >/dev/null 2>&1; then
        zenity --error --title="Game collection" --text="$message" --no-markup
    elif command -v kdialog >/dev/null 2>&1; then
        kdialog --title "Game collection" --error "$message"
    elif command -v xmessage >/dev/null 2>&1; then
        xmessage -center "$message"
    fi
fi
exit 1
