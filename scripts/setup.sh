# Sourced by scripts/play and scripts/test: the repository root, the Debian packages a build
# needs, and configuring and building with CMake. KARVEN_JOBS sets how many jobs build and test
# at once (all processors by default).

set -euo pipefail

KARVEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KARVEN_JOBS="${KARVEN_JOBS:-$(nproc 2>/dev/null || echo 4)}"

# What every build needs; the steps add their own.
KARVEN_BUILD_PACKAGES=(g++ make cmake pkg-config libpng-dev libgif-dev)

say() { printf '\n== %s\n' "$*"; }

# Under CI (CI=true) every test must run: what would be skipped where a tool is missing fails.
under_ci() { [[ "${CI:-}" == true ]]; }

# Installs those of the given Debian packages that the machine lacks: apt-get update first, and
# sudo when not root. Nothing is touched when all are there. apt-get waits up to ten minutes for
# another apt or dpkg (an update running in the background) to let go of its lock.
need_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "not a Debian or Ubuntu system: make sure these are installed: $*" >&2
        return 0
    fi
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then return 0; fi
    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "these packages are missing and sudo is not available: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    say "installing ${missing[*]}"
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE_OPTION...]: a build of the whole tree in $KARVEN_ROOT/DIR.
configure_and_build() {
    local dir="$KARVEN_ROOT/$1"
    shift
    cmake -S "$KARVEN_ROOT" -B "$dir" "$@"
    cmake --build "$dir" -j "$KARVEN_JOBS"
}
