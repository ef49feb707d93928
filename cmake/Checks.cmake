# Checks that catch faults while the tests run.

# A failed VORN_ASSERT (Platform/Foundation/Assert.h) stops the program with this on, whatever the
# optimisation and NDEBUG; scripts/test turns it on. Platform/CMakeLists.txt hands it to Assert.cpp alone.
option(VORN_CHECKS "A failed VORN_ASSERT stops the program, also in builds with NDEBUG" ON)

# Everything under AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test --sanitize builds it in
# its own folder). Undefined behaviour stops the program at the first fault instead of going on.
option(VORN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VORN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' instrumentation makes GCC's flow analysis see uninitialised reads in the standard
  # library's own headers (std::regex's states): warnings that say nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
