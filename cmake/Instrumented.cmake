# The instrumented configuration, preloaded with `cmake -C`: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, building the tests and the
# libFuzzer programs together, so that one build serves the sanitizer run of
# the tests and the fuzzers. The benchmarks are left to the release build.
#   tools/build build-sanitize -C cmake/Instrumented.cmake
set(CMAKE_C_COMPILER clang CACHE FILEPATH "C compiler")
set(CMAKE_CXX_COMPILER clang++ CACHE FILEPATH "C++ compiler")
set(OXA_FUZZ ON CACHE BOOL "Build the libFuzzer programs")
set(OXA_BUILD_BENCHMARKS OFF CACHE BOOL "Build the benchmarks")
