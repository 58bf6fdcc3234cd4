#!/usr/bin/env bash
# Fetches and unpacks a Debian 12 source package by name, without touching the machine's apt
# sources: a private deb-src list, package lists and download folder under the cache.
#
#   tools/debian-source.sh PACKAGE     prints the unpacked source folder
#
# The cache lives outside the clone (LYRAFEN_CACHE, default ~/.cache/lyrafen), so every clone
# and CI run on this machine shares it. The folder is named PACKAGE-VERSION; a newer version in
# bookworm-security or bookworm-updates wins over bookworm's. Safe to call from several
# processes at once (one lock per cache).
set -euo pipefail
pkg=${1:?usage: debian-source.sh PACKAGE}
cache=${LYRAFEN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lyrafen}
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src" "$cache/dl"

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")

exec 9>"$cache/.lock"
flock 9

cat > "$apt_dir/sources.list.new" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"

# Refresh the lists once a day; an offline machine keeps using what it has.
stamp=$apt_dir/updated
if [ ! -e "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  if apt-get "${apt_opts[@]}" -qq update >&2; then touch "$stamp"; fi
fi

# The newest version wins; one the mirror cannot deliver (a security update not yet on it)
# gives way to the next, and is tried again once the lists have been refreshed.
versions=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null |
  sed -n 's/^Version: //p' | sort -Vru)
[ -n "$versions" ] || { echo "debian-source: no source package '$pkg'" >&2; exit 1; }
for version in $versions; do
  plain=${version#*:}
  dest=$cache/src/$pkg-$plain
  [ -e "$dest/.unpacked" ] && break
  dl=$cache/dl/$pkg-$plain
  [ -e "$dl/.unavailable" ] && [ "$dl/.unavailable" -nt "$stamp" ] && continue
  mkdir -p "$dl"
  # apt checks what it downloads against the package lists. Some mirrors lack the upstream
  # tarball's detached signature (.asc), which unpacking does not need: go on when apt
  # fetched the .dsc and the tarballs; dpkg-source fails below if a part it needs is missing.
  if ! (cd "$dl" && apt-get "${apt_opts[@]}" -qq source --download-only "$pkg=$version" >&2) &&
    ! { [ -e "$dl/${pkg}_${plain}.dsc" ] && ls "$dl"/*.tar.* >/dev/null 2>&1; }; then
    echo "debian-source: $pkg $version cannot be downloaded; trying an older version" >&2
    touch "$dl/.unavailable"
    continue
  fi
  rm -rf "$dest"
  dpkg-source --no-check -x "$dl/${pkg}_${plain}.dsc" "$dest" >&2
  # dpkg-source leaves copies of the tarballs beside the folder; the download folder has them.
  find "$cache/src" -maxdepth 1 -type f -name "${pkg}_*" -delete
  touch "$dest/.unpacked"
  break
done
[ -e "$dest/.unpacked" ] || { echo "debian-source: no version of $pkg could be fetched" >&2; exit 1; }
echo "$dest"
