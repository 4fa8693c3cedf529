# Sourced by run.sh, test.sh and bench.sh: installs the Debian packages that are missing.
# As root it runs apt-get itself; otherwise through sudo when there is one; otherwise it
# prints the exact command and stops.

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "Please run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# What building the viewer needs, Little-CMS for the profiles users bring, and the software
# rasteriser that draws into any X display.
BUILD_PACKAGES=(cmake ninja-build g++ freeglut3-dev liblcms2-dev libgl1-mesa-dri)

# What the tests need besides: GoogleTest; Xvfb and XTest for the real-window tests and the
# screenshot tools; libpng for those tools; the sanitizer run-times, threads' too; dpkg-shlibdeps
# and file, with which CPack writes the Debian package's dependencies; python3, which reads gamut-info's
# JSON and meshes in its end-to-end test; assimp-utils, a real mesh client that loads the meshes;
# chromium, a real browser that draws the SVG pictures, in the font they name (fonts-dejavu-core);
# clang and its run-times (libFuzzer among them) for the fuzz targets.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev libpng-dev libasan8 libubsan1 libtsan2
    dpkg-dev file python3 assimp-utils chromium fonts-dejavu-core clang libclang-rt-14-dev)
