# The FLAC decoder's sources, shared by the library target, the fuzz target and the benchmark.
set(LYRAFEN_FLAC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/crc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flac_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flac_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metadata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_flac.cpp
  ${CMAKE_CURRENT_LIST_DIR}/predictors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subframe_decoder.cpp)
