# Helpers shared by the module CMakeLists files.

# The fuzz build: every library is instrumented for libFuzzer's coverage and runs under
# AddressSanitizer and UndefinedBehaviorSanitizer; fuzz/ links libFuzzer's main.
if(GLOWDAY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLOWDAY_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  list(REMOVE_ITEM GLOWDAY_WARNINGS -Wshadow=local)  # a GCC spelling clang does not know
endif()

# Include roots. No library has the repository on its include path (the test, benchmark and
# fuzz programs, above every layer, have it): each library has a root of its own
# (build/include/<target>/) that holds links to its own folders only, under their repository
# names, so `#include "engine/render/renderer.h"` is written as before but compiles only where
# engine_render is a dependency. A header of a layer above, or of a module the
# target does not depend on, is not found: the build keeps the layers (docs/layers.md), and
# scripts/check-layers lists every include that crosses one the wrong way.
function(glowday_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(wanted "")
  foreach(dir ${ARGN})
    list(APPEND wanted ${root}/${dir})
  endforeach()
  # Links a target no longer has go (file(REMOVE) takes the link, never what it points to).
  if(IS_DIRECTORY ${root})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
    foreach(entry ${entries})
      if(IS_SYMLINK ${entry} AND NOT entry IN_LIST wanted)
        file(REMOVE ${entry})
      endif()
    endforeach()
  endif()
  foreach(dir ${ARGN})
    set(link ${root}/${dir})
    set(current "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
    endif()
    if(NOT current STREQUAL "${PROJECT_SOURCE_DIR}/${dir}")
      cmake_path(GET link PARENT_PATH parent)
      file(MAKE_DIRECTORY ${parent})
      file(REMOVE ${link})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${link} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# glowday_module(<target> DIRS <folders...> [OBJECT] [DEPS <targets...>])
# Builds every .cpp of <folders> (repository paths, non-recursive) into the static library
# <target> (an object library with OBJECT), with those folders as its include root and DEPS
# as its public dependencies. Folders without sources give an interface library.
function(glowday_module target)
  cmake_parse_arguments(ARG "OBJECT" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    if(ARG_OBJECT)
      add_library(${target} OBJECT ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_compile_options(${target} PRIVATE ${GLOWDAY_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  glowday_include_root(${target} ${ARG_DIRS})
endfunction()

# glowday_test(<name> [GL] DIRS <folders...> DEPS <targets...>)
# One GoogleTest executable from the .cpp files directly in each of the <folders> (a relative
# folder is taken from the calling CMakeLists' folder), registered with CTest. A folder with
# no test in it is an error, so a misspelt or emptied folder cannot drop its tests unseen.
# With GL, the executable loads the GL driver: in the sanitizer build its tests run with
# llvmpipe on one thread (LP_NUM_THREADS=1, also for the glowday program they start), since
# ctest already runs one test per core and the slow instrumented programs gain nothing from
# more render threads. The leak check stays on for every test program (see
# cmake/sanitizer_defaults.cpp for the one runtime option it needs).
function(glowday_test name)
  cmake_parse_arguments(ARG "GL" "" "DIRS;DEPS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "glowday_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_DIRS)
    message(FATAL_ERROR "glowday_test(${name}): no DIRS")
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT found)
      message(FATAL_ERROR "glowday_test(${name}): no .cpp in ${dir}")
    endif()
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources} ${GLOWDAY_PROGRAM_SOURCES})
  target_compile_options(${name} PRIVATE ${GLOWDAY_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests sit above every layer and share their support headers (tests/support/).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    GLOWDAY_ASSET_DIR="${GLOWDAY_ASSET_DIR}"
    GLOWDAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GLOWDAY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(env "")
  if(GLOWDAY_SANITIZE AND ARG_GL)
    set(env ENVIRONMENT "LP_NUM_THREADS=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${env})
endfunction()
