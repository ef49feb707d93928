# Helpers that give every target of the project the same warnings, include
# root and precompiled headers.

function(vorn_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(VORN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Unity builds compile a target's sources a batch at a time, so each batch parses the heavy headers
# (the JSON library, GoogleTest, the platform's UI) once instead of once per source. A source that
# defines a file-local name another source of its target also defines is compiled on its own
# (scripts/unity-exclusions finds them when the build is configured).
option(VORN_UNITY_BUILD "Compile each target's sources in batches" ON)
set(VORN_UNITY_BATCH_SIZE 12 CACHE STRING "Sources compiled together in one unity batch")
find_package(Python3 COMPONENTS Interpreter)

function(vorn_apply_unity_build target)
  if(NOT VORN_UNITY_BUILD OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-exclusions ${sources}
                  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                  OUTPUT_VARIABLE alone OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(alone)
    string(REPLACE "\n" ";" alone "${alone}")
    set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VORN_UNITY_BATCH_SIZE})
endfunction()

# Every library shares one precompiled header, and every test executable another: each is compiled once,
# by a target of its own, and reused (REUSE_FROM), where one per target (about 100 MB each, some forty
# targets) filled most of a build folder. A header is only used by targets compiled with the options it
# was made with, which every target has (the warnings below and the folder-wide options; the build stops
# on a header it cannot use, -Winvalid-pch with -Werror): the macros that differ between targets (the
# VORN_ limits, the libraries' own) are not read by the shared headers.
function(vorn_reuse_shared_pch target kind)
  set(maker vorn_pch_${kind})
  if(NOT TARGET ${maker})
    add_library(${maker} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
    target_precompile_headers(${maker} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}Pch.h)
    target_link_libraries(${maker} PRIVATE ${ARGN})
    vorn_apply_warnings(${maker})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${maker})
endfunction()

# The .cpp files below the given folders.
function(vorn_collect_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# vorn_library(NAME <target> DIRS <source folders...> [DEPS <libraries...>])
# One static library from every source file of the given folders.
function(vorn_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS" ${ARGN})
  vorn_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return() # folder not written yet
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  vorn_reuse_shared_pch(${ARG_NAME} Library nlohmann_json::nlohmann_json)
  vorn_apply_warnings(${ARG_NAME})
  vorn_apply_unity_build(${ARG_NAME})
endfunction()

# vorn_test(NAME <target> DIRS <test folders...> DEPS <libraries...>)
# One GoogleTest executable per test folder, registered with CTest.
function(vorn_test)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS" ${ARGN})
  vorn_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} vorn_testsupport GTest::gtest_main GTest::gmock)
  vorn_reuse_shared_pch(${ARG_NAME} Test nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  vorn_apply_warnings(${ARG_NAME})
  vorn_apply_unity_build(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VORN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
