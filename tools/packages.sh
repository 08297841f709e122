# Debian 12 packages the board needs, and a function that installs the
# missing ones. Sourced by tools/run, tools/test, tools/fuzz, tools/package,
# tools/screenshot and ui/fonts/subset.

# Building the program: the core and the window. The window embeds its own
# face, so no font package is needed to run it; Qt's Russian translation
# (qt6-translations-l10n) gives Qt's own dialogs their Russian words, in the
# program tools/run starts and in the tests that check them.
BOARD_BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev libgl-dev qt6-translations-l10n)
# Building and running the tests and benchmarks, and checking the code as CI
# does. srecord's srec_cat is the independent reader of the Intel HEX files
# the board writes; the window's tests turn Qt's accessibility on through
# Qt's private headers.
BOARD_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang-format srecord
    qt6-base-private-dev)
# tools/fuzz: clang, and the compiler runtime with libFuzzer
# (libclang_rt.fuzzer) and the sanitizers, which clang only recommends.
BOARD_FUZZ_PACKAGES=(cmake make clang libclang-rt-14-dev)
# The screen-reader tests: a virtual X server, a private D-Bus session with the
# accessibility bus, and Python's AT-SPI client; and Orca itself speaking
# through speech-dispatcher's espeak-ng module (which plays into ALSA's null
# device: no sound card is needed), with xdotool to type the keys; Orca runs
# in the Russian locale, which the locales package generates.
BOARD_SCREEN_READER_PACKAGES=(xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    orca speech-dispatcher speech-dispatcher-espeak-ng xdotool locales)
# tools/package: CPack's Debian generator finds the shared libraries the
# program needs with dpkg-shlibdeps (dpkg-dev), which asks `file` what each
# installed file is.
BOARD_DEB_PACKAGES=(dpkg-dev file)
# tools/test: checking the package: its desktop entry, AppStream data, file
# types (update-mime-database) and manual pages (man, lexgrog).
BOARD_DEB_CHECK_PACKAGES=(desktop-file-utils appstream lintian shared-mime-info man-db)
# ui/fonts/subset: the faces the window embeds are cut from these.
BOARD_FONT_PACKAGES=(fonts-dejavu-core fonttools)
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
        # In the background, with a line every 30 seconds: on a fresh machine
        # this takes minutes.
        { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
            >/dev/null &
        local pid=$! waited=0
        while kill -0 "$pid" 2>/dev/null; do
            sleep 1
            waited=$((waited + 1))
            if [ $((waited % 30)) -eq 0 ]; then echo "   still installing: $waited s"; fi
        done
        wait "$pid"
    else
        echo "These Debian packages are missing. Install them, then run this command again:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        return 1
    fi
}
