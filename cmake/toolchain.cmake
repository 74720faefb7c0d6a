# Compiler settings, and the two functions through which every target gets them.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 frees temporaries inside co_await twice. Use a preset, which selects clang 19.")
endif()

set(ORVEL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Thin archives refer to their objects, so one changed file does not rewrite a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")
if(ORVEL_SANITIZERS)
    add_link_options(-fuse-ld=mold)
else()
    # Relative relocations packed into a bitmap: a program starts with a tenth of the pages of them read. GNU ld links
    # these builds, as mold 1.x packs them without naming the loader's version that reads them, which the loader
    # then refuses.
    add_link_options(-fuse-ld=bfd LINKER:-z,pack-relative-relocs)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

add_library(orvel_options INTERFACE)
target_include_directories(orvel_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(orvel_options INTERFACE
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-deprecated-declarations # std::stable_sort of libstdc++ 12 trips it
    -ffp-contract=off -fno-omit-frame-pointer "SHELL:-Xclang -fno-pch-timestamp")
if(ORVEL_SANITIZERS)
    target_compile_definitions(orvel_options INTERFACE _GLIBCXX_ASSERTIONS)
    target_compile_options(orvel_options INTERFACE -fsanitize=${ORVEL_SANITIZERS} -fno-sanitize-recover=all)
    target_link_options(orvel_options INTERFACE -fsanitize=${ORVEL_SANITIZERS})
endif()

set(ORVEL_PRECOMPILED_HEADERS
    <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <condition_variable> <coroutine> <cstdint> <cstring>
    <deque> <filesystem> <fstream> <functional> <list> <map> <memory> <mutex> <numeric> <optional> <set> <span>
    <sstream> <stdexcept> <string> <string_view> <thread> <typeindex> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <nlohmann/json.hpp>)

# All sources below `folder`, but for a program's main file.
function(orvel_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(orvel_add_library name folder)
    orvel_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC orvel_options)
    target_precompile_headers(${name} PRIVATE ${ORVEL_PRECOMPILED_HEADERS})
endfunction()

function(orvel_add_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE orvel_options)
endfunction()
