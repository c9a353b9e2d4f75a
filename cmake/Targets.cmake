# Shared compile settings: warnings are errors; floating point stays bit-reproducible.
function(bs_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wno-missing-field-initializers -ffp-contract=off)
  target_compile_definitions(${target} PUBLIC GLM_FORCE_XYZW_ONLY=1 GLM_ENABLE_EXPERIMENTAL=1)
  # Asserts stay on wherever the build is for finding faults.
  if(BS_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_definitions(${target} PUBLIC BS_ASSERTS=1)
  endif()
  if(BS_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# Each library has an include root of its own (a folder in the build tree holding a link to the
# library's source folder), so "match/MatchState.hpp" resolves only for targets that link the
# library: an include of a layer a target does not depend on fails to build.
function(bs_include_root target path)
  bs_include_root_in(${target} ${PROJECT_SOURCE_DIR}/src ${path})
endfunction()

# The same for a path outside src/ (the room service's folder): base is the folder it starts in.
function(bs_include_root_in target base path)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${base}/${path} ${root}/${path} SYMBOLIC)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A library made of every source under one folder of src/, so adding a file needs no CMake edit.
# The rest are what it links: PUBLIC by default, or after a PRIVATE keyword for what only its
# sources use. Sources that a library of their own carries are left out by the regular expression
# in BS_FOLDER_EXCLUDE_<target>, if set.
function(bs_folder_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(DEFINED BS_FOLDER_EXCLUDE_${target})
    list(FILTER sources EXCLUDE REGEX "${BS_FOLDER_EXCLUDE_${target}}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    bs_defaults(${target})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
  bs_include_root(${target} ${folder})
endfunction()

# A library of a few named files of one folder of src/ (a part of that folder others may use
# without the rest): the .cpp files are its sources, and only the named headers are reachable
# through its include root. The rest are what it links, as for bs_folder_library.
function(bs_files_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 listed "" "" "FILES;LINKS")
  set(sources)
  foreach(file ${listed_FILES})
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${folder}/${file})
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    bs_defaults(${target})
    target_link_libraries(${target} PUBLIC ${listed_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${listed_LINKS})
  endif()
  foreach(file ${listed_FILES})
    if(file MATCHES "\\.hpp$")
      bs_include_root(${target} ${folder}/${file})
    endif()
  endforeach()
endfunction()

# One test executable per area: every source of tests/<area>.
function(bs_test_area area)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${area}_tests ${sources})
  bs_defaults(${area}_tests)
  target_link_libraries(${area}_tests PRIVATE bs_test_support ${ARGN} GTest::gtest_main GTest::gmock)
  target_precompile_headers(${area}_tests REUSE_FROM bs_test_support)
  gtest_discover_tests(${area}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${area})
endfunction()

# Extra system include folders for a folder library (which is header-only while it has no sources).
function(bs_system_includes target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
  else()
    target_include_directories(${target} SYSTEM PUBLIC ${ARGN})
  endif()
endfunction()

# Headers nearly every source parses, compiled once per build (precompiled headers) and shared by
# the targets of one level, which have the same flags. The engine's parts get the standard library
# and GLM; the network part adds Beast and Asio, whose declarations its WebSocket sources parse
# each; the game's layers, which all link the device, add platform/App.hpp; the tests add
# GoogleTest.
set(BS_PCH_ENGINE <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <limits> <map> <memory>
  <optional> <string> <string_view> <vector> <glm/glm.hpp>)
# <utility> first: this Boost release uses std::exchange without including it.
set(BS_PCH_NET <utility> ${BS_PCH_ENGINE} <boost/asio.hpp> <boost/asio/ssl.hpp> <boost/beast/core.hpp>
  <boost/beast/http.hpp> <boost/beast/ssl.hpp> <boost/beast/websocket.hpp> <boost/beast/websocket/ssl.hpp>)
set(BS_PCH_GAME ${BS_PCH_ENGINE} [["platform/App.hpp"]])
set(BS_PCH_TESTS ${BS_PCH_GAME} <gtest/gtest.h>)

# ccache caches a source compiled with a precompiled header only when told it may trust the
# header's macros and time stamps; without it every such compile would miss.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The first target compiles the headers listed in the variable named; the rest reuse them.
function(bs_shared_pch headers first)
  target_precompile_headers(${first} PRIVATE ${${headers}})
  foreach(target ${ARGN})
    get_target_property(kind ${target} TYPE)
    if(NOT kind STREQUAL "INTERFACE_LIBRARY")
      target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()
