#!/bin/bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from a finished build folder and checks it:
#  - lintian without errors or warnings (tags that do not apply are
#    overridden in packaging/lintian-overrides, each with its reason);
#  - desktop-file-validate and appstreamcli validate without a remark;
#  - apt-get install of the package, then the installed programs run
#    (lexivane-cli --version and analyze, the window, the completion, the
#    manual pages, and `import lexivane` when the build has the Python
#    module), apt-get purge, and none of the package's files or folders left;
#  - a second package, built from a copy of the sources in another folder
#    (the programs only, without ccache), is the same bytes.
#
#   tools/check-package.sh [BUILD-DIR]      (default: build; needs root or sudo)
#
# SOURCE_DATE_EPOCH is the time of the last commit. The package is left in
# BUILD-DIR/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build="$(realpath "${1:-build}")"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder"
cached() {  # the value of a variable in the build's CMake cache, or empty
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
on() {
    case "$(cached "$1" | tr a-z A-Z)" in ON | TRUE | YES | 1) return 0 ;; *) return 1 ;; esac
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

work="$(mktemp -d)"
installed=0
cleanup() {
    [ "$installed" = 0 ] || apt_get purge lexivane >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# The package, from the build as it stands.
package_of() {  # BUILD-DIR OUT-DIR: builds what is missing, makes the package, prints its path
    # Built as the tested build was, without SOURCE_DATE_EPOCH: Qt's resource
    # compiler stamps the embedded fonts with it when set, and the file times
    # otherwise, so only the packing takes it.
    env -u SOURCE_DATE_EPOCH cmake --build "$1" >&2
    rm -rf "$2"
    cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >&2
    rm -rf "$2/_CPack_Packages"
    local debs=("$2"/lexivane_*_amd64.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single lexivane_*_amd64.deb in $2"
    echo "${debs[0]}"
}
deb="$(package_of "$build" "$build/package")"
echo "== $deb"
dpkg-deb --info "$deb"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$work/paths"

expected=(/usr/bin/lexivane-cli /usr/share/man/man1/lexivane-cli.1.gz
    /usr/share/bash-completion/completions/lexivane-cli
    /usr/share/doc/lexivane/copyright /usr/share/doc/lexivane/changelog.gz)
if on LEXIVANE_GUI; then
    expected+=(/usr/bin/lexivane /usr/share/man/man1/lexivane.1.gz /usr/share/applications/lexivane.desktop
        /usr/share/icons/hicolor/scalable/apps/lexivane.svg /usr/share/metainfo/org.example.lexivane.metainfo.xml)
fi
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/paths" || fail "the package lacks $path"
done
if on LEXIVANE_PYTHON; then
    grep -q '^/usr/lib/python3/dist-packages/lexivane' "$work/paths" ||
        fail "the build has LEXIVANE_PYTHON=ON, but the package holds no module under /usr/lib/python3/dist-packages"
fi

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings (above)"

echo "== desktop-file-validate, appstreamcli validate"
dpkg-deb -x "$deb" "$work/root"
if on LEXIVANE_GUI; then
    remarks="$(desktop-file-validate "$work/root/usr/share/applications/lexivane.desktop" 2>&1)" ||
        fail "desktop-file-validate: $remarks"
    [ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
    remarks="$(appstreamcli validate --no-net --pedantic \
        "$work/root/usr/share/metainfo/org.example.lexivane.metainfo.xml" 2>&1)" || fail "appstreamcli: $remarks"
    echo "$remarks"
    ! echo "$remarks" | grep -q '^[EWIP]:' || fail "appstreamcli has remarks (above)"
fi

echo "== apt-get install"
! dpkg-query -W lexivane >/dev/null 2>&1 || fail "lexivane is installed already: purge it first"
: >"$work/present"
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        echo "$path" >>"$work/present"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path exists already and would be replaced by the package"
    fi
done <"$work/paths"
installed=1
apt_get install "$deb"
version="$(dpkg-query -W -f '${Version}' lexivane)"

echo "== the installed programs"
[ "$(command -v lexivane-cli)" = /usr/bin/lexivane-cli ] || fail "lexivane-cli is not /usr/bin/lexivane-cli"
[ "$(/usr/bin/lexivane-cli --version)" = "lexivane-cli $version" ] ||
    fail "lexivane-cli --version says '$(/usr/bin/lexivane-cli --version)', not 'lexivane-cli $version'"
/usr/bin/lexivane-cli analyze "$source_dir/samples" >"$work/installed.tsv"
"$build/bin/lexivane-cli" analyze "$source_dir/samples" >"$work/built.tsv"
cmp "$work/installed.tsv" "$work/built.tsv" || fail "the installed lexivane-cli's table of samples/ differs from the build's"
rows="$(/usr/bin/lexivane-cli analyze /usr/share/doc/lexivane/examples | wc -l)"
[ "$rows" -eq "$(($(ls "$source_dir"/samples/*.txt | wc -l) + 1))" ] ||
    fail "analyze of /usr/share/doc/lexivane/examples wrote $rows lines"
for page in lexivane-cli $(on LEXIVANE_GUI && echo lexivane); do
    found="$(man -w "$page")" || fail "man -w $page finds no page"
    [ "$found" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page gives $found"
done
completed="$(bash -c 'source /usr/share/bash-completion/completions/lexivane-cli
    COMP_WORDS=(lexivane-cli analyze --format ""); COMP_CWORD=3; _lexivane_cli; echo "${COMPREPLY[*]}"')"
[ "$completed" = "tsv csv jsonl xlsx" ] || fail "the completion of analyze --format offers '$completed'"
if on LEXIVANE_GUI; then
    # The window starts (and stays up until it is stopped) on Qt's offscreen platform.
    status=0
    (cd / && QT_QPA_PLATFORM=offscreen HOME="$work" timeout 10 /usr/bin/lexivane >"$work/window.log" 2>&1) || status=$?
    [ "$status" = 124 ] || { cat "$work/window.log"; fail "the installed window ended with status $status"; }
fi
if on LEXIVANE_PYTHON; then
    module="$(cd / && /usr/bin/python3 -I -c 'import lexivane; print(lexivane.__file__)')" ||
        fail "python3 -c 'import lexivane' fails with the package installed"
    case "$module" in
        /usr/lib/python3/dist-packages/*) echo "import lexivane: $module" ;;
        *) fail "import lexivane found $module, not the package's module" ;;
    esac
fi

echo "== apt-get purge"
apt_get purge lexivane
installed=0
left=0
while read -r path; do
    if grep -qxF "$path" "$work/present"; then
        continue  # a folder that was there before, like /usr/bin
    fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$work/paths"
[ "$left" = 0 ] || fail "apt-get purge lexivane left files of the package"
echo "PASS: the package installs, works and purges without a trace"

echo "== a second build from a copy of the sources in another folder"
mkdir -p "$work/copy"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
done | tar --null -T - -cf - | tar -xf - -C "$work/copy"
options=(-DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DLEXIVANE_TESTS=OFF -DLEXIVANE_BENCH=OFF
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
for variable in CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_FLAGS CMAKE_CXX_FLAGS LEXIVANE_GUI LEXIVANE_PYTHON \
    LEXIVANE_WINDOW_FONT_DIR; do
    grep -q "^$variable:" "$build/CMakeCache.txt" && options+=("-D$variable=$(cached "$variable")")
done
cmake -S "$work/copy" -B "$work/other-build" -G Ninja "${options[@]}" >/dev/null
second="$(package_of "$work/other-build" "$work/other-package")"
if ! cmp "$deb" "$second"; then
    mkdir -p "$work/a" "$work/b"
    dpkg-deb -R "$deb" "$work/a"
    dpkg-deb -R "$second" "$work/b"
    diff -r "$work/a" "$work/b" | head -20 >&2 || true
    fail "two builds of one commit made different packages"
fi
echo "PASS: two builds in different folders made the same package ($(sha256sum <"$deb" | cut -c1-16))"
