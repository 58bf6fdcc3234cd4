cmake_minimum_required(VERSION 3.20)
# Fails when a source of one of the program's folders includes a header of a folder that
# its lyrafen_layer() declaration does not list, or a header only its own folder may
# include. Run by the build (target check_layers) with -DSOURCE_DIR=<tree>
# -DTABLE=<layers.cmake written at configure time>.
include(${TABLE})
# The audio library (bass.dll and its add-ons) stands apart: it includes only itself.
list(APPEND LAYERS audiolib)
set(USES_audiolib "")
# Headers for their own folder alone: the binding to the audio library is the engine's, so
# AudioEngine stays the program's only road to the library.
set(OWN_FOLDER_ONLY audio/bass_binding.h)
# bass.dll's public interface: the library's values and its one list of functions, included
# by the binding (audio/) and by nothing else of the program.
set(LIBRARY_INTERFACE audiolib/runtime/bass_api.h audiolib/runtime/bass_functions.h)
set(failures "")
foreach(layer IN LISTS LAYERS)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(header IN_LIST OWN_FOLDER_ONLY AND NOT used STREQUAL layer)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND failures "  ${shown}: ${line} (only ${used}/ may include it)\n")
        continue()
      endif()
      if(header IN_LIST LIBRARY_INTERFACE AND layer STREQUAL "audio")
        continue()
      endif()
      if(used STREQUAL layer OR NOT used IN_LIST LAYERS)
        continue()
      endif()
      if(NOT used IN_LIST USES_${layer})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND failures "  ${shown}: ${line} (${layer} does not use ${used})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes against the layers (see lyrafen_layer in each CMakeLists.txt):\n${failures}")
endif()
