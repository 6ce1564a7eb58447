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

# glowday_module(<target> DIR <folder> [DEPS <targets...>])
# Builds every .cpp of <folder> (non-recursive) into the static library <target>.
function(glowday_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${GLOWDAY_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# glowday_test(<name> [GL] DIRS <folders...> DEPS <targets...>)
# One GoogleTest executable from the .cpp files directly in each of the <folders> (a relative
# folder is taken from the calling CMakeLists' folder), registered with CTest. A folder with
# no test in it is an error, so a misspelt or emptied folder cannot drop its tests unseen.
# DIR is the same keyword for one folder.
# With GL, the executable loads the GL driver: in the sanitizer build its tests run with
# llvmpipe on one thread (LP_NUM_THREADS=1, also for the glowday program they start), since
# ctest already runs one test per core and the slow instrumented programs gain nothing from
# more render threads. The leak check stays on for every test program (see
# cmake/sanitizer_defaults.cpp for the one runtime option it needs).
function(glowday_test name)
  cmake_parse_arguments(ARG "GL" "" "DIR;DIRS;DEPS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "glowday_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(dirs ${ARG_DIR} ${ARG_DIRS})
  if(NOT dirs)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources "")
  foreach(dir IN LISTS dirs)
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
