#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds each artefact twice from the last commit, under two sets of
# conditions, and compares the results byte for byte; diffoscope shows
# whatever differs. Exits 1 if anything does.
#   tools/check-reproducible.sh [source] [deb] [windows] [web]   # default: all four
# The artefacts: the source tarball; the Debian source package (.dsc and
# .tar.xz) and binary packages (.deb); tamblo.exe, the Windows installer and
# the zip; every file of build-web/. What differs between the two builds:
#                first build              second build
#   folder       WORK/a/tamblo            OTHER/a-longer-folder/tamblo-rebuilt
#   user         this one                 nobody (when run as root; otherwise
#                                         only USER and LOGNAME differ)
#   umask        022                      077 (the checkout's too)
#   locale       C.UTF-8                  C
#   time zone    UTC                      Pacific/Kiritimati (UTC+14)
#   date         today                    397 days later (faketime)
#   HOME, jobs   WORK/a/home, 2           OTHER/home, 1
# WORK is build-repro (REPRO_DIR); the logs and what each build made go to
# WORK/a and WORK/b. OTHER is a fresh folder under /var/tmp, open
# to every user and removed at the end: nobody may not be able to enter
# WORK, which lies in the checkout (a home or mktemp folder of mode 700).
# Needs git, faketime and diffoscope, and what each artefact's own build
# needs (make check-reproducible installs it).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${REPRO_DIR:-$root/build-repro}
artefacts=${*:-source deb windows web}
for artefact in $artefacts; do
    case "$artefact" in source | deb | windows | web) ;; *)
        echo "check-reproducible.sh: unknown artefact '$artefact' (source, deb, windows or web)" >&2; exit 2 ;;
    esac
done
for tool in git faketime diffoscope; do
    command -v "$tool" >/dev/null || { echo "check-reproducible.sh: needs $tool" >&2; exit 2; }
done
commit=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible.sh: uncommitted changes are not checked; this checks commit $commit"
fi

rm -rf "$work"
mkdir -p "$work/a/home" "$work/b"
work=$(cd "$work" && pwd)
other=$(mktemp -d /var/tmp/tamblo-repro.XXXXXX)
trap 'rm -rf "$other"' EXIT
trap 'exit 1' HUP INT TERM  # through the exit trap above: no build left behind
chmod 755 "$other"
mkdir -p "$other/home" "$other/a-longer-folder"
if [ "$(id -u)" -eq 0 ]; then
    second_user=nobody
else
    second_user=""
fi

# variant a|b: sets the conditions of the first or the second build; top is
# the folder that holds its tree and home.
variant() {
    case "$1" in
        a) top=$work/a tree=$work/a/tamblo umask=022 locale=C.UTF-8 zone=UTC jobs=2 shift_days=0
           user_name=$(id -un) ;;
        b) top=$other tree=$other/a-longer-folder/tamblo-rebuilt umask=077 locale=C zone=Pacific/Kiritimati jobs=1
           shift_days=397 user_name=${second_user:-tamblo-rebuilder} ;;
    esac
    home=$top/home
}

# run_as VARIANT COMMAND: runs the shell command in the variant's tree,
# as its user, with its umask, locale, time zone, date and nothing else of
# this environment.
run_as() {
    variant "$1"
    set -- env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME="$home" USER="$user_name" LOGNAME="$user_name" LC_ALL="$locale" LANG="$locale" TZ="$zone" \
        JOBS="$jobs" ${CI:+CI=$CI} \
        faketime -f "+${shift_days}d" sh -c "umask $umask && cd '$tree' && $2"
    if [ "$user_name" = nobody ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

# checkout VARIANT: the last commit, cloned into the variant's folder under
# its umask, and owned by its user.
checkout() {
    variant "$1"
    rm -rf "$tree"
    (umask "$umask" && git clone -q --no-hardlinks "$root" "$tree" && git -C "$tree" checkout -q "$commit")
    if [ "$user_name" = nobody ]; then
        chown -R nobody:nogroup "$top"
    fi
}

# build ARTEFACT VARIANT: builds it and copies what it made to WORK/VARIANT/out/ARTEFACT.
build() {
    checkout "$2"
    case "$1" in
        source) command="tools/source-tarball.sh out" ;;
        deb) command="DEB_BUILD_OPTIONS=nocheck LINTIAN=no tools/build-deb.sh out" ;;
        windows) command="make windows-installer WINDOWS_BUILD=build-windows JOBS=\$JOBS" ;;
        web) command="make web WEB=build-web JOBS=\$JOBS" ;;
    esac
    start=$(date +%s)
    if ! run_as "$2" "$command" >"$work/$2/$1.log" 2>&1; then
        tail -n 30 "$work/$2/$1.log"
        echo "check-reproducible: $1 ($2): the build failed; see $work/$2/$1.log"
        exit 1
    fi
    out=$work/$2/out/$1
    mkdir -p "$out"
    case "$1" in
        source) cp "$tree"/out/tamblo-*.tar.gz "$out/" ;;
        deb) cp "$tree"/out/*.deb "$tree"/out/*.dsc "$tree"/out/*.tar.xz "$out/" ;;
        windows) cp "$tree"/build-windows/tamblo.exe "$tree"/build-windows/tamblo-*-setup.exe \
                    "$tree"/build-windows/tamblo-*-windows.zip "$out/" ;;
        web) cp -R "$tree"/build-web/. "$out/" ;;
    esac
    echo "check-reproducible: $1 built in $2 ($(( $(date +%s) - start )) s): $tree"
}

different=0
for artefact in $artefacts; do
    build "$artefact" a
    build "$artefact" b
    first=$work/a/out/$artefact
    second=$work/b/out/$artefact
    if diff -r -q "$first" "$second" >"$work/$artefact.differs" 2>&1; then
        (cd "$first" && find . -type f | LC_ALL=C sort | while read -r file; do
            echo "  same: $artefact/${file#./} $(sha256sum <"$file" | cut -c1-16)"
        done)
    else
        different=$((different + 1))
        echo "check-reproducible: $artefact DIFFERS between the two builds:"
        sed 's/^/  /' "$work/$artefact.differs"
        diffoscope --text "$work/$artefact.diffoscope.txt" --exclude-directory-metadata=yes --max-report-size 2000000 \
            "$first" "$second" >/dev/null 2>&1 || true
        head -n 80 "$work/$artefact.diffoscope.txt"
        echo "  (all of diffoscope's report: $work/$artefact.diffoscope.txt)"
    fi
done
if [ "$different" -eq 0 ]; then
    echo "check-reproducible: every artefact is the same, byte for byte ($artefacts)"
else
    echo "check-reproducible: $different artefact(s) differ"
    exit 1
fi
