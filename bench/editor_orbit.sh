#!/usr/bin/env bash
# Frames per second of the real editor orbiting the maximal textured object
# in a 1920 x 1080 view: under Xvfb, an arrow key is held (xdotool keydown,
# the server's key repeat every 2 ms) and the frames are counted from the
# editor's own frame log (GV_FRAME_LOG). GV_THREADS passes through.
# Usage: bench/editor_orbit.sh [BUILD_DIR] [DISPLAY_NUMBER] [SECONDS] [KEY]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/rel}"
display="${2:-86}"
seconds="${3:-5}"
key="${4:-Left}"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/bench/maximal_object_file" "$work"
# A settings file of its own: the view 1920 x 1080, every face textured.
mkdir -p "$work/config/Taldreth"
printf '[General]\nWidth=1920\nHeight=1080\nTexWidth=256\nTexHeight=256\nViewUnSel=3\nViewSel=3\n' \
  > "$work/config/Taldreth/Editor.conf"

Xvfb ":$display" -screen 0 3840x2160x24 -nolisten tcp -ardelay 100 -arinterval 2 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" HOME="$work" GV_FRAME_LOG="$work/frames.log"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$build/gvedit" "$work/bench.geo" "$work/bench.pcx" >/dev/null 2>&1 &
pids+=($!)
window="$(xdotool search --sync --onlyvisible --name 'bench.geo' | head -n 1)"
# The keys act on the window the pointer was last in.
xdotool mousemove --window "$window" 400 400
sleep 1
xdotool key --window "$window" ctrl+f   # Frame All: the object fills the view
sleep 1
echo "main window: $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p') (with menu and status bar)"

before="$(wc -l < "$work/frames.log")"
[ -n "${GV_ORBIT_SHOT:-}" ] && import -display ":$display" -window root "$GV_ORBIT_SHOT"
xdotool keydown "$key"
sleep "$seconds"
xdotool keyup "$key"
sleep 0.2

# Frames drawn while the key was held: the rate between the first and the
# last of them.
tail -n "+$((before + 1))" "$work/frames.log" | awk -v threads="${GV_THREADS:-default}" '
  NR == 1 { first = $3 }
  { last = $3; n = NR }
  END {
    if (n < 2) { print "no frames counted"; exit 1 }
    printf "frames=%d seconds=%.3f fps=%.1f threads=%s\n", n - 1, (last - first) / 1e6, (n - 1) * 1e6 / (last - first), threads
  }'
