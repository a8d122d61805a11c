# The web platform's third-party libraries: scripts/web-deps.sh builds them with emscripten into this
# build tree (once; later runs cost nothing), and pkg-config looks there alone, so that no library of
# the machine's own architecture is taken by mistake.
set(KORVALO_WEB_DEPS_PREFIX ${CMAKE_BINARY_DIR}/deps/prefix)
set(web_deps_script ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-deps.sh)
execute_process(COMMAND bash ${web_deps_script} ${CMAKE_BINARY_DIR} RESULT_VARIABLE web_deps_result)
if(NOT web_deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh could not build the web platform's libraries")
endif()
# A changed recipe reconfigures, which rebuilds that library.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_deps_script})

set(ENV{PKG_CONFIG_LIBDIR} ${KORVALO_WEB_DEPS_PREFIX}/lib/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
# pkg_check_modules finds each library with find_library, which the toolchain confines to its roots.
list(APPEND CMAKE_FIND_ROOT_PATH ${KORVALO_WEB_DEPS_PREFIX})
