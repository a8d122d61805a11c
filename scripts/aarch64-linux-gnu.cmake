# Debian's aarch64 cross compiler with the arm64 libraries of multiarch (scripts/packages-arm64.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The programs of the build (the asset generator, javac) are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
find_program(KORVALO_QEMU_AARCH64 qemu-aarch64)
if(KORVALO_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVALO_QEMU_AARCH64})
endif()
