#!/usr/bin/env bash
# Installs what building, running and testing Lyrafen needs on Debian 12, skipping what is there.
set -euo pipefail
pkgs=(g++-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build make g++ clang libclang-rt-14-dev
      wine wine64 xvfb xauth x11-utils fonts-wqy-microhei imagemagick googletest libstb-dev locales
      sox lame twolame flac vorbis-tools pulseaudio pulseaudio-utils zip dpkg-dev ccache)
pkgs+=(fonts-symbola) # a face with the emoji and symbols of the other planes, for Wine's text fallback
pkgs+=(libvorbis-dev libogg-dev) # native builds of the Vorbis decoder: sanitizer tests, fuzzing
pkgs+=(libopus-dev libopusfile-dev) # native builds of the Opus decoder
pkgs+=(opus-tools) # opusenc/opusdec: Opus fixtures and their reference output
pkgs+=(ffmpeg) # AIFF-C G.711 fixtures (sox neither writes nor reads them) and their reference
pkgs+=(nasm) # FFmpeg's assembly, in the Windows build of the format add-ons
pkgs+=(clang-format git) # the format check of make test
pkgs+=(pkg-config libavformat-dev libavcodec-dev libavutil-dev) # the add-ons' core, natively
pkgs+=(ffmpeg) # also the format add-ons' fixtures (aac, alac, ac3, eac3, wmav2, tta) and reference
pkgs+=(musepack-tools) # mpcenc and mpcdec: Musepack fixtures and their reference decode
pkgs+=(python3) # fixtures and fuzz seeds written byte for byte (a Musepack last-frame count, FLAC frames)
pkgs+=(wavpack) # wavpack and wvunpack: WavPack fixtures and their reference decode
pkgs+=(libwavpack-dev) # the WavPack add-on's core, natively
pkgs+=(libopenmpt-dev openmpt123 pkg-config)  # tracker modules: native build and fuzzing, reference player
pkgs+=(libtag1-dev libutfcpp-dev) # tags natively; the UTF-8 helpers Debian builds TagLib with
pkgs+=(id3v2 eyed3 atomicparsley) # tagged fixtures (with flac's metaflac, vorbiscomment, ffmpeg)
pkgs+=(zlib1g-dev) # compressed modules, natively
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
# Root (as in a container, where sudo is often not installed) runs apt-get itself.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null ||
    { echo "install-deps: run as root, or install sudo, to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
