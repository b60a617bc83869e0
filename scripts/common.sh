# Shared settings of the build and test scripts.
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root_dir/build}"
jobs="${SOLVANE_JOBS:-$(nproc)}"

# ccache keys on paths relative to the tree, so clean clones in other folders share hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root_dir}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

configure() {
    local dir="$1"; shift
    cmake -S "$root_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

configure_and_build() {
    local dir="$1"; shift
    configure "$dir" "$@"
    cmake --build "$dir" --parallel "$jobs"
}
