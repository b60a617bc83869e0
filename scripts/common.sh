# Shared settings of the build and test scripts.
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root_dir/build}"
jobs="${SOLVANE_JOBS:-$(nproc)}"

# ccache keys on paths relative to the tree, so clean clones in other folders share hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root_dir}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# Precompiled headers are cached too: their time stamps and predefined macros never differ
# between two builds of one tree.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

# Line tables give every backtrace and profile its files and lines, and compile in three
# quarters of the time full debug information takes. LLVM's linker, which the setup installs,
# links a sanitized test program or fuzz target in a quarter of the time the system's default
# linker takes.
configure() {
    local dir="$1"; shift
    local linker=()
    if command -v ld.lld >/dev/null 2>&1; then
        linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
            -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
    fi
    cmake -S "$root_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        "${linker[@]}" "$@"
}

configure_and_build() {
    local dir="$1"; shift
    configure "$dir" "$@"
    cmake --build "$dir" --parallel "$jobs"
}

# The checked build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, and coverage
# for libFuzzer, so one build serves the sanitizer suite (scripts/test) and the fuzz targets
# (scripts/fuzz). Both configure it alike, so neither undoes the other's build. It compiles in
# JUCE's debug mode with its assertions logged, so a test or an input that reaches one fails.
checked_dir="${SOLVANE_CHECKED_BUILD_DIR:-${build_dir}-asan}"
configure_checked() {
    CC=clang-14 CXX=clang++-14 configure "$checked_dir" -DSOLVANE_SANITIZER=address \
        -DSOLVANE_BUILD_FUZZERS=ON -DSOLVANE_BUILD_BENCHMARKS=OFF -DSOLVANE_JUCE_ASSERTIONS=ON
}

# The compiler's warnings about the project's own files in a build's output, one line each; those
# about JUCE's sources and headers (and files the build generates) are JUCE's and are left out.
own_warnings() {
    local dir="$1" log="$2" line file pattern='^(.+):[0-9]+(:[0-9]+)?: warning:'
    { grep -F ': warning:' "$log" || true; } | while IFS= read -r line; do
        [[ "$line" =~ $pattern ]] || continue
        file="${BASH_REMATCH[1]}"
        [[ "$file" = /* ]] || file="$dir/$file"
        case "$(realpath -m "$file")" in
            "$root_dir"/engine/* | "$root_dir"/processor/* | "$root_dir"/editor/* | "$root_dir"/tests/* | \
                "$root_dir"/fuzz/* | "$root_dir"/bench/* | "$root_dir"/tools/*) echo "$line" ;;
        esac
    done | sort -u
}

# Builds targets in a build folder, and fails when the compiler warned about one of the project's
# own files. ccache replays a cached compile's warnings, so a warm cache hides none.
build_warning_free() {
    local dir="$1"; shift
    local log="$dir/build-output.log" warnings
    cmake --build "$dir" --parallel "$jobs" "$@" 2>&1 | tee "$log"
    warnings=$(own_warnings "$dir" "$log")
    if [ -n "$warnings" ]; then
        printf 'The build warned about the project'"'"'s own files:\n%s\n' "$warnings" >&2
        return 1
    fi
}
