# The portable decoders, scanners and spectrum FFT of the audio library. Included by
# audiolib/CMakeLists.txt (native and cross builds) and by the fuzz build, which compiles
# the same sources with fuzzing instrumentation.
set(LYRAFEN_DECODER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aiff_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_tags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_decoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/byte_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_packets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcm_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_fft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stb_vorbis_unit.c
  ${CMAKE_CURRENT_LIST_DIR}/vorbis_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_decoder.cpp
)

# stb_vorbis from Debian's libstb-dev. Only its own folder joins the include path: a
# mingw build must never see the host's /usr/include.
set(LYRAFEN_STB_DIR /usr/include/stb)
if(NOT EXISTS ${LYRAFEN_STB_DIR}/stb_vorbis.h)
  message(FATAL_ERROR "stb_vorbis.h not found in ${LYRAFEN_STB_DIR}: install libstb-dev")
endif()
# Third-party code: its warnings are not ours to fix, and its one translation unit is the
# only place they are silenced. In sanitizer builds it also keeps two habits UBSan would stop
# on (shifting negative ints, float-to-int casts out of range in a setup formula), harmless
# on the targets we build for; AddressSanitizer still watches all of its memory accesses.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/stb_vorbis_unit.c
  PROPERTIES COMPILE_OPTIONS "-w;-fno-sanitize=shift,float-cast-overflow")

# lyrafen_decoder_library(<target>): a static library of the decoders under that name.
function(lyrafen_decoder_library target)
  add_library(${target} STATIC ${LYRAFEN_DECODER_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(${target} SYSTEM PRIVATE ${LYRAFEN_STB_DIR})
endfunction()
