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
  ${CMAKE_CURRENT_LIST_DIR}/pcm_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_fft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_decoder.cpp
)

# lyrafen_decoder_library(<target>): a static library of the decoders under that name.
function(lyrafen_decoder_library target)
  add_library(${target} STATIC ${LYRAFEN_DECODER_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
