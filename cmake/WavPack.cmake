# WavPack's library as the imported target lyrafen::wavpack: cross builds link a static
# build from Debian's source package (tools/debian-autotools-build.sh, cached outside the
# clone; its licence ships in licenses/), native builds Debian's libwavpack-dev.
if(TARGET lyrafen::wavpack)
  return()
endif()
add_library(lyrafen::wavpack INTERFACE IMPORTED)
if(WIN32)
  include(${CMAKE_SOURCE_DIR}/cmake/DebianAutotools.cmake)
  lyrafen_debian_autotools(LYRAFEN_WAVPACK_PREFIX wavpack --disable-apps)
  target_include_directories(lyrafen::wavpack SYSTEM INTERFACE ${LYRAFEN_WAVPACK_PREFIX}/include)
  target_link_libraries(lyrafen::wavpack INTERFACE ${LYRAFEN_WAVPACK_PREFIX}/lib/libwavpack.a)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LYRAFEN_LIBWAVPACK REQUIRED IMPORTED_TARGET wavpack)
  target_link_libraries(lyrafen::wavpack INTERFACE PkgConfig::LYRAFEN_LIBWAVPACK)
endif()
