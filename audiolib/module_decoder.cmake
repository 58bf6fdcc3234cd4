# The tracker-module decoder and libopenmpt under it. Included by audiolib/CMakeLists.txt
# (native and cross builds) and by the fuzz build.
#
# Windows: a static libopenmpt cross-built from Debian 12's source package by
# tools/build-libopenmpt.sh, which keeps it in a cache outside the clone (built on the first
# configure of a machine, a few minutes; reused after). Natively: Debian's libopenmpt-dev.
if(NOT TARGET lyrafen_libopenmpt)
  if(WIN32)
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/build-libopenmpt.sh
      OUTPUT_VARIABLE LYRAFEN_OPENMPT_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE openmpt_result)
    if(NOT openmpt_result EQUAL 0 OR NOT EXISTS ${LYRAFEN_OPENMPT_DIR}/lib/libopenmpt.a)
      message(FATAL_ERROR "building libopenmpt for Windows failed (tools/build-libopenmpt.sh)")
    endif()
    add_library(lyrafen_libopenmpt STATIC IMPORTED GLOBAL)
    set_target_properties(lyrafen_libopenmpt PROPERTIES
      IMPORTED_LOCATION ${LYRAFEN_OPENMPT_DIR}/lib/libopenmpt.a
      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${LYRAFEN_OPENMPT_DIR}/include
      INTERFACE_INCLUDE_DIRECTORIES ${LYRAFEN_OPENMPT_DIR}/include)
    # Its licence and origin travel with the program that carries it.
    install(FILES ${LYRAFEN_OPENMPT_DIR}/LICENSE DESTINATION licenses
      RENAME libopenmpt-LICENSE.txt)
    get_filename_component(openmpt_build ${LYRAFEN_OPENMPT_DIR} NAME)
    file(WRITE ${CMAKE_BINARY_DIR}/notice/libopenmpt-SOURCE.txt
      "${openmpt_build}: built from the Debian 12 source package libopenmpt "
      "(https://sources.debian.org/src/libopenmpt/), with stb_vorbis from libstb-dev\n")
    install(FILES ${CMAKE_BINARY_DIR}/notice/libopenmpt-SOURCE.txt DESTINATION licenses)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LYRAFEN_OPENMPT REQUIRED IMPORTED_TARGET GLOBAL libopenmpt)
    add_library(lyrafen_libopenmpt INTERFACE IMPORTED GLOBAL)
    set_target_properties(lyrafen_libopenmpt PROPERTIES
      INTERFACE_LINK_LIBRARIES PkgConfig::LYRAFEN_OPENMPT)
  endif()
endif()

# lyrafen_module_decoder_library(<target>): the module decoder as a static library.
function(lyrafen_module_decoder_library target)
  add_library(${target} STATIC ${CMAKE_SOURCE_DIR}/audiolib/module_decoder.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC lyrafen_libopenmpt)
endfunction()
