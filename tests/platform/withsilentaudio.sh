#!/usr/bin/env bash
# Runs a command beside a PulseAudio server of its own whose only output is a silent sink, so
# that sound really goes through Qt's audio output without a sound card. Exits 77 (skipped)
# when PulseAudio is not installed.
set -euo pipefail
command -v pulseaudio >/dev/null || exit 77
runtime=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
HOME=$runtime XDG_RUNTIME_DIR=$runtime pulseaudio -n --daemonize=no --use-pid-file=no \
  --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=silent" \
  --load="module-native-protocol-unix socket=$runtime/native auth-anonymous=1" \
  >"$runtime/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  [ -S "$runtime/native" ] && break
  sleep 0.05
done
PULSE_SERVER=unix:$runtime/native "$@"
