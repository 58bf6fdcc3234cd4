# FFmpeg's libavformat, libavcodec and libavutil as the imported target lyrafen::ffmpeg.
#
# Cross builds use our own LGPL build for Windows, made (once per machine, cached outside the
# clone) by tools/build-ffmpeg.sh from Debian's source package; its DLLs go to Plugins\,
# where the add-ons that need them live. Native builds (tests under sanitizers, fuzzing) use
# Debian's own -dev packages of the same version.
if(TARGET lyrafen::ffmpeg)
  return()
endif()
add_library(lyrafen::ffmpeg INTERFACE IMPORTED)
# libavutil's headers need the C99 constant macros in C++.
target_compile_definitions(lyrafen::ffmpeg INTERFACE __STDC_CONSTANT_MACROS)
if(WIN32)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/build-ffmpeg.sh
    OUTPUT_VARIABLE LYRAFEN_FFMPEG_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS ${LYRAFEN_FFMPEG_DIR}/include/libavformat/avformat.h)
    message(FATAL_ERROR "tools/build-ffmpeg.sh failed (${result})")
  endif()
  set(LYRAFEN_FFMPEG_DIR ${LYRAFEN_FFMPEG_DIR} CACHE INTERNAL "")
  target_include_directories(lyrafen::ffmpeg SYSTEM INTERFACE ${LYRAFEN_FFMPEG_DIR}/include)
  # The libraries carry the build's own suffix (libavcodec-lyrafen.dll.a for
  # avcodec-lyrafen-59.dll; see the recipe), so they are found by their stem.
  foreach(lib avformat avcodec avutil)
    file(GLOB implib ${LYRAFEN_FFMPEG_DIR}/lib/lib${lib}*.dll.a)
    list(LENGTH implib count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "no single import library of ${lib} in ${LYRAFEN_FFMPEG_DIR}/lib")
    endif()
    target_link_libraries(lyrafen::ffmpeg INTERFACE ${implib})
  endforeach()
  file(GLOB LYRAFEN_FFMPEG_DLLS ${LYRAFEN_FFMPEG_DIR}/bin/*.dll)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LYRAFEN_LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
  target_link_libraries(lyrafen::ffmpeg INTERFACE PkgConfig::LYRAFEN_LIBAV)
endif()
