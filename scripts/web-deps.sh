#!/usr/bin/env bash
# Builds the third-party libraries of the web platform with emscripten, from Debian's source
# packages (the same libraries the desktop takes from Debian's binary packages), as static -O2
# libraries into BUILD_DIR/deps/prefix/{include,lib,lib/pkgconfig}. A library whose stamp matches
# its recipe and source version is not built again, so a second run costs nothing.
#   usage: scripts/web-deps.sh BUILD_DIR
set -euo pipefail
shopt -s nullglob
trap 'echo "web-deps: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
deps=$(realpath -m "$1")/deps
src=$deps/src
work=$deps/build
prefix=$deps/prefix
logs=$deps/log
stamps=$deps/stamps
jobs=$(nproc)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# emcc runs its JavaScript parts on the node of the PATH, which sees Debian's node modules only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake and emconfigure point pkg-config at emscripten's sysroot; this adds the libraries built so far.
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig

# The deb-src twin of each entry of Debian's archive among the machine's apt sources, in both formats.
write_source_lists() {
    local dir=/etc/apt/sources.list.d
    local archive='/debian(-security)?/?$'
    local deb822='' one_line='' files
    files=("$dir"/*.sources)
    [ ${#files[@]} -gt 0 ] && deb822=$(awk -v archive="$archive" '
        function flush() { if (stanza != "" && debian && uris ~ archive) printf "%s\n", stanza; stanza = ""; debian = 0; uris = "" }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { debian = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); $0 = "Types: deb-src" }
        /^URIs:/ { uris = $2 }
        { stanza = stanza $0 "\n" }
        END { flush() }' "${files[@]}")
    files=(/etc/apt/sources.list "$dir"/*.list)
    [ -f "${files[0]}" ] || files=("${files[@]:1}")
    [ ${#files[@]} -gt 0 ] && one_line=$(awk -v archive="$archive" '
        $1 == "deb" { uri = ($2 ~ /^\[/) ? $3 : $2; if (uri ~ archive) { $1 = "deb-src"; print } }' "${files[@]}")
    [ -n "$deb822" ] && printf '%s\n' "$deb822" | "${sudo_cmd[@]}" tee "$dir/korvalo-deb-src.sources" >/dev/null
    [ -n "$one_line" ] && printf '%s\n' "$one_line" | "${sudo_cmd[@]}" tee "$dir/korvalo-deb-src.list" >/dev/null
    [ -n "$deb822$one_line" ] || { echo "web-deps: no entry of Debian's archive among the apt sources" >&2; exit 1; }
}

ensure_source_packages() {
    if ! apt-get indextargets 'Created-By: Sources' | grep -q .; then
        write_source_lists
        "${sudo_cmd[@]}" apt-get update -qq
    elif ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
        "${sudo_cmd[@]}" apt-get update -qq
    fi
}

# Unpacks the source of a Debian package once, into $src/NAME/<package>-<version>; an interrupted
# download leaves only the .part folder, which the next run replaces.
source_dir() {
    local name=$1 package=$2
    local into=$src/$name unpacked
    unpacked=("$into"/*/)
    if [ ${#unpacked[@]} -eq 0 ]; then
        rm -rf "$into" "$into.part" && mkdir -p "$into.part"
        (ensure_source_packages && cd "$into.part" && apt-get source -q "$package") \
            >"$logs/$name-source.log" 2>&1 || return 1
        mv "$into.part" "$into"
        unpacked=("$into"/*/)
    fi
    [ ${#unpacked[@]} -eq 1 ] && echo "${unpacked[0]%/}"
}

# The libraries are static only, so what each one needs in private is needed by every program.
make_private_needs_public() {
    local pc
    for pc in "$prefix"/lib/pkgconfig/*.pc; do
        [ -L "$pc" ] && continue
        awk '
            /^Requires(\.private)?:/ { sub(/^[^:]*:/, ""); requires = requires $0; next }
            /^Libs(\.private)?:/ { sub(/^[^:]*:/, ""); libs = libs $0; next }
            { print }
            END { print "Requires:" requires; print "Libs:" libs }' "$pc" >"$pc.tmp"
        mv "$pc.tmp" "$pc"
    done
}

cmake_build() {
    local from=$1
    shift
    # Build type None keeps the flags as given (libjpeg-turbo raises a Release build to -O3); the
    # configure checks run under node, whose fetch cannot load the .wasm from a path.
    emcmake cmake -S "$from" -B "$work/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS="-O2 -DNDEBUG" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$work/$name" -j "$jobs"
    cmake --install "$work/$name"
}

zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

# zlib's CMake project makes a static and a shared library of one name, so its own configure builds it.
build_zlib() {
    cp -a "$1/." "$work/$name"
    cd "$work/$name"
    CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    emmake make install
}
build_libpng() { cmake_build "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_args[@]}"; }
build_libjpeg() { cmake_build "$1" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF; }
build_freetype() {
    cmake_build "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${zlib_args[@]}"
}
build_tinyxml2() { cmake_build "$1" -Dtinyxml2_BUILD_TESTING=OFF; }
build_libogg() { cmake_build "$1" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_build "$1"; }

# Builds one library unless its stamp says this recipe already built this source.
build_library() {
    local name=$1 package=$2
    local from stamp
    from=$(source_dir "$name" "$package") || fail "apt-get source $package failed" "$logs/$name-source.log"
    stamp="$(basename "$from") $(declare -f "build_$name" cmake_build | sha256sum | cut -c1-16)"
    [ "$(cat "$stamps/$name" 2>/dev/null)" = "$stamp" ] && return 0
    rm -rf "$work/${name:?}" "$stamps/${name:?}" && mkdir -p "$work/$name"
    local started=$SECONDS
    # In the background so that errexit holds inside the recipe: a `||` after it would switch it off.
    (set -x && "build_$name" "$from") >"$logs/$name.log" 2>&1 &
    wait $! || fail "building $name failed" "$logs/$name.log"
    make_private_needs_public
    echo "$stamp" >"$stamps/$name"
    echo "web-deps: built $(basename "$from") in $((SECONDS - started)) s"
}

fail() {
    echo "web-deps: $1; the end of $2:" >&2
    tail -n 40 "$2" >&2
    exit 1
}

# emscripten brings its own GL ES 2 and the stb headers are the machine's: pkg-config only finds them.
write_system_modules() {
    local stb_include
    stb_include=$(env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH pkg-config --variable=includedir stb)
    printf '%s\n' "Name: glesv2" "Description: emscripten's OpenGL ES 2 over WebGL" "Version: 2.0" \
        "Libs: -lGL" "Cflags:" >"$prefix/lib/pkgconfig/glesv2.pc"
    printf '%s\n' "Name: stb" "Description: the stb single-file libraries, headers only" "Version: 0.0" \
        "Libs:" "Cflags: -I$stb_include" >"$prefix/lib/pkgconfig/stb.pc"
}

main() {
    bash "$here/install-deps.sh" "$here/packages-web.txt"
    mkdir -p "$src" "$work" "$prefix/lib/pkgconfig" "$logs" "$stamps"
    exec 9>"$deps/lock"
    flock 9
    build_library zlib zlib1g-dev
    build_library libpng libpng-dev
    build_library libjpeg libjpeg-dev
    build_library freetype libfreetype-dev
    build_library tinyxml2 libtinyxml2-dev
    build_library libogg libogg-dev
    build_library libvorbis libvorbis-dev
    write_system_modules
}

main
