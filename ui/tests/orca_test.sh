#!/usr/bin/env bash
# Runs Orca, the screen reader, against the program and checks what it says:
# orca_test.py types keys and matches Orca's speech against its table of
# steps. Everything happens in a private world made here and removed after:
#   - a home folder with its own XDG folders (config, data, cache, runtime);
#   - ALSA's default device is a null device, so the speech synthesizer has
#     somewhere to play on a machine without a sound card (without one,
#     speech-dispatcher waits for the sound device forever);
#   - speech-dispatcher plays through ALSA with the espeak-ng module;
#   - Orca's settings: speech on, braille off (there is no braille display);
#   - a private D-Bus session (and so a private accessibility bus), in which
#     orca_test.py starts a virtual X server, Orca and the program.
# Usage: orca_test.sh PROGRAM
# With BOARD_ORCA_LOG=FILE, Orca's whole debug log is kept in FILE: every
# event it heard and everything it said, for writing a new step.
set -u
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

scratch="$(mktemp -d)"
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Speech-dispatcher, started by Orca on its first words, leaves the session:
# stopped here by the number in its PID file, as a last resort when
# orca_test.py could not stop it.
stop_speech_server() {
    local file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" pid
    [ -s "$file" ] || return 0
    pid="$(cat "$file")"
    if grep -qF "$XDG_RUNTIME_DIR" "/proc/$pid/cmdline" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
    fi
}
cleanup() {
    stop_speech_server
    rm -rf "$scratch"
}
trap cleanup EXIT

printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
Timeout 5
EOF

cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableSpeech": true, "speechServerFactory": "speechdispatcherfactory",
                "enableBraille": false},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
EOF

# Orca and speech-dispatcher run in ru_RU.UTF-8, as on the students'
# desktops: Orca takes the language of what it says from the locale, and asks
# speech-dispatcher for a Russian voice (in C.UTF-8 it marks every sentence
# as English, and the English voice spells Cyrillic letter by letter). The
# locale comes from the locales package (tools/packages.sh), generated here
# once when missing: that takes root.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    if [ "$(id -u)" -eq 0 ] && [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
        if grep -q '^# *ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
            sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        elif ! grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen; then
            echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
        fi
        locale-gen >/dev/null
    fi
    if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
        echo "orca_test.sh: the locale ru_RU.UTF-8 is missing; as root, install the package" \
            "locales and run: sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&" \
            "locale-gen" >&2
        exit 1
    fi
fi
export LANG=ru_RU.UTF-8 LANGUAGE=ru
unset LC_ALL LC_MESSAGES
export GSETTINGS_BACKEND=memory
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# orca_test.py keeps its own time limits; this one is the last resort.
timeout -k 5 260 dbus-run-session -- /usr/bin/python3 "$here/orca_test.py" "$program" "$scratch"
status=$?
cleanup
trap - EXIT
exit "$status"
