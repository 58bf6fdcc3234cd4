# libopenmpt, under the tracker-module decoder (one of the decoders of decoders.cmake, which
# includes this).
#
# Windows: a static libopenmpt cross-built from Debian 12's source package by
# tools/build-libopenmpt.sh, which keeps it in a cache outside the clone (built on the first
# configure of a machine, a few minutes; reused after), with the libmpg123 of MP3-compressed
# samples and the zlib that also unpacks compressed modules in the same archive. Natively:
# Debian's libopenmpt-dev and zlib1g-dev.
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
      INTERFACE_INCLUDE_DIRECTORIES ${LYRAFEN_OPENMPT_DIR}/include
      # libmpg123's path helpers.
      INTERFACE_LINK_LIBRARIES shlwapi)
    # The licences and origins of what it carries travel with the program.
    install(DIRECTORY ${LYRAFEN_OPENMPT_DIR}/notice/ DESTINATION licenses)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LYRAFEN_OPENMPT REQUIRED IMPORTED_TARGET GLOBAL libopenmpt)
    pkg_check_modules(LYRAFEN_ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
    add_library(lyrafen_libopenmpt INTERFACE IMPORTED GLOBAL)
    set_target_properties(lyrafen_libopenmpt PROPERTIES
      INTERFACE_LINK_LIBRARIES "PkgConfig::LYRAFEN_OPENMPT;PkgConfig::LYRAFEN_ZLIB")
  endif()
endif()
