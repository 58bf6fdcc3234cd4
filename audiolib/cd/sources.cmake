# The portable part of the CD audio add-on (the .cda file and the track decoder), shared by
# the library target and the fuzz build.
set(LYRAFEN_CD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cda_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cd_audio_decoder.cpp)
