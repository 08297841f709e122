# Debian 12 packages the board needs, and a function that installs the
# missing ones. Sourced by tools/run and tools/test.

# Building the core, the window and the benchmarks; the fonts give the panel
# its Cyrillic captions where "MS Sans Serif" is absent.
BOARD_BUILD_PACKAGES=(
    g++ make cmake pkg-config
    googletest libgtest-dev libbenchmark-dev
    qt6-base-dev libgl-dev
    fonts-dejavu-core
)
# Checking the code as CI does.
BOARD_TEST_PACKAGES=(clang-format)
# tools/screenshot: a virtual X server, a pointer to click with, a camera.
BOARD_SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick)

# ensure_packages PACKAGE...: installs what is missing with apt-get when run as
# root; otherwise prints the apt-get line to run and fails.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "These Debian packages are missing. Install them, then run this command again:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        return 1
    fi
}
