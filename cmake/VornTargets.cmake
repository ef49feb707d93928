# Helpers that give every target of the project the same warnings, include
# root and precompiled headers.

# vorn_precompiled_header(<target> <header>)
# The precompiled header is made once, by the first target that asks for it, and every later target
# asking for the same header reuses that one: all of them compile with the same options, and a header
# made per target cost as much as a dozen of the project's sources, over forty times in a clean build.
# (-Winvalid-pch, with -Werror, stops the build should a target's options ever not fit the shared one.)
function(vorn_precompiled_header target header)
  get_property(owner GLOBAL PROPERTY VORN_PCH_OWNER_${header})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
    set_property(GLOBAL PROPERTY VORN_PCH_OWNER_${header} ${target})
  endif()
endfunction()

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
  vorn_precompiled_header(${ARG_NAME} LibraryPch.h)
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
  vorn_precompiled_header(${ARG_NAME} TestPch.h)
  vorn_apply_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VORN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
