# Checks that catch faults while the tests run.

# A failed VORN_ASSERT (Platform/Foundation/Assert.h) stops the program with this on, whatever the
# optimisation and NDEBUG; scripts/test turns it on. Platform/CMakeLists.txt hands it to Assert.cpp alone.
option(VORN_CHECKS "A failed VORN_ASSERT stops the program, also in builds with NDEBUG" ON)
