# The shared-library build (-DOXA_SHARED_LIBRARIES=ON): every library of the
# engine and the game becomes a shared library, and each logic library gets a
# plug-in module that the framework loads at start-up by name from the game
# program's folder. The default build links static archives into each
# program, which then registers the logic it holds itself.
#
# Where a library of the shared build lives: beside the game program, as the
# loaders expect of what they load, with every other library next to it;
# each finds the others there wherever the folder is.
#
# Visibility: a plug-in module is built with hidden symbols and exports its
# one entry point (marked in <ozm_aisdk/LogicPlugin.h>). The libraries that
# other libraries link export their classes, since the importing code calls
# them directly; the code of each logic library therefore sits in a library
# of its own beside the plug-in that carries its entry point, so that the
# logic libraries that build on another (every world on the logic framework
# and the global logic) share one copy of its code and its state.

option(OXA_SHARED_LIBRARIES "Build every library as a shared library and the logic libraries as plug-ins" OFF)

# The folder of the game program, where the shared build puts its libraries
# and its plug-ins.
set(OXA_PROGRAM_DIR "${PROJECT_BINARY_DIR}/platform/linux/gameapp")

if(OXA_SHARED_LIBRARIES)
  set(OXA_LIBRARY_TYPE SHARED)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${OXA_PROGRAM_DIR}")
  # Every program and library finds the libraries it needs through a run
  # path relative to its own file ($ORIGIN, and $ORIGIN/<path> for a test
  # program elsewhere in the build folder): the program's folder can be
  # moved or copied whole, and a copy runs its own libraries, not those of
  # the folder it was copied from.
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
  # What a shared library leaves undefined is resolved in the program that
  # loads it: the rendering back end (an object library linked into each
  # program) and the sound engine's C interface (the real engine or the
  # recording one). The programs export their symbols for the plug-ins they
  # load, whose libraries no program links.
  # (The link option rather than ENABLE_EXPORTS, which would also define a
  # symbol in every source and so miss the cache the static build filled.)
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--export-dynamic>")
  # A static link took from each library only what the program used; a
  # shared library holds all of it, and a test or benchmark program provides
  # the back end, the window and the sound engine only for what it runs (the
  # recording back end has no window). What the program leaves undefined and
  # never calls stays unbound; the game program resolves everything at its
  # link (see platform/linux/gameapp).
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--allow-shlib-undefined>")
  # Every library named on a program's link line is kept, whatever comes
  # after it: the sound engine comes before the sound layer that calls it,
  # and the compiler's default would drop it as unneeded at that point. A
  # library keeps that default: it needs only what its own code calls.
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--no-as-needed>")
  if(OXA_SANITIZE)
    message(FATAL_ERROR "OXA_SHARED_LIBRARIES is a release configuration: configure it without the instrumented build")
  endif()
else()
  set(OXA_LIBRARY_TYPE STATIC)
endif()

# Every plug-in of the shared build, which the game program depends on.
if(OXA_SHARED_LIBRARIES AND NOT TARGET oxa_logic_plugins)
  add_custom_target(oxa_logic_plugins)
endif()

# oxa_add_logic_plugin(<library> <init function>)
# In the shared build, the plug-in module of a logic library: one exported
# entry point, ai::InitAi, that runs the library's registration function
# (ai::<init function>, declared in <<library>/Init.h>); the module links the
# library, which holds the code. Nothing in the default build.
function(oxa_add_logic_plugin library init)
  if(NOT OXA_SHARED_LIBRARIES)
    return()
  endif()
  set(target ${library}_plugin)
  add_library(${target} MODULE "${PROJECT_SOURCE_DIR}/dev/common/src/ozm/logic/plugin/LogicPluginEntry.cpp")
  target_compile_options(${target} PRIVATE ${OXA_WARNINGS})
  target_compile_definitions(${target} PRIVATE "OXA_LOGIC_PLUGIN_HEADER=<${library}/Init.h>"
                                               "OXA_LOGIC_PLUGIN_INIT=${init}")
  target_link_libraries(${target} PRIVATE ${library})
  # Hidden symbols keep the module's own code to itself; the version script
  # keeps out what the linker would export of its own.
  target_link_options(${target} PRIVATE "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/LogicPlugin.map")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/LogicPlugin.map")
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME "${library}_rd" SUFFIX ".so"
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        LIBRARY_OUTPUT_DIRECTORY "${OXA_PROGRAM_DIR}")
  add_dependencies(oxa_logic_plugins ${target})
  if(OXA_BUILD_TESTS)
    add_test(NAME ${library}_plugin_exports
             COMMAND bash "${PROJECT_SOURCE_DIR}/dev/common/src/ozm/logic/plugin/tests/exports_only_the_entry.sh"
                     $<TARGET_FILE:${target}>)
    set_tests_properties(${library}_plugin_exports PROPERTIES LABELS logic_plugins)
  endif()
endfunction()

# oxa_name_loaded_library(<library>)
# In the shared build, names a library that the framework loads itself (the
# logic SDK) as its loader looks for it: "<library>_rd.so".
function(oxa_name_loaded_library library)
  if(OXA_SHARED_LIBRARIES)
    set_target_properties(${library} PROPERTIES PREFIX "" OUTPUT_NAME "${library}_rd")
    add_dependencies(oxa_logic_plugins ${library})
  endif()
endfunction()
