#!/usr/bin/env bash
# Private Wine environment for running and testing Lyrafen.
#
#   source tools/wine-env.sh <state-dir>   # exports WINEPREFIX, LOCPATH, LANG, DISPLAY, ...
#   wine_env_up                            # boots the prefix, starts Xvfb and a kept-alive wineserver
#   wine_env_down                          # stops them again
#
# The prefix lives inside the build tree, never in ~/.wine. Audio drivers are off by
# default so the player's silent, clock-paced output is used; set LYRAFEN_WINE_AUDIO=1
# to keep them.
WINE_STATE_DIR=$(mkdir -p "${1:?state dir}" && cd "$1" && pwd)
export WINE_STATE_DIR
export WINEPREFIX="$WINE_STATE_DIR/wineprefix"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
if [ "${LYRAFEN_WINE_AUDIO:-0}" = 1 ]; then
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
else
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv="
fi
# Wine takes the ANSI code page from the C-type locale: without a loadable zh_CN locale
# it silently falls back to 1252 and every GBK text breaks. The tests of other systems' code
# pages run one process in another locale (LYRAFEN_WINE_LOCALE, e.g. ja_JP.UTF-8 for 932,
# en_US.UTF-8 for 1252); the prefix itself is left as it is.
export LOCPATH="$WINE_STATE_DIR/locale"
WINE_LOCALES="zh_CN ja_JP en_US"
unset LC_ALL
wine_env_lang() {
  local want=${LYRAFEN_WINE_LOCALE:-zh_CN.UTF-8}
  if [ ! -d "$LOCPATH/$want" ]; then
    # Before wine_env_up has made the locales there is nothing to take yet; a locale a run
    # asks for by name must be there, or the run would go on in another code page.
    [ -n "${LYRAFEN_WINE_LOCALE:-}" ] &&
      echo "wine-env: locale $want is missing under $LOCPATH (wine_env_up makes it)" >&2
    return 1
  fi
  export LANG=$want
  # Set for one process only: LC_ALL outranks whatever LC_* the caller's shell carries.
  if [ -n "${LYRAFEN_WINE_LOCALE:-}" ]; then export LC_ALL=$want; fi
}
wine_env_lang 2>/dev/null || true

# Debian's Wine has no preloader, so nothing holds the low addresses Wine needs before the
# kernel places the program break. With the kernel's randomisation the break of the loader
# (a fixed-address program at 0x7d000000) lands anywhere in the gigabyte above it, and about
# one start in a thousand it lands in the window where Wine maps the shared user data
# (0x7ff00000-0x7fff0000): that process dies before running any code ("failed to map the
# shared user data"; CreateProcess fails with error 1359). So every Wine process started
# here runs without address-space randomisation: `wine` and `wine-stable` (which wineboot,
# winepath and the other tools call) go through a wrapper that starts them under
# `setarch -R`, and the processes they start inherit it.
#
# Where that personality is refused (a container's default seccomp profile refuses it), the
# wrappers start Wine as it is: the rare failed start is better than none at all. Each
# wrapper folder holds a marker file; the real programs are looked up with every such folder
# taken out of PATH (this clone's and any other clone's a caller's PATH carries), and PATH
# keeps only this clone's.
WINE_WRAPPER_MARK=.lyrafen-wine-wrappers
wine_env_path_without_wrappers() {
  local dir out="" IFS=:
  for dir in $PATH; do
    [ -n "$dir" ] && [ -e "$dir/$WINE_WRAPPER_MARK" ] && continue
    # A wrapper folder written before folders were marked.
    [ -f "$dir/wine" ] && case $(sed -n 2p "$dir/wine" 2>/dev/null) in
      "exec setarch -R "*) continue ;;
    esac
    out=${out:+$out:}$dir
  done
  printf '%s' "$out"
}

wine_env_wrappers() {
  local bin="$WINE_STATE_DIR/bin" name real script launcher path
  path=$(wine_env_path_without_wrappers)
  if [ -z "${LYRAFEN_WINE_SETARCH:-}" ]; then
    LYRAFEN_WINE_SETARCH=0
    setarch -R true >/dev/null 2>&1 && LYRAFEN_WINE_SETARCH=1
    export LYRAFEN_WINE_SETARCH
  fi
  launcher="exec"
  [ "$LYRAFEN_WINE_SETARCH" = 1 ] && launcher="exec setarch -R"
  mkdir -p "$bin"
  touch "$bin/$WINE_WRAPPER_MARK"
  for name in wine wine-stable; do
    real=$(PATH=$path command -v "$name") || continue
    script=$(printf '#!/bin/sh\n%s %q "$@"' "$launcher" "$real")
    # Tests source this file in parallel: write a changed wrapper aside, then move it in.
    [ -x "$bin/$name" ] && [ "$(cat "$bin/$name")" = "$script" ] && continue
    printf '%s\n' "$script" > "$bin/$name.$$" && chmod +x "$bin/$name.$$" &&
      mv -f "$bin/$name.$$" "$bin/$name"
  done
  export PATH="$bin${path:+:$path}"
}
wine_env_wrappers

wine_env_log() { echo "wine-env: $*" >&2; }

wine_env_locale() {
  local l
  mkdir -p "$LOCPATH"
  for l in $WINE_LOCALES; do
    [ -d "$LOCPATH/$l.UTF-8" ] && continue
    LC_ALL=C localedef -i "$l" -f UTF-8 "$LOCPATH/$l.UTF-8" >/dev/null 2>&1
    [ -d "$LOCPATH/$l.UTF-8" ] || { wine_env_log "localedef $l failed"; return 1; }
  done
  wine_env_lang
}

wine_env_display() {
  if [ -n "${LYRAFEN_KEEP_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n start=$((90 + RANDOM % 400))
  # A random start keeps parallel runs from racing for the same display number.
  for n in $(seq "$start" $((start + 100))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! > "$WINE_STATE_DIR/xvfb.pid"
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; echo ":$n" > "$WINE_STATE_DIR/display"; return 0; }
      kill -0 "$(cat "$WINE_STATE_DIR/xvfb.pid")" 2>/dev/null || break
      sleep 0.1
    done
  done
  wine_env_log "no free X display"; return 1
}

wine_env_prefix() {
  if [ ! -f "$WINEPREFIX/.lyrafen-ready" ]; then
    rm -rf "$WINEPREFIX"
    timeout 300 wineboot -i >/dev/null 2>&1 || { wine_env_log "wineboot failed"; return 1; }
    # No window manager here: unmanaged windows avoid a 2 s wait on every DestroyWindow,
    # and a crash must end the process instead of waiting on a dialog.
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    timeout 60 wineserver -w 2>/dev/null || true
    touch "$WINEPREFIX/.lyrafen-ready"
  fi
  wine_env_fonts
}

# Windows falls back to Segoe UI Emoji for a character outside the basic plane (an emoji in a
# file name) that the text's face lacks. Wine's Uniscribe takes its fallback face for such
# characters from its own key (value "0": the script it gives surrogate pairs, which has no
# OpenType tag); without one it draws a box. Symbola (fonts-symbola) has those glyphs.
# Written into every prefix that lacks it, also those made before it was needed.
wine_env_fonts() {
  grep -q '^\[Software\\\\Wine\\\\Uniscribe\\\\Fallback\]' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  fc-list 2>/dev/null | grep -q ': Symbola:' || { wine_env_log "fonts-symbola is missing: emoji draw as boxes"; return 0; }
  timeout 60 wine reg add 'HKCU\Software\Wine\Uniscribe\Fallback' /v 0 /t REG_SZ /d Symbola /f >/dev/null 2>&1 || true
}

wine_env_up() {
  wine_env_locale || return 1
  wine_env_display || return 1
  wine_env_prefix || return 1
  wineserver -p >/dev/null 2>&1
  # The first Wine process starts the prefix's services, which inherit its output handles;
  # start them here, detached, so no test runner later waits on a pipe they hold open.
  timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null
  return 0
}

wine_env_down() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -f "$WINE_STATE_DIR/xvfb.pid" ]; then
    kill "$(cat "$WINE_STATE_DIR/xvfb.pid")" 2>/dev/null || true
    rm -f "$WINE_STATE_DIR/xvfb.pid" "$WINE_STATE_DIR/display"
  fi
}
