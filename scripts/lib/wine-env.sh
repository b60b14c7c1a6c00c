# Sourced by scripts/test, scripts/run and scripts/wine-run: a private Wine
# environment under a build folder. tw_wine_start DIR brings it up (Xvfb
# with a compositing manager, a Wine prefix kept in DIR/wine and reused,
# a warm wineserver, ALSA going to a file sink); tw_wine_stop stops exactly
# what tw_wine_start started, by PID.

TW_STARTED_PIDS=()

tw_log() { echo "$*" >&2; }

# The prefix is made once per build folder: wineboot takes ~15 s.
tw_wine_prefix() {
  local prefix="$1"
  if [ -f "$prefix/.tw-ready" ]; then return 0; fi
  rm -rf "$prefix"
  mkdir -p "$prefix"
  tw_log "wine: creating the prefix in $prefix (once per build folder)"
  wineboot -i </dev/null >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f </dev/null >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.tw-ready"
}

tw_start_display() {
  # -displayfd picks a free display number and tells it once the server listens.
  local fifo dir="$1"
  fifo="$dir/displayfd"
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -ac 3>"$fifo" >/dev/null 2>&1 &
  TW_STARTED_PIDS+=($!)
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  xcompmgr >/dev/null 2>&1 &
  TW_STARTED_PIDS+=($!)
}

tw_wine_start() {
  local dir
  dir="$(realpath -m "$1")"
  mkdir -p "$dir/wine/home" "$dir/wine/sound"
  export TW_WINE_DIR="$dir/wine"
  export WINEPREFIX="$dir/wine/prefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
  # ALSA reads ~/.asoundrc: a private home routes the default device to files.
  export HOME="$dir/wine/home"
  export TW_SOUND_DIR="$dir/wine/sound"
  cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$TW_SOUND_DIR/capture_%r_%c_%b_%f.raw"
  format "raw"
  truncate false
}
ASOUND
  if [ -z "${TW_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    tw_start_display "$dir/wine"
  fi
  tw_wine_prefix "$WINEPREFIX"
  # A warm server makes each process start in well under a second; wineboot
  # afterwards lets its services settle so they hold no pipes of ours.
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1 || true
  export TW_WINE_ACTIVE=1
}

tw_wine_stop() {
  if [ -n "${TW_WINE_ACTIVE:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    TW_WINE_ACTIVE=
  fi
  local pid
  for pid in "${TW_STARTED_PIDS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
  done
  for pid in "${TW_STARTED_PIDS[@]}"; do
    wait "$pid" >/dev/null 2>&1 || true
  done
  TW_STARTED_PIDS=()
}
