#!/usr/bin/env bash
# Puts the HTTP library's single header, httplib.h, in the folder DEST (the Windows
# cross-build compiles it into the program). Debian's libcpp-httplib-dev splits the
# library into a header and a Linux shared library, so the header comes from Debian's
# source package of the same version, with Debian's patches applied. apt works in a
# folder of its own here: the machine's package lists and sources stay as they are.
set -euo pipefail
dest=$1
mkdir -p "$dest"
[ -f "$dest/httplib.h" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/sources"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$work/sources/debian.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/sources"
             -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
# The version the Linux build uses, when it is installed.
version=$(dpkg-query -W -f='${Version}' libcpp-httplib-dev 2>/dev/null || true)
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "cpp-httplib${version:+=$version}")
mkdir "$work/src"
tar -xf "$work"/cpp-httplib_*.orig.tar.* -C "$work/src" --strip-components=1
tar -xf "$work"/cpp-httplib_*.debian.tar.* -C "$work/src"
if [ -f "$work/src/debian/patches/series" ]; then
  while read -r patch; do
    [ -n "$patch" ] && [ "${patch#\#}" = "$patch" ] && patch -s -d "$work/src" -p1 <"$work/src/debian/patches/$patch"
  done <"$work/src/debian/patches/series"
fi
cp "$work/src/httplib.h" "$work/src/LICENSE" "$dest/"
