# The third-party libraries of the game. tools/setup/packages.txt installs them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(ORVEL_LIBRARIES REQUIRED IMPORTED_TARGET
    egl fmt freetype2 glesv2 harfbuzz libcrypto libjpeg libpng libwebp libzip lua5.3-c++ ogg openal
    polyclipping sdl2 sqlite3 theoradec theoraenc vorbisfile zlib)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The transfer library is opened when the first transfer starts (platform/net): only its headers are built against.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# So is the formula parser, at the first formula (engine/scripting), whose headers lie where the compiler looks.
pkg_check_modules(MUPARSER REQUIRED muparser)

add_library(orvel_dependencies INTERFACE)
target_link_libraries(orvel_dependencies INTERFACE PkgConfig::ORVEL_LIBRARIES Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(orvel_dependencies INTERFACE ${CURL_INCLUDE_DIRS})
