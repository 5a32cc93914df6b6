# The instrumented configuration, preloaded with `cmake -C`: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, building the tests and the
# libFuzzer programs together, so that one build serves the sanitizer run of
# the tests and the fuzzers. The benchmarks are left to the release build.
#   tools/build build-sanitize -C cmake/Instrumented.cmake
set(CMAKE_C_COMPILER clang CACHE FILEPATH "C compiler")
set(CMAKE_CXX_COMPILER clang++ CACHE FILEPATH "C++ compiler")
set(OXA_FUZZ ON CACHE BOOL "Build the libFuzzer programs")
set(OXA_BUILD_BENCHMARKS OFF CACHE BOOL "Build the benchmarks")
# The libraries in batches of sixteen files, not eight: nothing here is
# timed, so their code may see more of its neighbours, and the larger
# batches compile the instrumented libraries in less time.
set(OXA_UNITY_BATCH_SIZE 16 CACHE STRING "Source files in a batch of a unity build")
