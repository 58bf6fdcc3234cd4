# The portable decoders, scanners and spectrum FFT of the audio library, the tracker-module
# decoder on libopenmpt among them. Included by audiolib/CMakeLists.txt (native and cross
# builds), by the benchmarks and by the fuzz build, which compiles the same sources with
# fuzzing instrumentation.
set(LYRAFEN_DECODER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aiff_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_tags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_decoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/byte_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_source_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opus_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcm_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_fft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorbis_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wrapped_module.cpp
)

# The Xiph reference decoders. For Windows: libogg, libvorbis, libopus and opusfile from
# Debian's source, cross-built once into the cache outside the clone. Natively (sanitizer
# tests, fuzzing): Debian's own libvorbis-dev and libopusfile-dev.
if(NOT TARGET lyrafen_xiph)
  add_library(lyrafen_xiph INTERFACE)
  if(WIN32)
    include(${CMAKE_SOURCE_DIR}/cmake/DebianAutotools.cmake)
    lyrafen_debian_autotools(LYRAFEN_OGG_PREFIX libogg)
    lyrafen_debian_autotools(LYRAFEN_VORBIS_PREFIX libvorbis --with-ogg=${LYRAFEN_OGG_PREFIX}
      --disable-docs --disable-examples --disable-oggtest)
    lyrafen_debian_autotools(LYRAFEN_OPUS_PREFIX opus --disable-doc --disable-extra-programs)
    lyrafen_debian_autotools(LYRAFEN_OPUSFILE_PREFIX opusfile --disable-http --disable-examples
      --disable-doc
      PKG_CONFIG_LIBDIR=${LYRAFEN_OGG_PREFIX}/lib/pkgconfig:${LYRAFEN_OPUS_PREFIX}/lib/pkgconfig)
    target_include_directories(lyrafen_xiph SYSTEM INTERFACE
      ${LYRAFEN_VORBIS_PREFIX}/include ${LYRAFEN_OPUSFILE_PREFIX}/include/opus
      ${LYRAFEN_OPUS_PREFIX}/include/opus ${LYRAFEN_OGG_PREFIX}/include)
    target_link_libraries(lyrafen_xiph INTERFACE
      ${LYRAFEN_VORBIS_PREFIX}/lib/libvorbisfile.a ${LYRAFEN_VORBIS_PREFIX}/lib/libvorbis.a
      ${LYRAFEN_OPUSFILE_PREFIX}/lib/libopusfile.a ${LYRAFEN_OPUS_PREFIX}/lib/libopus.a
      ${LYRAFEN_OGG_PREFIX}/lib/libogg.a
      # libopus keeps its cheap run-time checks (fortified copies, stack protector) on
      # this untrusted input; mingw-w64 has them in libssp.
      ssp)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LYRAFEN_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    pkg_check_modules(LYRAFEN_OPUSFILE REQUIRED IMPORTED_TARGET opusfile)
    target_link_libraries(lyrafen_xiph INTERFACE PkgConfig::LYRAFEN_VORBISFILE
      PkgConfig::LYRAFEN_OPUSFILE)
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/module_decoder.cmake)

# lyrafen_decoder_library(<target>): a static library of the decoders under that name.
function(lyrafen_decoder_library target)
  add_library(${target} STATIC ${LYRAFEN_DECODER_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC lyrafen_xiph lyrafen_libopenmpt)
endfunction()
