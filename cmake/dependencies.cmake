# Every dependency is a Debian 12 package; scripts/install-deps installs them.
if(EMSCRIPTEN)
  include(cmake/web.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Single precision only: Debian ships both, and mixing headers and library corrupts memory.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# SHA-256 for the tokens the local game-services profile keeps only as hashes.
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
find_package(nlohmann_json 3 REQUIRED)
# The game-services server and the game's client of it: HTTP and HTTPS.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

add_library(glm_headers INTERFACE)
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE /usr/include/stb)

add_library(mz_warnings INTERFACE)
target_compile_options(mz_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(MZ_WERROR)
  target_compile_options(mz_warnings INTERFACE -Werror)
endif()
