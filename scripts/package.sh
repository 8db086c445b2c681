#!/usr/bin/env bash
# Builds the Debian package build-package/pemla_<version>_<arch>.deb: a stripped Release build
# made into a package by CPack. The build is the one scripts/run.sh makes (build-release), so an
# unchanged tree is not built again. Prints the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/common.sh"

pemla_install "${PEMLA_BUILD_PACKAGES[@]}" "${PEMLA_PACKAGE_PACKAGES[@]}"
mkdir -p "$root/build-package"
# Two runs at once (the tests of two builds) would share the build and the package folder.
exec 9>"$root/build-package/.lock"
flock 9
# Debian's hardening flags (fortified functions, stack protector, read-only relocations bound
# at start); without -g, as the package's program is stripped. Asked for from the source folder,
# as the flags name it, so that they are the same wherever this runs from.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g \
    dpkg-buildflags --get "$1"); }
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPEMLA_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$root/build-release" -j "$(nproc)" >/dev/null
rm -f "$root"/build-package/pemla_*.deb
cpack --config "$root/build-release/CPackConfig.cmake" -B "$root/build-package" \
    >"$root/build-package/cpack.log" 2>&1 || { cat "$root/build-package/cpack.log"; exit 1; }
ls "$root"/build-package/pemla_*.deb
