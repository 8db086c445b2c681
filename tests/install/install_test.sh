#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program as a menu or a shell would:
# through a link in another folder, with a fresh home, no display for the command line. Then
# reads the manual page, completes command lines, and builds and checks the Debian package.
# Arguments: the build folder, the source folder.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_root="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/pemla share/applications/io.github.pemla.Pemla.desktop \
    share/metainfo/io.github.pemla.Pemla.metainfo.xml share/icons/hicolor/scalable/apps/pemla.svg \
    share/pemla/type.dat share/pemla/information.dat share/man/man1/pemla.1.gz \
    share/bash-completion/completions/pemla share/doc/pemla/copyright \
    share/doc/pemla/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$prefix/share/applications/io.github.pemla.Pemla.desktop"
grep -qx "Exec=\"$prefix/bin/pemla\"" "$prefix/share/applications/io.github.pemla.Pemla.desktop" ||
    fail "the menu entry does not name the installed program"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.pemla.Pemla.metainfo.xml" >/dev/null

mkdir "$work/elsewhere" "$work/home"
ln -s "$prefix/bin/pemla" "$work/elsewhere/pemla"
cd "$work/elsewhere"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home")

# The command line answers without a display.
"${nodisplay[@]}" ./pemla --help >"$work/out" 2>"$work/err"
grep -q -- '--data <folder>' "$work/out" && [ ! -s "$work/err" ] || fail "--help"
[ "$("${nodisplay[@]}" ./pemla --version)" = "pemla 0.90" ] || fail "--version"
# So do export and import; a file named relative to the shell's folder is found there.
printf 'title,discs\r\nMiles,2\r\n' >"$work/in.csv"
"${nodisplay[@]}" ./pemla --data "$work/cli" import Jazz ../in.csv >/dev/null || fail "import"
[ "$("${nodisplay[@]}" ./pemla --data "$work/cli" export jazz --csv)" = \
  "$(printf 'title,type,discs,information,article number\r\nMiles,,2,,M001\r')" ] || fail "export"
status=0
"${nodisplay[@]}" ./pemla --bogus >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^Usage: pemla' "$work/err" ||
    fail "unknown option: status $status"

# Started through the link with a fresh home, it prepares its data folder and keeps running.
status=0
env -u PEMLA_DATA -u XDG_DATA_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 3 ./pemla ||
    status=$?
[ "$status" -eq 124 ] || fail "the program did not keep running (status $status)"
data="$work/home/.local/share/pemla"
cmp "$data/type.dat" "$prefix/share/pemla/type.dat"
cmp "$data/information.dat" "$prefix/share/pemla/information.dat"
[ -f "$data/pemla.dat" ] && [ ! -s "$data/pemla.dat" ] || fail "no empty list index"

# A folder that cannot be prepared is named with its reason; the message box then waits.
touch "$work/file"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 ./pemla --data "$work/file/data" 2>"$work/err" || status=$?
[ "$status" -eq 124 ] || fail "no message box for a folder that cannot be prepared ($status)"
grep -q "^pemla: The data folder \"$work/file/data\" cannot be used: Not a directory.$" \
    "$work/err" || fail "unexpected message: $(cat "$work/err")"

# The manual page renders without a warning.
MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/pemla.1.gz" >"$work/out" \
    2>"$work/err"
[ ! -s "$work/err" ] || fail "manual page warnings: $(cat "$work/err")"
grep -q '^EXIT STATUS' "$work/out" || fail "the manual page did not render"

# Completion: commands, options, and list names (Latin-1 in the index) from the data folder the
# command line names, else from $PEMLA_DATA.
for list in "Jazz Club" "Bühne"; do
    "${nodisplay[@]}" ./pemla --data "$work/cli" import "$list" ../in.csv >/dev/null ||
        fail "import into $list"
done
completes() {  # expected words (one line), then the command line up to the completed word
    local expected="$1"
    shift
    local got
    got="$(cd "$work" && bash -c 'source "$1"; shift; COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1)); _pemla; printf "%s|" "${COMPREPLY[@]}"' \
        - "$prefix/share/bash-completion/completions/pemla" "$@")"
    [ "$got" = "$expected" ] || fail "completing '$*': '$got', not '$expected'"
}
completes "export|" pemla ex
completes "--article-numbers|" pemla export Jazz --ar
completes "Bühne|" pemla --data "$work/cli" export b
completes "Bühne|" pemla --data=cli export B
PEMLA_DATA=cli completes "Jazz|Jazz Club|" pemla import j
completes "in.csv|" pemla --data cli import Jazz in
echo "installed and started"

# The package, built from its own Release build; the sanitizer build leaves it to the other one.
if ! command -v dpkg-deb >/dev/null; then
    echo "package not checked: dpkg-deb is not installed"
    exit 0
elif grep -q '^PEMLA_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    echo "package not checked: a sanitizer build"
    exit 0
fi

deb="$("$source_root/scripts/package.sh")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$(basename "$deb")" = "pemla_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "package name: $deb"
for field in Package=pemla "Version=$version" Section=utils Priority=optional; do
    [ "$(dpkg-deb -f "$deb" "${field%%=*}")" = "${field#*=}" ] || fail "control field $field"
done
for field in Maintainer Description; do
    [ -n "$(dpkg-deb -f "$deb" $field)" ] || fail "no $field"
done
# The libraries the program links, found by dpkg-shlibdeps.
[[ "$(dpkg-deb -f "$deb" Depends)" == *'libqt6widgets6 (>= '* ]] || fail "Depends: no Qt"

# Every file with its owner and mode, and nothing else; every folder root's and open to read.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' >"$work/files"
diff -u - "$work/files" <<EOF || fail "the package's files differ"
-rwxr-xr-x root/root ./usr/bin/pemla
-rw-r--r-- root/root ./usr/share/applications/io.github.pemla.Pemla.desktop
-rw-r--r-- root/root ./usr/share/bash-completion/completions/pemla
-rw-r--r-- root/root ./usr/share/doc/pemla/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/pemla/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/pemla.svg
-rw-r--r-- root/root ./usr/share/man/man1/pemla.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/io.github.pemla.Pemla.metainfo.xml
-rw-r--r-- root/root ./usr/share/pemla/information.dat
-rw-r--r-- root/root ./usr/share/pemla/type.dat
EOF
[ -z "$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 $2 != "drwxr-xr-xroot/root"')" ] ||
    fail "folders not root's 755"
dpkg-deb -x "$deb" "$work/deb"
grep -qx 'Exec="/usr/bin/pemla"' "$work/deb/usr/share/applications/io.github.pemla.Pemla.desktop" ||
    fail "the package's menu entry does not name /usr/bin/pemla"
[[ "$(zcat "$work/deb/usr/share/doc/pemla/changelog.gz")" == "pemla ($version) "* ]] || fail "the changelog's last entry is not version $version"

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" 2>/dev/null >"$work/out" ||
        fail "lintian: $(cat "$work/out")"
else
    echo "lintian not run: it is not installed"
fi
echo "package $(basename "$deb") checked"
