# The portable core of the FFmpeg-based add-ons, shared by the library target, the fuzz
# targets and the benchmark.
set(LYRAFEN_FFMPEG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/avio_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ffmpeg_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_families.cpp
  ${CMAKE_CURRENT_LIST_DIR}/musepack_length.cpp)
# The add-ons, by the family key each is built for.
set(LYRAFEN_FFMPEG_ADDONS aac alac ac3 ape mpc tta wma)
