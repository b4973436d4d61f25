#!/bin/sh
# SPDX-License-Identifier: MIT
# Tries the Debian package as a player's machine gets it: installs it with
# apt-get into a clean Debian 12 root, runs both programs' --version there,
# starts the installed game under Xvfb and looks for its window, then removes
# the package and checks that nothing of it is left.
#   tools/check-package.sh [PACKAGE.deb]
# Without PACKAGE, `make package` builds build-deb/tamblo_*.deb first. Needs root,
# debootstrap, Xvfb, xdotool and x11-utils, and Debian's archive (MIRROR). The
# clean root is made once and kept in CHECK_DIR as a tarball; later runs
# unpack it afresh.
set -eu
cd "$(dirname "$0")/.."
: "${CHECK_DIR:=build-check}"
: "${MIRROR:=http://deb.debian.org/debian}"
SUITE=bookworm

say() { printf 'check-package: %s\n' "$*"; }
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
die() { say "$*" >&2; exit 2; }
failures=0

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts)"
for tool in debootstrap Xvfb xdotool xprop dpkg-deb; do
    command -v "$tool" >/dev/null || die "needs $tool (tools/install-deps.sh package)"
done

if [ $# -gt 1 ]; then
    die "usage: tools/check-package.sh [PACKAGE.deb]"
elif [ $# -eq 1 ]; then
    package=$1
else
    make package
    package=$(ls build-deb/tamblo_*_*.deb | grep -v dbgsym | head -n 1)
fi
[ -f "$package" ] || die "no package $package"
case "$package" in *.deb) ;; *) die "not a .deb: $package" ;; esac
say "package $package"

mkdir -p "$CHECK_DIR"
base="$CHECK_DIR/$SUITE-minbase.tar"
if [ ! -f "$base" ]; then
    say "making a clean $SUITE root with debootstrap from $MIRROR (once)"
    fresh="$CHECK_DIR/debootstrap-root"
    rm -rf "$fresh"
    debootstrap --variant=minbase "$SUITE" "$fresh" "$MIRROR" >"$CHECK_DIR/debootstrap.log" 2>&1 \
        || die "debootstrap failed; see $CHECK_DIR/debootstrap.log"
    tar -C "$fresh" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$fresh"
fi

root=$(mktemp -d "$PWD/$CHECK_DIR/root.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    for mount in "$root/tmp/.X11-unix" "$root/dev/pts" "$root/dev" "$root/proc"; do
        mountpoint -q "$mount" 2>/dev/null && umount -l "$mount"
    done
    rm -rf "$root" "$root.before" "$root.after"
}
trap cleanup EXIT INT TERM
tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"  # start no services
chmod 755 "$root/usr/sbin/policy-rc.d"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
as_player() { chroot "$root" su - player -c "$1"; }

in_root apt-get update -q >/dev/null
in_root useradd -m player

# Every path of the root that a package could leave behind, before and after.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache \
        -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./run \) -prune \
        -o -print | sort)
}
snapshot >"$root.before"

say "apt-get install ./$(basename "$package")"
cp "$package" "$root/tmp/"
in_root apt-get install -y -q "./tmp/$(basename "$package")" >"$CHECK_DIR/apt-install.log" 2>&1 \
    || { tail -n 20 "$CHECK_DIR/apt-install.log"; die "apt-get install failed"; }
grep -E '^(Setting up|Unpacking) tamblo' "$CHECK_DIR/apt-install.log" | sed 's/^/  /'

say "installed files"
for path in /usr/games/tamblo /usr/games/tamblo-sim \
    /usr/share/applications/example.vexmar.Tamblo.desktop \
    /usr/share/metainfo/example.vexmar.Tamblo.metainfo.xml \
    /usr/share/icons/hicolor/16x16/apps/example.vexmar.Tamblo.png \
    /usr/share/icons/hicolor/256x256/apps/example.vexmar.Tamblo.png \
    /usr/share/icons/hicolor/scalable/apps/example.vexmar.Tamblo.svg \
    /usr/share/man/man6/tamblo.6.gz /usr/share/man/man6/tamblo-sim.6.gz \
    /usr/share/mime/packages/example.vexmar.Tamblo.xml \
    /usr/share/doc/tamblo/README.md /usr/share/doc/tamblo/recordings.md /usr/share/doc/tamblo/manual.txt \
    /usr/share/doc/tamblo/copyright; do
    if [ -e "$root$path" ]; then say "  $path"; else fail "missing $path"; fi
done

say "as a player: tamblo --version; tamblo-sim --version"
for program in tamblo tamblo-sim; do
    if output=$(as_player "$program --version" 2>&1); then
        say "  $output"
    else
        fail "$program --version: $output"
    fi
done

say "starting the installed game under Xvfb"
display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
mkdir -p "$root/tmp/.X11-unix"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
as_player "DISPLAY=:$display QT_QPA_PLATFORM=xcb tamblo >/tmp/game.log 2>&1 &"
window=""
for _ in $(seq 100); do
    window=$(DISPLAY=":$display" xdotool search --onlyvisible --name '^Vexmar Tamblo$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -n "$window" ]; then
    wm_class=$(DISPLAY=":$display" xprop -id "$window" WM_CLASS | sed 's/.*= //')
    geometry=$(DISPLAY=":$display" xwininfo -id "$window" | sed -n 's/^ *-geometry //p')
    say "  window \"Vexmar Tamblo\" $geometry, WM_CLASS $wm_class"
    startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/example.vexmar.Tamblo.desktop")
    case "$wm_class" in
        *"\"$startup_class\"") say "  matches the desktop entry's StartupWMClass=$startup_class" ;;
        *) fail "WM_CLASS $wm_class does not end in StartupWMClass=$startup_class" ;;
    esac
    DISPLAY=":$display" import -window root "$CHECK_DIR/installed-game.png" 2>/dev/null \
        && say "  screenshot $CHECK_DIR/installed-game.png"
    game_pid=$(DISPLAY=":$display" xdotool getwindowpid "$window")
    kill "$game_pid"
    sleep 0.5
else
    fail "the game's window did not appear"
    cat "$root/tmp/game.log"
fi
umount -l "$root/tmp/.X11-unix"

say "apt-get purge tamblo; apt-get autoremove --purge"
package_files=$(dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
in_root apt-get purge -y -q tamblo >"$CHECK_DIR/apt-remove.log" 2>&1 || fail "apt-get purge tamblo"
in_root apt-get autoremove --purge -y -q >>"$CHECK_DIR/apt-remove.log" 2>&1 || fail "apt-get autoremove"
if in_root dpkg-query -W tamblo >/dev/null 2>&1; then fail "dpkg still knows tamblo"; fi
left=""
for path in $package_files /usr/share/doc/tamblo /usr/games/tamblo; do
    [ -e "$root$path" ] && left="$left $path"
done
[ -z "$left" ] || fail "left behind:$left"
ls "$root"/var/lib/dpkg/info/tamblo.* >/dev/null 2>&1 && fail "dpkg's records of tamblo are left"
snapshot >"$root.after"
if diff "$root.before" "$root.after" >"$CHECK_DIR/tree.diff"; then
    say "  the root's tree is as it was before the install"
elif grep -qi tamblo "$CHECK_DIR/tree.diff"; then
    fail "files of tamblo are left:"
    grep '^[<>]' "$CHECK_DIR/tree.diff" | sed 's/^/    /'
else
    # Qt's dependencies bring systemd's and D-Bus's packages, whose
    # maintainer scripts make a few files that outlive them.
    say "  nothing of tamblo is left; paths new since the install, made by its dependencies:"
    grep '^[<>]' "$CHECK_DIR/tree.diff" | sed 's/^/    /'
fi
rm -f "$root.before" "$root.after"

if [ "$failures" -eq 0 ]; then
    say "all checks passed"
else
    say "$failures check(s) failed"
    exit 1
fi
