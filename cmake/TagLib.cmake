# TagLib, which reads the title and artist out of a file's tags, as the imported target
# lyrafen::taglib: cross builds link a static build from Debian 12's source package
# (tools/debian-cmake-build.sh, cached outside the clone; its licences ship in licenses/),
# native builds Debian's libtag1-dev.
if(TARGET lyrafen::taglib)
  return()
endif()
add_library(lyrafen::taglib INTERFACE IMPORTED GLOBAL)
if(WIN32)
  # Debian builds it against its own copy of the UTF-8 helpers (libutfcpp-dev), a header
  # library the cross compiler reads from there too. No zlib exists for the cross
  # compiler: compressed ID3v2 frames (rare) are skipped.
  execute_process(
    COMMAND ${CMAKE_SOURCE_DIR}/tools/debian-cmake-build.sh taglib
      -DWITH_ZLIB=OFF -DBUILD_BINDINGS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF
      -DCMAKE_CXX_FLAGS=-I/usr/include/utf8cpp
    OUTPUT_VARIABLE LYRAFEN_TAGLIB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${LYRAFEN_TAGLIB_PREFIX}/lib/libtag.a")
    message(FATAL_ERROR "building taglib from Debian's source failed (tools/debian-cmake-build.sh)")
  endif()
  target_include_directories(lyrafen::taglib SYSTEM INTERFACE ${LYRAFEN_TAGLIB_PREFIX}/include)
  # Linked in, not imported from a DLL.
  target_compile_definitions(lyrafen::taglib INTERFACE TAGLIB_STATIC)
  target_link_libraries(lyrafen::taglib INTERFACE ${LYRAFEN_TAGLIB_PREFIX}/lib/libtag.a)
  install(DIRECTORY ${LYRAFEN_TAGLIB_PREFIX}/notice/ DESTINATION licenses)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LYRAFEN_LIBTAG REQUIRED IMPORTED_TARGET GLOBAL taglib)
  target_link_libraries(lyrafen::taglib INTERFACE PkgConfig::LYRAFEN_LIBTAG)
endif()
