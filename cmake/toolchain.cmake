# Compiler settings, and the two functions through which every target gets them.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 frees temporaries inside co_await twice. Use a preset, which selects clang 19.")
endif()

set(ORVEL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
option(ORVEL_FUNCTIONS_RUN "Build the playtest runner to note the functions it enters, for the code's layout" OFF)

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
    # Relative relocations packed into a bitmap: a program starts with a tenth of the pages of them read. lld links
    # these builds, as mold 1.x packs them without naming the loader's version that reads them, which the loader
    # then refuses.
    add_link_options(-fuse-ld=lld LINKER:-z,pack-relative-relocs)
    # A library that a program links but calls nothing of, such as the video encoder that only the content builder
    # uses, is neither loaded nor relocated as the program starts.
    add_link_options(LINKER:--as-needed)
    # Each function and datum in a section of its own, so that the linker can lay out the code that the launch and the
    # main screen run side by side (see orvel_add_program), drop what nothing calls and fold identical copies: the
    # pages that the launch touches are then few and full, rather than one function in each of all the binary's.
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(LINKER:--gc-sections LINKER:--icf=safe)
    # The launch's functions, then those that the rest of a play-through runs besides (tools/code_order renews both):
    # what a session touches shares its pages, and the code that it never runs lies together after it.
    set(ORVEL_CODE_ORDER_PARTS ${CMAKE_CURRENT_LIST_DIR}/code_order.txt ${CMAKE_CURRENT_LIST_DIR}/code_order_played.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVEL_CODE_ORDER_PARTS})
    set(ORVEL_CODE_ORDER ${CMAKE_BINARY_DIR}/code_order.txt)
    set(order "")
    foreach(part ${ORVEL_CODE_ORDER_PARTS})
        file(READ ${part} text)
        string(APPEND order "${text}")
    endforeach()
    file(CONFIGURE OUTPUT ${ORVEL_CODE_ORDER} CONTENT "${order}" @ONLY)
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
    # The functions that a session runs, first and in one run of pages (tools/code_order renews the lists). A name that
    # is no longer there is passed over, so a list that has fallen behind the code only costs pages, never the build.
    if(ORVEL_CODE_ORDER)
        target_link_options(${name} PRIVATE LINKER:--symbol-ordering-file=${ORVEL_CODE_ORDER}
                            LINKER:--no-warn-symbol-ordering)
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ORVEL_CODE_ORDER})
    endif()
endfunction()
