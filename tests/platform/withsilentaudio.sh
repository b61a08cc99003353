#!/usr/bin/env bash
# Runs a command beside a PulseAudio server of its own whose only output is a silent sink, so
# that sound really goes through Qt's audio output without a sound card. Exits 77 (skipped)
# when PulseAudio is not installed.
set -euo pipefail
command -v pulseaudio >/dev/null || exit 77
runtime=$(mktemp -d)
server=
# The command's own status is the script's: however the server ends, it is no failure of the test.
cleanup() {
  local status=$?
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$runtime"
  exit "$status"
}
trap cleanup EXIT
HOME=$runtime XDG_RUNTIME_DIR=$runtime pulseaudio -n --daemonize=no --use-pid-file=no \
  --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=silent" \
  --load="module-native-protocol-unix socket=$runtime/native auth-anonymous=1" \
  >"$runtime/server.log" 2>&1 &
server=$!
# A busy machine can take seconds to start the server; without it the tests would quietly run as
# if there were no audio device.
for _ in $(seq 600); do
  [ -S "$runtime/native" ] && break
  sleep 0.05
done
if [ ! -S "$runtime/native" ]; then
  echo "withsilentaudio: PulseAudio did not start:" >&2
  cat "$runtime/server.log" >&2
  exit 1
fi
KVIZORY_SILENT_AUDIO=1 PULSE_SERVER=unix:$runtime/native "$@"
