#!/bin/bash
# The Debian package of the build: its file list is the installed layout with nothing
# in bin/ but the two programs, its dependencies name ncursesw, lintian finds no error,
# and installing and removing it in a private dpkg root leaves nothing behind.
set -u
BUILD="$1"
SOURCE="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# dpkg looks for ldconfig and start-stop-daemon even in a private root; an ordinary user's
# PATH lacks the folders they are in.
export PATH="$PATH:/usr/sbin:/sbin"

for tool in cpack dpkg-deb dpkg dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/ensure-deps.sh installs it)"
done
cpack --config "$BUILD/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
packages=("$work"/out/zorbel_*_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no zorbel_<version>_<arch>.deb"
deb="${packages[0]}"
arch=$(dpkg --print-architecture)
case "$(basename "$deb")" in
    zorbel_*_"$arch".deb) ;;
    *) fail "$(basename "$deb") is not named zorbel_<version>_$arch.deb" ;;
esac

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' | grep -v '/$' | sort >"$work/files"
expected=(usr/bin/zorbel usr/bin/exminst usr/share/zorbel/ZORBEL.HLP
    usr/share/doc/zorbel/README.md usr/share/doc/zorbel/copyright
    usr/share/bash-completion/completions/zorbel usr/share/zsh/vendor-completions/_zorbel
    usr/share/fish/vendor_completions.d/zorbel.fish)
for example in "$SOURCE"/examples/*; do
    expected+=("usr/share/doc/zorbel/examples/$(basename "$example")")
done
for page in "$SOURCE"/man/*.1; do
    [ -e "$page" ] && expected+=("usr/share/man/man1/$(basename "$page").gz")
done
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/files" || fail "$file is not in the package"
done
bin_files=$(grep '^usr/bin/' "$work/files" | sort | tr '\n' ' ')
[ "$bin_files" = "usr/bin/exminst usr/bin/zorbel " ] || fail "usr/bin/ holds: $bin_files"
if grep -v -e '^usr/bin/' -e '^usr/share/zorbel/' -e '^usr/share/doc/zorbel/' \
    -e '^usr/share/man/man1/' -e '^usr/share/bash-completion/completions/zorbel$' \
    -e '^usr/share/zsh/vendor-completions/_zorbel$' \
    -e '^usr/share/fish/vendor_completions.d/zorbel.fish$' "$work/files"; then
    fail "files outside the layout (above)"
fi
dpkg-deb -f "$deb" Depends | grep -q 'libncursesw' || fail "Depends names no libncursesw"
dpkg-deb -f "$deb" Depends | grep -q 'libpangocairo' || fail "Depends names no libpangocairo"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "Depends names no font"

lintian --allow-root "$deb" >"$work/lintian" 2>&1
[ $? -le 1 ] || { cat "$work/lintian" >&2; fail "lintian could not check the package"; }
if grep '^E:' "$work/lintian"; then fail "lintian errors (above)"; fi

# A private dpkg root: the package's files only, no maintainer scripts to run.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_private() {
    dpkg --root="$root" --force-not-root --force-script-chrootless --force-depends "$@" \
        >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg $*"; }
}
dpkg_private -i "$deb"
[ -x "$root/usr/bin/zorbel" ] && [ -f "$root/usr/share/zorbel/ZORBEL.HLP" ] ||
    fail "dpkg -i did not install the layout"
version=$(dpkg-deb -f "$deb" Version)
output=$("$root/usr/bin/zorbel" --version </dev/null 2>&1) ||
    fail "zorbel --version ended with $?: $output"
grep -qF "$version" <<<"$output" || fail "zorbel --version printed: $output"
dpkg_private -r zorbel
[ ! -e "$root/usr" ] || { find "$root/usr" >&2; fail "dpkg -r left files behind (above)"; }
echo "PASS: Debian package $(basename "$deb")"
