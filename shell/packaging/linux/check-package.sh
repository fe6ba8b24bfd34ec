#!/usr/bin/env bash
# Unpacks the .deb into a scratch root and checks what a user's system would get from it. The
# desktop tests then start the program from that root (e2e/desktop-installed.test.mjs).
#   check-package.sh PACKAGE.deb ROOT
set -euo pipefail
package="$1"
root="$2"
rm -rf "$root"
dpkg -x "$package" "$root"

for file in usr/bin/corvane usr/bin/corvane-server \
  usr/share/applications/com.nandellabs.corvane.desktop \
  usr/share/metainfo/com.nandellabs.corvane.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/com.nandellabs.corvane.svg \
  usr/share/icons/hicolor/256x256/apps/com.nandellabs.corvane.png \
  usr/share/icons/hicolor/48x48/apps/com.nandellabs.corvane.png \
  usr/share/man/man1/corvane-server.1.gz; do
  [ -e "$root/$file" ] || { echo "missing from the package: /$file" >&2; exit 1; }
done
for binary in corvane corvane-server; do
  if ! file "$root/usr/bin/$binary" | grep -q ', stripped'; then
    echo "/usr/bin/$binary is not stripped" >&2
    exit 1
  fi
done
desktop-file-validate "$root/usr/share/applications/com.nandellabs.corvane.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.nandellabs.corvane.metainfo.xml"
man --warnings -l "$root/usr/share/man/man1/corvane-server.1.gz" >/dev/null

# The package, its metainfo release and its manual page all name the project's one version.
version=$(dpkg-deb --field "$package" Version)
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/com.nandellabs.corvane.metainfo.xml" ||
  { echo "the metainfo's release is not the package's version $version" >&2; exit 1; }
zgrep -qF "Corvane Enterprise $version" "$root/usr/share/man/man1/corvane-server.1.gz" ||
  { echo "the manual page does not name the package's version $version" >&2; exit 1; }

echo "The package checks out: $package"
