# Third-party C libraries from Debian 12 source packages that build with autotools,
# cross-built once by tools/debian-autotools-build.sh into a cache outside the clone.

# lyrafen_debian_autotools(<var> <package> [configure-argument...])
# Builds the package (or finds it built) at configure time and sets <var> to its install
# prefix. Its licence notice is installed into the portable folder's licenses/.
function(lyrafen_debian_autotools var package)
  execute_process(
    COMMAND ${CMAKE_SOURCE_DIR}/tools/debian-autotools-build.sh ${package} ${ARGN}
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${prefix}/lib")
    message(FATAL_ERROR "building ${package} from Debian's source failed")
  endif()
  set(${var} ${prefix} PARENT_SCOPE)
  install(DIRECTORY ${prefix}/notice/ DESTINATION licenses)
endfunction()
