# Shared compiler settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra)

# Rebuilds in fresh clones and worktrees reuse earlier objects when ccache is there.
find_program(LYRAFEN_CCACHE ccache)
if(LYRAFEN_CCACHE)
  foreach(lang C CXX)
    set(CMAKE_${lang}_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${LYRAFEN_CCACHE})
  endforeach()
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Sources are UTF-8, and so are the program's texts at run time.
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=UTF-8)
endif()

if(WIN32)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Only system DLLs beside the exe: no libgcc/libstdc++/winpthread to ship.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(LYRAFEN_APP_DIR ${CMAKE_BINARY_DIR}/Lyrafen)
  set(LYRAFEN_TEST_DIR ${CMAKE_BINARY_DIR}/tests)
elseif(LYRAFEN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lyrafen_native_test_environment(<test>...)
# A test run on this machine, not under Wine, runs in the plain locale of a Debian shell,
# whatever locale the shell that started CTest set up for Wine (tools/wine-env.sh: LANG
# zh_CN.UTF-8 from Wine's private locales in LOCPATH). With LOCPATH set, glibc's newlocale
# loses the list of locale folders it builds, and a library that calls it at load time
# (p11-kit, beneath FFmpeg's TLS) fails every sanitizer run with that leak; without it,
# zh_CN is no locale at all and the reference tools the tests start (openmpt123) refuse to
# run. Nothing is suppressed: a leak of ours or of a library still fails the test.
function(lyrafen_native_test_environment)
  if(NOT WIN32)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "LOCPATH=unset:" "LC_ALL=unset:" "LANG=set:C.UTF-8")
  endif()
endfunction()

# lyrafen_test(<name> SOURCES ... [LIBS ...] [TIMEOUT s] [LABELS ...] [LOCK])
# One GoogleTest executable registered with CTest. Windows tests run through Wine
# (the toolchain's emulator); LOCK serialises tests that start the player itself,
# since copies of it in one Wine prefix share the single-instance registry value.
function(lyrafen_test name)
  cmake_parse_arguments(T "LOCK" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(WIN32)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LYRAFEN_TEST_DIR})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "LYRAFEN_SOURCE_DIR=${CMAKE_SOURCE_DIR};LYRAFEN_BINARY_DIR=${CMAKE_BINARY_DIR};LYRAFEN_RUN_TIMEOUT=${T_TIMEOUT}")
  lyrafen_native_test_environment(${name})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK lyrafen_player)
  endif()
endfunction()

# lyrafen_layer(<folder> [USES <folder>...])
# One folder of the program. Its Windows code is the static library lyrafen_<folder>,
# linked to the libraries of the folders it uses; those must have been declared before it,
# so the layers run one way by construction. cmake/check_layers.cmake holds every
# `#include "<folder>/…"` in the folder's sources to the same list at every build.
function(lyrafen_layer folder)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  get_property(known GLOBAL PROPERTY LYRAFEN_LAYERS)
  foreach(use IN LISTS L_USES)
    if(NOT use IN_LIST known)
      message(FATAL_ERROR "${folder} uses ${use}, which is not declared before it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LYRAFEN_LAYERS ${folder})
  set_property(GLOBAL PROPERTY LYRAFEN_USES_${folder} "${L_USES}")
  if(WIN32)
    add_library(lyrafen_${folder} STATIC)
    target_include_directories(lyrafen_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(lyrafen_${folder} PUBLIC lyrafen_portable)
    foreach(use IN LISTS L_USES)
      target_link_libraries(lyrafen_${folder} PUBLIC lyrafen_${use})
    endforeach()
    target_link_libraries(lyrafen_${folder} PUBLIC lyrafen_system)
  endif()
endfunction()

# lyrafen_addon(<name> SOURCES ... [LIBS ...] [DEFINITIONS ...])
# The audio library's add-on bass_<name>.dll (Windows only), built into the program's
# Plugins\ folder where the player finds it, stripped like every shipped DLL, and installed
# there. Its import library is of no use to anyone: nothing links against an add-on.
function(lyrafen_addon name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  set(target bass_${name})
  add_library(${target} SHARED ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  if(A_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${A_DEFINITIONS})
  endif()
  target_link_options(${target} PRIVATE -s)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target}
    RUNTIME_OUTPUT_DIRECTORY ${LYRAFEN_APP_DIR}/Plugins)
  install(TARGETS ${target} RUNTIME DESTINATION Plugins ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
endfunction()

# Writes the declared layers for cmake/check_layers.cmake and runs it at every build.
function(lyrafen_check_layers)
  get_property(layers GLOBAL PROPERTY LYRAFEN_LAYERS)
  set(table "set(LAYERS \"${layers}\")\n")
  foreach(layer IN LISTS layers)
    get_property(uses GLOBAL PROPERTY LYRAFEN_USES_${layer})
    string(APPEND table "set(USES_${layer} \"${uses}\")\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.cmake "${table}")
  add_custom_target(check_layers ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DTABLE=${CMAKE_BINARY_DIR}/layers.cmake -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that every include follows the layers"
    VERBATIM)
endfunction()
