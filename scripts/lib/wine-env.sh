# Sourced by scripts/test, scripts/run and scripts/wine-run: a private Wine
# environment under a build folder. tw_wine_start DIR brings it up (Xvfb
# with a compositing manager, a Wine prefix kept in DIR/wine and reused,
# a warm wineserver, ALSA going to a file sink); tw_wine_stop stops exactly
# what tw_wine_start started, by PID. tw_wine_lanes N adds lanes 1..N-1
# beside it (scripts/lib/wine-lane runs a test in one).

TW_STARTED_PIDS=()
TW_LANE_PREFIXES=()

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

# ALSA's default device, in HOME/.asoundrc, writes raw files into SOUND_DIR.
tw_write_asoundrc() {
  cat >"$1/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$2/capture_%r_%c_%b_%f.raw"
  format "raw"
  truncate false
}
ASOUND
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
  tw_write_asoundrc "$HOME" "$TW_SOUND_DIR"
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

# Lanes: the tests that read the screen or the sound captures run side by side,
# each in a lane of its own: its own display with a compositing manager, its own
# prefix (linked from the first, with registry files of its own), home with
# .asoundrc, sound folder and bin/ (linked from the build's, so the files a test
# drops beside the program are its lane's alone). Lane 0 is the environment
# tw_wine_start made. DIR/wine/lanes.json tells ctest the lanes (the win32 test
# preset names it); DIR/wine/lanes/K/env, what a lane's test exports.
tw_wine_lanes() {
  local count="$1" main="$TW_WINE_DIR" build k lane display
  build="$(dirname "$main")"
  local main_display="$DISPLAY" main_prefix="$WINEPREFIX" main_home="$HOME"
  local main_sound="$TW_SOUND_DIR"
  rm -rf "$main/lanes"
  mkdir -p "$main/lanes"
  : >"$main/lanes/lock"
  local json='{"version": {"major": 1, "minor": 0}, "local": [{"lanes": [{"id": "0", "slots": 1}'
  for ((k = 1; k < count; k++)); do
    lane="$main/lanes/$k"
    mkdir -p "$lane/wine/home" "$lane/wine/sound"
    # The prefix's registry files are written in place, so each lane has copies.
    cp -al "$main_prefix" "$lane/wine/prefix"
    local f
    for f in "$lane"/wine/prefix/*.reg; do
      cp --remove-destination "$main_prefix/${f##*/}" "$f"
    done
    cp -al "$build/bin" "$lane/bin"
    tw_start_display "$lane/wine"
    display="$DISPLAY"
    tw_write_asoundrc "$lane/wine/home" "$lane/wine/sound"
    cat >"$lane/env" <<ENV
export DISPLAY="$display" WINEPREFIX="$lane/wine/prefix" HOME="$lane/wine/home"
export TW_SOUND_DIR="$lane/wine/sound" TW_WINE_DIR="$lane/wine"
TW_LANE_FROM="$build/bin" TW_LANE_TO="$lane/bin"
ENV
    TW_LANE_PREFIXES+=("$lane/wine/prefix")
    json+=", {\"id\": \"$k\", \"slots\": 1}"
  done
  export DISPLAY="$main_display"
  # Their servers warm, their services settled, all at once; each lane's services (the
  # desktop's explorer among them) on its own display.
  local booting=()
  for ((k = 1; k < count; k++)); do
    (source "$main/lanes/$k/env"; wineserver -p; wine wineboot </dev/null >/dev/null 2>&1 || true) &
    booting+=($!)
  done
  for k in "${booting[@]}"; do wait "$k"; done
  export WINEPREFIX="$main_prefix" HOME="$main_home" TW_SOUND_DIR="$main_sound"
  echo "$json]}]}" >"$main/lanes.json"
}

tw_wine_stop() {
  local prefix
  for prefix in "${TW_LANE_PREFIXES[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wineserver -w >/dev/null 2>&1 || true
  done
  TW_LANE_PREFIXES=()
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
TW_LANE_PREFIXES=()
}
