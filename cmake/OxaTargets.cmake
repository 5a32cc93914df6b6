# Helpers that every library of the tree uses, so that a library folder only
# says what it is and what it links against.
#
# A library folder is laid out as:
#   inc/<library>/...        public headers, included as <library/Header.h>
#   private/...              sources and private headers
#   tests/...                GoogleTest sources, one test executable per library
#   bench/*.cpp              Google Benchmark sources, one program per library
#   fuzz/*.cpp               libFuzzer fuzzers, one executable per library

include(OxaShared)

# Off for a plain configure, so that a compiler newer than, or other than,
# the one CI uses builds the tree with its new warnings as warnings. The
# project's own commands (tools/test, tools/run, tools/bench and CI) turn it
# on, so that they build with the same compile lines and a build of one
# fills the compiler cache for the others.
option(OXA_WERROR "Treat compiler warnings as errors in every library, test, benchmark and fuzzer" OFF)

# The warnings every target of the tree is built with (libraries, tests,
# benchmarks and fuzzers alike); with OXA_WERROR they fail the build.
set(OXA_WARNINGS -Wall -Wextra)
if(OXA_WERROR)
  list(APPEND OXA_WARNINGS -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports impossible overlaps, and at -O3 (the Release build type)
  # copies longer than any object and pointers past every bound, inside
  # std::string's own copies (char_traits::copy under
  # basic_string::_M_replace, reached from an assignment, an insert or an
  # operator+ of short texts): false positives of that release's libstdc++,
  # met in half the libraries, each silenced one shows the next. Nothing of
  # ours is concerned; clang (the instrumented build, whose sanitizers check
  # every access) and later GCC keep the three warnings.
  list(APPEND OXA_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang (the instrumented build's compiler) flags `typeid(*object)` when
  # the object is reached through a call such as a smart pointer's operator*:
  # evaluating it is the point, since the dynamic type is what is asked for.
  list(APPEND OXA_WARNINGS -Wno-potentially-evaluated-expression)
endif()

# Programs are linked by lld where it is installed (tools/install-deps lld):
# the test and fuzz programs are static links of tens of MB (a hundred in the
# instrumented build), which it links in a half to a third of the CPU time of
# the default linker.
find_program(OXA_LLD ld.lld)
mark_as_advanced(OXA_LLD)
if(OXA_LLD)
  add_link_options(-fuse-ld=lld)
  # The functions marked hot (and the cold parts split off) are compiled into
  # sections of their own; GNU ld gathers each kind across the objects, lld
  # only when asked. Gathered, a frame's per-draw functions of all the
  # libraries lie on a few pages instead of one each.
  add_link_options(-Wl,-z,keep-text-section-prefix)
endif()

# What the test and benchmark programs are linked with: only the code they
# reach. A library's archive member is taken for any symbol it defines, a
# copy of a standard library template (std::string's members, which every
# file that calls them carries) among them: the test framework's need of one
# could take the member of the application shell's start, and with it the
# shell and the OpenGL window, into a program over the recording back end,
# which then does not link (the build without unity batches, whose members
# are single files). Unreached, the member's code is left out.
set(OXA_TEST_LINK_OPTIONS LINKER:--gc-sections)

# What a test program's own sources are built with: the warnings, and no
# optimisation whatever the build type, since optimising the expansions of the
# expectation macros took two fifths of their compile time (and the test
# sources are most of the build); the code under test is still built as the
# build type says.
set(OXA_TEST_OPTIONS ${OXA_WARNINGS} -O0)

# The default build (Release) carries no debug information, as the game
# ships. RelWithDebInfo, asked for by hand, carries line tables only:
# backtraces and stepping by line need no more, and the full debug
# information made the sources take a sixth (the libraries) to a third (the
# tests) longer to compile. Build with -DCMAKE_BUILD_TYPE=Debug to inspect
# variables in a debugger.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# Every compile is a threaded one, as those of the libraries whose packages
# ask for it already were: a compile reads a precompiled header only if both
# agree on threads, and the libraries share one (see OXA_LIBRARY_HEADERS).
add_compile_options(-pthread)

# The instrumented build: AddressSanitizer and UndefinedBehaviorSanitizer on
# every target, where undefined behaviour stops the program like a crash (so
# that it fails a test and ends a fuzz run with the input kept). -O1 whatever
# the build type, as the sanitizers advise: a library batch compiles in about
# twice -O0's time, but the instrumented tests run nearly three times as fast,
# which more than pays for it; line tables are all the sanitizers' reports
# need.
if(OXA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                      -O1 -g1)
  # The instrumented programs are linked at a fixed address: no table of
  # run-time relocations, a fifth of each program's size.
  add_link_options(-fsanitize=address,undefined -no-pie)
  add_compile_definitions(OXA_SANITIZE=1)
endif()

# With the fuzzers, every library also carries libFuzzer's coverage
# instrumentation, which the tests linked against the same libraries run
# without (the sanitizer runtime answers its hooks); only the fuzz programs
# link libFuzzer itself (see oxa_add_fuzzers). A test's own sources need no
# coverage, which saves an eighth of their compile time.
if(OXA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OXA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  list(APPEND OXA_TEST_OPTIONS -fno-sanitize=fuzzer-no-link)
  # The functions that compute on numbers and on the scene graph, and read no
  # outside data, carry no coverage (see the list). Given to what OXA_WARNINGS
  # reaches (the libraries, fuzzers and plug-ins; the tests took their
  # options above), since a test compiled without coverage would not use it.
  # The compiler cache does not read the list: the copy it is given is named
  # after its content, so that a changed list compiles everything again. It
  # is named relative to the build folder, where every compile runs: the
  # cache takes this option's path as it stands, and an absolute one would
  # make each clone of the tree miss it.
  set(ignorelist "${CMAKE_CURRENT_LIST_DIR}/fuzz/CoverageIgnorelist.txt")
  file(MD5 "${ignorelist}" hash)
  set(copy "coverage-ignorelist-${hash}.txt")
  configure_file("${ignorelist}" "${CMAKE_BINARY_DIR}/${copy}" COPYONLY)
  list(APPEND OXA_WARNINGS "-fsanitize-coverage-ignorelist=${copy}")
endif()

# Unity builds: the sources of each library, test program and fuzz program
# are compiled in batches, each batch one source file that includes its
# members. A source of the tree spends most of its compile time on the
# headers it shares with its neighbours (GoogleTest, the library's own headers), so a batch (of four to
# OXA_UNITY_BATCH_SIZE files) compiles in a third (tests) to a quarter
# (libraries) of the time of its files one by one. The files of one target therefore keep the names at their file
# scope (the helpers of their unnamed namespace too) distinct from those of the
# target's other files, and leave no macro defined behind them. A source that
# cannot share a batch gets SKIP_UNITY_BUILD_INCLUSION; one with compile
# options or definitions of its own, or with a using-directive, is compiled
# alone anyway.
# -DOXA_UNITY_BUILD=OFF compiles each file on its own, as a code browser's
# compile database wants.
#
# The batch files are written here rather than by CMake's UNITY_BUILD, which
# includes each member by its absolute path: the compiler cache would then see
# a different file in every clone of the tree, where these relative includes
# keep a batch the same in all of them (see CCACHE_BASEDIR in tools/build).
#
# A test program's batches hold four times as many files: its sources are
# compiled without optimisation, so a batch's time is mostly the headers and
# the GoogleTest templates its files share. Batches of sixteen compiled the
# test programs in about three quarters of the time of batches of eight, and
# batches of thirty-two in four fifths of the time of sixteen (gcc: 887 to
# 703 processor seconds; clang with the sanitizers: 762 to 640).
# The libraries keep smaller batches, whose optimised code would otherwise
# see more of its neighbours to inline than its own file does.
option(OXA_UNITY_BUILD "Compile the sources of each library and test program in batches" ON)
set(OXA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files in a batch of a unity build")
set(OXA_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Source files in a batch of a test program's unity build")

# oxa_unity_build(<target> <sources>...)
# Builds the given C++ sources of <target> (already among its sources) in
# batches. The batches are made at the end of the folder's CMakeLists.txt, so
# that the properties it sets on a source after defining the target count.
function(oxa_unity_build target)
  if(NOT OXA_UNITY_BUILD OR OXA_UNITY_BATCH_SIZE LESS 2)
    return()
  endif()
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set_property(TARGET ${target} PROPERTY OXA_UNITY_SOURCES ${sources})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL oxa_make_unity_batches [[${target}]])")
endfunction()

# oxa_unity_member(<variable> <target> <source>)
# Sets <variable> to whether <source> of <target> may share a batch.
function(oxa_unity_member variable target source)
  set(${variable} OFF PARENT_SCOPE)
  foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS)
    get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  # A using-directive at namespace scope (written unindented in this tree)
  # would reach the batch's later files; one inside a function reaches
  # nothing.
  file(STRINGS "${source}" directives REGEX "^using namespace ")
  if(NOT directives)
    set(${variable} ON PARENT_SCOPE)
  endif()
endfunction()

# oxa_unity_split(<prefix> <sources>...)
# Shares the sources out among batches: sets <prefix>_batches to the
# batches' numbers, in order, and <prefix>_<number> to each one's sources,
# sorted.
function(oxa_unity_split prefix)
  set(sources ${ARGN})
  list(LENGTH sources count)
  # Each source goes to one of a power of two of batches by a hash of its
  # path, so that a new source joins one batch and leaves the others as they
  # are (their compiler cache entries too), and twice as many batches only
  # split each in two: the files of a target never meet in a batch after a
  # source is added, except with that source.
  set(batches 1)
  set(capacity ${OXA_UNITY_BATCH_SIZE})
  while(count GREATER capacity)
    math(EXPR batches "${batches} * 2")
    math(EXPR capacity "${batches} * ${OXA_UNITY_BATCH_SIZE}")
  endwhile()
  set(used "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${source}")
    string(MD5 hash "${name}")
    string(SUBSTRING "${hash}" 0 8 hash)
    math(EXPR index "0x${hash} % ${batches}")
    if(NOT index IN_LIST used)
      set(members_${index} "")
      list(APPEND used ${index})
    endif()
    list(APPEND members_${index} "${source}")
  endforeach()
  list(SORT used COMPARE NATURAL)
  foreach(index IN LISTS used)
    list(SORT members_${index})
    set(${prefix}_${index} ${members_${index}} PARENT_SCOPE)
  endforeach()
  set(${prefix}_batches ${used} PARENT_SCOPE)
endfunction()

# oxa_unity_write(<target> <batch> <content>)
# Writes the batch file <batch> of <target>.
function(oxa_unity_write target batch content)
  # Written only when it changes, so that configuring again rebuilds
  # nothing.
  file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
  # GCC warns of a class whose base or member is of a type of an unnamed
  # namespace when the class is not defined in the main file (a header
  # defining it would give each includer a different type): the members
  # of a batch are not headers, and are included once. Clang calls a
  # private field unused when one file defines all the members of its class
  # and none reads it; a batch holding several files of a class that a
  # file-by-file build shows apart changes what it sees, not the code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties("${batch}" TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set_source_files_properties("${batch}" TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
  endif()
endfunction()

function(oxa_make_unity_batches target)
  get_target_property(members ${target} OXA_UNITY_SOURCES)
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  foreach(source IN LISTS members)
    oxa_unity_member(member ${target} "${source}")
    if(member)
      list(APPEND batched "${source}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  list(REMOVE_ITEM sources ${batched})
  # The batches go first in the target's sources, so first in its archive.
  # A linker that meets a reference to a template instance the standard
  # library also exports (from a prebuilt archive such as GoogleTest's) may
  # take the first member of an archive whose index offers it: that should be
  # a batch, not a file kept alone because most programs must not link it
  # (the application shell's, which would bring the window and its back end).
  set(alone_sources ${sources})
  set(sources "")
  get_target_property(size ${target} OXA_UNITY_BATCH_SIZE)
  if(size)
    set(OXA_UNITY_BATCH_SIZE ${size})
  endif()
  oxa_unity_split(batch ${batched})
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(dir "${binary_dir}/CMakeFiles/${target}.unity")
  foreach(index IN LISTS batch_batches)
    list(LENGTH batch_${index} size)
    if(size EQUAL 1)
      list(APPEND sources ${batch_${index}})
      continue()
    endif()
    set(content "")
    foreach(source IN LISTS batch_${index})
      file(RELATIVE_PATH path "${dir}" "${source}")
      string(APPEND content "#include \"${path}\"\n")
    endforeach()
    set(batch "${dir}/${target}_${index}.cpp")
    oxa_unity_write(${target} "${batch}" "${content}")
    list(APPEND sources "${batch}")
  endforeach()
  list(APPEND sources ${alone_sources})
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# oxa_add_library(<name> [STATIC] [LINKS <targets>...] [PRIVATE_LINKS <targets>...]
#                 [SOURCE_DIR <dir>] [PUBLIC_INCLUDE <dir>] [OPTIONS <options>...])
# By default sources are every .cpp/.c under private/ and the public headers
# sit under inc/. Libraries laid out otherwise (the game's libraries keep their
# sources beside tests/ and their headers in one shared include tree) name the
# two folders; sources then are every .cpp/.c below SOURCE_DIR outside its
# tests/, bench/ and fuzz/ folders. A library is a static archive, or a shared
# library in the shared build (cmake/OxaShared.cmake) unless it says STATIC:
# the test support that only test programs link. A library compiled with
# OPTIONS of its own (an optimisation level) parses the standard headers
# itself: the libraries' precompiled ones take only the common options.
function(oxa_add_library name)
  cmake_parse_arguments(ARG "STATIC" "SOURCE_DIR;PUBLIC_INCLUDE" "LINKS;PRIVATE_LINKS;OPTIONS" ${ARGN})
  if(ARG_SOURCE_DIR)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_SOURCE_DIR}/*.cpp" "${ARG_SOURCE_DIR}/*.c")
    list(FILTER sources EXCLUDE REGEX "${ARG_SOURCE_DIR}/(tests|bench|fuzz)/")
    set(private_dir "${ARG_SOURCE_DIR}")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/private/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/private/*.c")
    set(private_dir "${CMAKE_CURRENT_SOURCE_DIR}/private")
  endif()
  if(NOT ARG_PUBLIC_INCLUDE)
    set(ARG_PUBLIC_INCLUDE "${CMAKE_CURRENT_SOURCE_DIR}/inc")
  endif()
  set(type ${OXA_LIBRARY_TYPE})
  if(ARG_STATIC)
    set(type STATIC)
  endif()
  add_library(${name} ${type} ${sources})
  oxa_unity_build(${name} ${sources})
  # No "<name>_EXPORTS" definition in the shared build: the sources compile
  # as they do in the static one, and hit the same cache entries.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name}
    PUBLIC "${ARG_PUBLIC_INCLUDE}"
    PRIVATE "${private_dir}")
  target_compile_options(${name} PRIVATE ${OXA_WARNINGS} ${ARG_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(NOT ARG_OPTIONS)
    oxa_reuse_headers(${name} oxa_library_headers LIBRARY OPTIONS ${OXA_WARNINGS} HEADERS ${OXA_LIBRARY_HEADERS})
  endif()
endfunction()

# Precompiled headers of the test and benchmark programs: GoogleTest (Google
# Benchmark) and the standard headers most of their sources include, parsed
# once for the whole tree into a header that every test (benchmark) program
# reuses. They were still about a quarter of a test batch's compile time
# (GCC), a fifth (clang, which also instantiates the headers' templates once,
# in the precompiled header), shared by its files as they are. The header is
# a file that the compiler cache hashes like any other input (tools/build
# tells ccache to accept it; a clone of the tree hits on the header's compile,
# and so on the compiles that read it). clang's precompiled header names the
# files it was made from and reads them again when used, so it carries their
# text instead: one that the cache made in another clone's folder then works
# in this one. Each header is compiled with its programs' own options, since
# either compiler takes a precompiled header only from a compile with the
# same ones. -DOXA_PRECOMPILED_HEADERS=OFF parses them in every batch.
option(OXA_PRECOMPILED_HEADERS "Precompile the headers every library, test and benchmark program includes" ON)
set(OXA_TEST_HEADERS
  <gtest/gtest.h>
  <algorithm> <cmath> <cstdint> <cstdlib> <cstring> <filesystem> <functional>
  <limits> <map> <memory> <string> <utility> <vector>)
set(OXA_BENCH_HEADERS
  <benchmark/benchmark.h>
  <algorithm> <chrono> <cmath> <cstdint> <cstdlib> <cstring> <functional>
  <memory> <random> <string> <vector>)
# The standard headers the libraries' sources include most, directly or
# through the engine's own headers: about a fifth of a library batch's compile
# time with either compiler. One header serves every library, so each
# build compiles it once.
set(OXA_LIBRARY_HEADERS
  <algorithm> <atomic> <bit> <cfloat> <cinttypes> <cmath> <cstdarg> <cstddef>
  <cstdint> <cstdio> <cstdlib> <cstring> <functional> <initializer_list>
  <iterator> <limits> <list> <map> <memory> <new> <optional> <set> <span>
  <string> <type_traits> <utility> <vector>)

# oxa_reuse_headers(<target> <holder> [LIBRARY] OPTIONS <options>... LINKS <targets>... HEADERS <headers>...)
# Compiles the C++ sources of <target> with the precompiled <headers>, made
# once by <holder> with the compile <options> and the include folders of the
# <targets> it links. The holder is a program, so that the header's compile
# is a program's, position-independent executable code included; for the
# libraries (LIBRARY), a library's, position-independent code.
function(oxa_reuse_headers target holder)
  if(NOT OXA_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    oxa_reuse_clang_headers(${target} ${holder} ${ARGN})
    return()
  endif()
  cmake_parse_arguments(ARG "LIBRARY" "" "OPTIONS;LINKS;HEADERS" ${ARGN})
  if(NOT TARGET ${holder})
    if(ARG_LIBRARY)
      add_library(${holder} STATIC "${PROJECT_SOURCE_DIR}/cmake/pch/LibraryHeaderHolder.cpp")
    else()
      add_executable(${holder} "${PROJECT_SOURCE_DIR}/cmake/pch/HeaderHolder.cpp")
    endif()
    target_compile_options(${holder} PRIVATE ${ARG_OPTIONS})
    target_link_libraries(${holder} PRIVATE ${ARG_LINKS})
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# clang's precompiled header, made as an object of its own rather than by
# CMake's precompiled headers, whose compile names the header through an
# option the compiler cache passes on unread: each clone of the tree would
# then make its own, and the compiles that read it would miss the cache as
# well. The header's compile embeds the headers' text, since clang reads the
# files its precompiled header names again when it uses one (and a header
# the cache made in another clone names that clone's files), and leaves its
# time stamp out, which the cache would hash.
function(oxa_reuse_clang_headers target holder)
  cmake_parse_arguments(ARG "LIBRARY" "" "OPTIONS;LINKS;HEADERS" ${ARGN})
  if(NOT TARGET ${holder})
    set(header "${PROJECT_BINARY_DIR}/CMakeFiles/${holder}.hxx")
    list(TRANSFORM ARG_HEADERS PREPEND "#include " OUTPUT_VARIABLE lines)
    list(JOIN lines "\n" content)
    file(CONFIGURE OUTPUT "${header}" CONTENT "${content}\n" @ONLY)
    set_source_files_properties("${header}" PROPERTIES LANGUAGE CXX)
    add_library(${holder} OBJECT "${header}")
    # The options of the targets that read it (clang takes a precompiled
    # header only from a compile with the same ones), those of a program's
    # code included (a library's are the object library's own).
    set(code -fPIE)
    if(ARG_LIBRARY)
      set(code "")
    endif()
    target_compile_options(${holder} PRIVATE ${ARG_OPTIONS} ${code} -x c++-header -fpch-instantiate-templates
                                             "SHELL:-Xclang -fmodules-embed-all-files" "SHELL:-Xclang -fno-pch-timestamp")
    target_link_libraries(${holder} PRIVATE ${ARG_LINKS})
    # A program's compiles wait for the header's; a dependency on the object
    # library alone would order only their links.
    add_custom_target(${holder}_made DEPENDS $<TARGET_OBJECTS:${holder}>)
  endif()
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include-pch $<TARGET_OBJECTS:${holder}>>")
  add_dependencies(${target} ${holder}_made)
endfunction()

# oxa_use_test_headers(<target>)
# The precompiled test headers for the test program <target>, for test
# programs made otherwise than by oxa_add_tests (built with OXA_TEST_OPTIONS).
function(oxa_use_test_headers target)
  set_property(TARGET ${target} PROPERTY OXA_UNITY_BATCH_SIZE ${OXA_TEST_UNITY_BATCH_SIZE})
  oxa_reuse_headers(${target} oxa_test_headers OPTIONS ${OXA_TEST_OPTIONS}
                    LINKS GTest::gtest Threads::Threads HEADERS ${OXA_TEST_HEADERS})
endfunction()

# oxa_build_paths(<program> <name> <path> [<name> <path>]...)
# Gives <program> the folders and programs of the build it reads, each under
# its <name> (test_support/BuildPaths.h), in one source generated for it:
# passed as compile definitions, a build's folder would make every source that
# reads it differ between clones of the tree and miss the compiler cache in
# each new one, where this source alone is compiled again. <path> may hold
# generator expressions ($<TARGET_FILE:...>).
function(oxa_build_paths program)
  set(entries "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name path)
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "\"" "\\\"" path "${path}")
    string(APPEND entries "        {\"${name}\", \"${path}\"},\n")
  endwhile()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${program}.paths/BuildPaths.cpp")
  file(GENERATE OUTPUT "${source}" CONTENT "// Generated by the build (oxa_build_paths): the folders and programs of this
// build that the program reads.
#include <test_support/BuildPaths.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test_support {

const char* BuildPath(const char* name)
{
    struct Entry {
        const char* name;
        const char* path;
    };
    static const Entry kPaths[] = {
${entries}    };
    for (const Entry& entry : kPaths)
        if (std::strcmp(entry.name, name) == 0)
            return entry.path;
    std::fprintf(stderr, \"the build gives this program no path named %s\\n\", name);
    std::abort();
}

} // namespace test_support
")
  target_sources(${program} PRIVATE "${source}")
  target_include_directories(${program} PRIVATE "${PROJECT_SOURCE_DIR}/framework/test_support/inc")
endfunction()

# oxa_runs_demo(<program> [PROGRAM])
# <program> reads the demo's data (tools/demo_builder) and, with PROGRAM, runs
# the game program when it runs: its link waits for them, not its compiles.
# (A target dependency would hold back every compile of <program> until the
# whole game program and the data are built, the last steps of a build.)
set(OXA_DEMO_DATA_STAMP "${PROJECT_BINARY_DIR}/tools/demo_builder/demo_data.stamp")
# Other generators than Ninja (a plain configure's Makefiles) know a file
# made in another folder only through the target that makes it: there the
# program waits for the targets.
function(oxa_runs_demo program)
  if(ARGN AND NOT ARGN STREQUAL "PROGRAM")
    message(FATAL_ERROR "oxa_runs_demo: unexpected arguments ${ARGN}")
  endif()
  if(NOT CMAKE_GENERATOR MATCHES "Ninja")
    add_dependencies(${program} demo_data)
    if(ARGN STREQUAL "PROGRAM")
      add_dependencies(${program} gameapp)
    endif()
    return()
  endif()
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${OXA_DEMO_DATA_STAMP}")
  if(ARGN STREQUAL "PROGRAM")
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:gameapp>")
  endif()
endfunction()

# oxa_add_tests(<library> [LINKS <targets>...] [EXCLUDE <folders>...] [ENVIRONMENT <VAR=value>...])
# oxa_add_tests(<library> FOLDER <folder> [LINKS <targets>...] [ENVIRONMENT <VAR=value>...])
# Builds every source under tests/ into <library>_tests, linked with the shared
# test support (<test_support/...>), and registers each test case with CTest.
# Tests that need other links than the rest (a real engine in place of a
# stand-in) sit in a folder of tests/ that the first form EXCLUDEs and the
# second form builds alone, into <library>_<folder>_tests. ENVIRONMENT is set
# for every test case of the program.
function(oxa_add_tests library)
  if(NOT OXA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "FOLDER" "LINKS;EXCLUDE;ENVIRONMENT" ${ARGN})
  set(root "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  set(target ${library}_tests)
  if(ARG_FOLDER)
    set(root "${root}/${ARG_FOLDER}")
    set(target ${library}_${ARG_FOLDER}_tests)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/tests/${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  oxa_unity_build(${target} ${sources})
  target_include_directories(${target} PRIVATE
    "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/private")
  target_compile_options(${target} PRIVATE ${OXA_TEST_OPTIONS})
  target_link_libraries(${target} PRIVATE ${library} ${ARG_LINKS} test_support GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_link_options(${target} PRIVATE ${OXA_TEST_LINK_OPTIONS})
  oxa_use_test_headers(${target})
  oxa_discover_tests(${target} ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()

# oxa_discover_tests(<target> [ENVIRONMENT <VAR=value>...])
# Registers the GoogleTest cases of the test program <target> with CTest, run
# in its build folder, with ENVIRONMENT set for each.
#
# By default each case is a CTest test of its own, run in a process of its own
# (`ctest -R <Suite.Case>` runs one). With OXA_TEST_SHARD_SIZE=N (N > 1) in
# CTest's environment, as tools/test sets it, the program's cases are run
# instead in shards of about N cases, each shard one process and one CTest
# test, <target>/<k>of<shards> (GoogleTest's own sharding: every case runs in
# exactly one shard). A start of a test program costs more than most of its
# cases (the instrumented programs are links of about 100 MB), so the shards
# take a fraction of the time; the output still names each case that failed,
# and a leak fails the shard it happened in.
function(oxa_discover_tests target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS
    PROPERTIES TIMEOUT 300)
  # gtest_discover_tests has just added the file that reads the discovered
  # cases to the folder's test files; the file written here takes its place
  # and reads it only when the cases run one by one. (The discovery script
  # also flattens a list given in PROPERTIES, so that only the first variable
  # of ENVIRONMENT would arrive: the environment is set here too.)
  get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  get_property(counter TARGET ${target} PROPERTY CTEST_DISCOVERED_TEST_COUNTER)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}[${counter}]")
  list(REMOVE_ITEM includes "${base}_include.cmake")
  set(cases_file "${base}_tests.cmake")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake")
  set(case_environment "")
  set(shard_environment "")
  if(ARG_ENVIRONMENT)
    set(shard_environment ";${ARG_ENVIRONMENT}")
    set(case_environment "  if(${target}_TESTS)
    set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
  endif()
")
  endif()
  file(GENERATE OUTPUT "${file}" CONTENT "\
set(oxa_shard_size \"\$ENV{OXA_TEST_SHARD_SIZE}\")
if(NOT oxa_shard_size MATCHES \"^[0-9]+$\" OR oxa_shard_size LESS 2)
  include([==[${base}_include.cmake]==])
${case_environment}elseif(NOT EXISTS [==[${cases_file}]==])
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
else()
  file(STRINGS [==[${cases_file}]==] oxa_cases REGEX \"^add_test\\\\(\")
  list(LENGTH oxa_cases oxa_count)
  math(EXPR oxa_shards \"(\${oxa_count} + \${oxa_shard_size} - 1) / \${oxa_shard_size}\")
  set(oxa_index 0)
  while(oxa_index LESS oxa_shards)
    math(EXPR oxa_number \"\${oxa_index} + 1\")
    set(oxa_name \"${target}/\${oxa_number}of\${oxa_shards}\")
    add_test(\"\${oxa_name}\" [==[$<TARGET_FILE:${target}>]==] --gtest_also_run_disabled_tests)
    # Each case keeps the five minutes it has on its own; a shard has the
    # time of two of them.
    set_tests_properties(\"\${oxa_name}\" PROPERTIES WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 600
      ENVIRONMENT \"GTEST_TOTAL_SHARDS=\${oxa_shards};GTEST_SHARD_INDEX=\${oxa_index}${shard_environment}\")
    set(oxa_index \${oxa_number})
  endwhile()
endif()
")
  list(APPEND includes "${file}")
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${includes})
endfunction()

# What the sanitizer build needs of programs that load the system's OpenGL
# driver: the driver's own threads leave blocks LeakSanitizer cannot tell from
# ours (their stacks end in unloaded modules), so leak checking is off there;
# addresses and undefined behaviour are still checked.
set(OXA_OPENGL_TEST_ENVIRONMENT "")
if(OXA_SANITIZE)
  set(OXA_OPENGL_TEST_ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
endif()

# oxa_add_benchmarks(<library> [LINKS <targets>...] [ALONE <files>...])
# The bench/*.cpp of a library make one program, bench_<library>, with Google
# Benchmark's own main: it lists every benchmark of the files
# (--benchmark_list_tests) and runs any of them by name (--benchmark_filter),
# as tools/bench does one at a time. One program per library lets its files
# compile in batches (oxa_unity_build): one at a time, each spent most of its
# compile time on the headers they all share (Google Benchmark, GoogleTest,
# the test support). The names at the files' scope (their unnamed namespaces
# too) therefore stay distinct within the library, as in a test program.
#
# A file with a main of its own (one that prepares or tears down around the
# run) stays a program of its own, bench_<library>_<file>, as do the files
# named in ALONE (without .cpp): those whose benchmarks keep state for the
# whole run that one process cannot hold twice, such as a test world of their
# own. Google Benchmark's main is linked into every program; an archive
# member, it stays out of a program that defines its own.
#
# Benchmarks are built by default and never run by the tests. They may include
# <RatioBenchmark.h>, the shared helper of the benchmarks that compare a path
# with a peer, and the test support (<test_support/...>) to make their inputs
# as the tests do.
function(oxa_add_benchmarks library)
  if(NOT OXA_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS;ALONE" ${ARGN})
  set(links ${library} ${ARG_LINKS} benchmark::benchmark test_support $<TARGET_NAME_IF_EXISTS:oxa_bench_support>
            Threads::Threads)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
  set(shared "")
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    file(STRINGS "${source}" mains REGEX "^(int main\\(|BENCHMARK_MAIN\\(\\))")
    if(NOT mains AND NOT stem IN_LIST ARG_ALONE)
      list(APPEND shared "${source}")
      continue()
    endif()
    oxa_add_benchmark_program(bench_${library}_${stem} "${source}" LINKS ${links} benchmark::benchmark_main)
  endforeach()
  if(shared)
    oxa_add_benchmark_program(bench_${library} ${shared} LINKS ${links} benchmark::benchmark_main)
    oxa_unity_build(bench_${library} ${shared})
  endif()
endfunction()

function(oxa_add_benchmark_program target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/private" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${OXA_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  target_link_options(${target} PRIVATE ${OXA_TEST_LINK_OPTIONS})
  oxa_reuse_headers(${target} oxa_bench_headers OPTIONS ${OXA_WARNINGS}
                    LINKS benchmark::benchmark Threads::Threads HEADERS ${OXA_BENCH_HEADERS})
endfunction()

# oxa_add_fuzzers(<library> [LINKS <targets>...])
# With -DOXA_FUZZ=ON (and clang as the compiler) each fuzz/*.cpp becomes a
# libFuzzer fuzzer fuzz_<library>_<file>. Never part of the tests. Fuzzers
# may include the test support (<test_support/...>) to make their inputs.
#
# The fuzzers of a library share one program, <library>_fuzzers: an
# instrumented program is a link of about 100 MB, and one per fuzzer made the
# links most of the instrumented build. Each fuzz/*.cpp is compiled into an
# object library named after its fuzzer (so that a library's CMakeLists.txt
# adds includes, sources and links to one fuzzer as to a program of its own),
# with its libFuzzer entry points renamed; cmake/fuzz/FuzzDriver.cpp picks the
# fuzzer to run by the name of the link it is run through,
# <build folder of the library>/fuzz_<library>_<file>, made beside the
# program. A fuzzer's helpers therefore stay inside its file (an unnamed
# namespace), as they would in a program of its own.
#
# The fuzz sources compile in batches too (see oxa_make_fuzz_batches), so the
# helpers of a library's fuzz files also keep names distinct from those of the
# library's other fuzz files.
#
# The fuzz programs are not part of the build's default target: the target
# `fuzzers` builds them all (tools/fuzz does), so that the instrumented tests
# can start once the libraries and tests are built and run while the fuzz
# programs link.
function(oxa_add_fuzzers library)
  if(NOT OXA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(program ${library}_fuzzers)
  set(list_dir "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${program}.list")
  add_executable(${program} EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/cmake/fuzz/FuzzDriver.cpp")
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${program})
  target_include_directories(${program} PRIVATE "${list_dir}")
  target_compile_options(${program} PRIVATE ${OXA_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${program} PRIVATE -fsanitize=fuzzer)
  # The program links what its fuzzers link, through them, each library once
  # (a whole archive named by the program too would be linked twice); but the
  # objects of an object library (a recording back end) reach only a program
  # that names it itself. Looked at once every folder is read, since a link
  # may be made in a folder read later.
  set(quoted_links "")
  foreach(link IN LISTS ARG_LINKS)
    string(APPEND quoted_links " [[${link}]]")
  endforeach()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL oxa_link_fuzz_objects [[${program}]]${quoted_links})")
  set(list "")
  set(links "")
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    set(fuzzer fuzz_${library}_${stem})
    add_library(${fuzzer} OBJECT EXCLUDE_FROM_ALL "${source}")
    target_include_directories(${fuzzer} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/private" "${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_options(${fuzzer} PRIVATE ${OXA_WARNINGS} -fsanitize=fuzzer)
    target_compile_definitions(${fuzzer} PRIVATE
      LLVMFuzzerTestOneInput=OxaFuzz_${stem}_TestOneInput LLVMFuzzerInitialize=OxaFuzz_${stem}_Initialize)
    target_link_libraries(${fuzzer} PRIVATE ${library} ${ARG_LINKS} test_support Threads::Threads)
    oxa_reuse_headers(${fuzzer} oxa_fuzz_headers LIBRARY OPTIONS ${OXA_WARNINGS} -fsanitize=fuzzer
                      HEADERS ${OXA_LIBRARY_HEADERS})
    target_link_libraries(${program} PRIVATE ${fuzzer})
    set_property(TARGET ${fuzzer} PROPERTY OXA_FUZZ_SOURCE "${source}")
    set_property(TARGET ${fuzzer} PROPERTY OXA_FUZZ_STEM ${stem})
    set_property(TARGET ${program} APPEND PROPERTY OXA_FUZZERS ${fuzzer})
    string(APPEND list "OXA_FUZZER(${fuzzer}, OxaFuzz_${stem})\n")
    list(APPEND links COMMAND "${CMAKE_COMMAND}" -E create_symlink "$<TARGET_FILE_NAME:${program}>" ${fuzzer})
  endforeach()
  # The fuzzers' precompiled header is theirs alone.
  if(TARGET oxa_fuzz_headers)
    set_property(TARGET oxa_fuzz_headers PROPERTY EXCLUDE_FROM_ALL ON)
  endif()
  file(GENERATE OUTPUT "${list_dir}/FuzzerList.inc" CONTENT "${list}")
  add_custom_command(TARGET ${program} POST_BUILD ${links}
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:${program}>" VERBATIM)
  if(OXA_UNITY_BUILD AND OXA_UNITY_BATCH_SIZE GREATER 1)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL oxa_make_fuzz_batches [[${program}]])")
  endif()
endfunction()

# oxa_link_fuzz_objects(<program> <links>...)
# Links the object libraries among <links> into the fuzz program <program>.
function(oxa_link_fuzz_objects program)
  foreach(link IN LISTS ARGN)
    if(TARGET ${link})
      get_target_property(type ${link} TYPE)
      if(type STREQUAL "OBJECT_LIBRARY")
        target_link_libraries(${program} PRIVATE ${link})
      endif()
    endif()
  endforeach()
endfunction()

# oxa_fuzz_setting(<variable> <fuzzer> <setting>)
# Sets <variable> to the compile setting <setting> (a target property) of the
# object library <fuzzer>, empty when it has none, without the renames of its
# entry points, which a batch makes itself.
function(oxa_fuzz_setting variable fuzzer setting)
  get_target_property(value ${fuzzer} ${setting})
  if(NOT value)
    set(value "")
  endif()
  if(setting STREQUAL "COMPILE_DEFINITIONS")
    get_target_property(stem ${fuzzer} OXA_FUZZ_STEM)
    list(REMOVE_ITEM value LLVMFuzzerTestOneInput=OxaFuzz_${stem}_TestOneInput
                           LLVMFuzzerInitialize=OxaFuzz_${stem}_Initialize)
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# oxa_make_fuzz_batches(<program>)
# Compiles the fuzz sources of <program> in batches, as oxa_make_unity_batches
# does a library's. The folder's CMakeLists.txt may have given a fuzzer
# includes, definitions, options or links of its own: only fuzzers whose
# compile settings are all the same share a batch, which is an object library
# of its own, <program>_<group>_<number>, with those settings; the fuzzers'
# object libraries keep their links (the program's link needs them) and any
# other sources, and their fuzz source no longer compiles there. The batch
# renames each member's entry points around its include, where the member
# compiled alone has them renamed on its command line.
function(oxa_make_fuzz_batches program)
  get_target_property(fuzzers ${program} OXA_FUZZERS)
  set(settings INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES LINK_LIBRARIES)
  set(keys "")
  foreach(fuzzer IN LISTS fuzzers)
    get_target_property(source ${fuzzer} OXA_FUZZ_SOURCE)
    get_target_property(stem ${fuzzer} OXA_FUZZ_STEM)
    oxa_unity_member(member ${fuzzer} "${source}")
    if(NOT member)
      continue()
    endif()
    set(key "")
    foreach(setting IN LISTS settings)
      oxa_fuzz_setting(value ${fuzzer} ${setting})
      string(APPEND key "${setting}=${value}|")
    endforeach()
    # The settings are lists: their hash keeps the keys one entry each.
    string(MD5 key "${key}")
    list(FIND keys "${key}" group)
    if(group EQUAL -1)
      list(LENGTH keys group)
      list(APPEND keys "${key}")
      set(group_${group} "")
      set(first_${group} ${fuzzer})
    endif()
    list(APPEND group_${group} "${source}")
    set(fuzzer_of_${stem} ${fuzzer})
  endforeach()
  get_target_property(binary_dir ${program} BINARY_DIR)
  set(dir "${binary_dir}/CMakeFiles/${program}.unity")
  list(LENGTH keys groups)
  if(groups EQUAL 0)
    return()
  endif()
  math(EXPR last "${groups} - 1")
  foreach(group RANGE ${last})
    list(LENGTH group_${group} count)
    if(count LESS 2)
      continue()
    endif()
    oxa_unity_split(batch ${group_${group}})
    foreach(index IN LISTS batch_batches)
      list(LENGTH batch_${index} size)
      if(size EQUAL 1)
        continue()
      endif()
      set(content "")
      foreach(source IN LISTS batch_${index})
        get_filename_component(stem "${source}" NAME_WE)
        file(RELATIVE_PATH path "${dir}" "${source}")
        string(APPEND content
          "#define LLVMFuzzerTestOneInput OxaFuzz_${stem}_TestOneInput\n"
          "#define LLVMFuzzerInitialize OxaFuzz_${stem}_Initialize\n"
          "#include \"${path}\"\n"
          "#undef LLVMFuzzerTestOneInput\n"
          "#undef LLVMFuzzerInitialize\n")
        set_source_files_properties("${source}" TARGET_DIRECTORY ${fuzzer_of_${stem}} PROPERTIES HEADER_FILE_ONLY ON)
      endforeach()
      set(target ${program}_${group}_${index})
      set(batch "${dir}/${target}.cpp")
      add_library(${target} OBJECT EXCLUDE_FROM_ALL "${batch}")
      oxa_unity_write(${target} "${batch}" "${content}")
      foreach(setting IN LISTS settings)
        oxa_fuzz_setting(value ${first_${group}} ${setting})
        set_property(TARGET ${target} PROPERTY ${setting} ${value})
      endforeach()
      # The options name the fuzzers' precompiled headers, which the batch's
      # compile waits for as its fuzzers' compiles do.
      if(TARGET oxa_fuzz_headers_made)
        add_dependencies(${target} oxa_fuzz_headers_made)
      endif()
      target_link_libraries(${program} PRIVATE ${target})
    endforeach()
  endforeach()
endfunction()
