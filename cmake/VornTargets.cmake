# Helpers that give every target of the project the same warnings, include
# root and precompiled headers.

function(vorn_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(VORN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
  target_precompile_headers(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/LibraryPch.h)
  vorn_apply_warnings(${ARG_NAME})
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
  target_precompile_headers(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/TestPch.h)
  vorn_apply_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VORN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
