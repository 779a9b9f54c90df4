#!/usr/bin/env bash
# Every library the program opens at run time (the file names its lazily
# opened libraries give) belongs to a package the Debian package's Depends
# names: dpkg-shlibdeps sees only the libraries the program links.
#   bash tests/install/runtime-libraries-declared.sh <source folder>
set -euo pipefail
cd "$1"
depends=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' cmake/VelzarPackage.cmake)
[ -n "$depends" ] || { echo "no Depends in cmake/VelzarPackage.cmake"; exit 1; }
files=$(grep -rhoE 'LibraryFile = "[^"]+"' --include='*.cpp' . | sed 's/.*"\(.*\)"/\1/' | sort -u)
[ -n "$files" ] || { echo "no run-time library names found in the sources"; exit 1; }
status=0
for file in $files; do
  package=$(dpkg -S "*/$file" 2>/dev/null | head -n 1 | cut -d: -f1)
  if [ -z "$package" ]; then
    echo "$file: no installed package holds it"; status=1
  elif ! printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package"; then
    echo "$file: its package $package is not in Depends ($depends)"; status=1
  else
    echo "$file: $package"
  fi
done
exit $status
