# The browser build (the web preset, emscripten): the same targets as the desktop's, made from the
# libraries scripts/build-web builds for wasm into MZ_WEB_PREFIX, and the header-only Debian
# packages seen through a folder of their own (the host's /usr/include must stay out of sight).
set(MZ_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2, Bullet and SQLite built for wasm")
if(NOT EXISTS "${MZ_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${MZ_WEB_PREFIX}: run scripts/build-web")
endif()

# Desktop-only sources, left out of the libraries here; *_web.cpp files stand in for them.
set(MZ_NATIVE_ONLY_SOURCES src/platform/gameservices/http_backend.cpp src/platform/gameservices/service_worker.cpp
    src/platform/outside/child_process.cpp)

set(headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "${headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/web/include/web_compat.h")
add_link_options(-fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${MZ_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${MZ_WEB_PREFIX}/lib/libSDL2.a")
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE INTERFACE "${MZ_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SQLITE INTERFACE "${MZ_WEB_PREFIX}/lib/libsqlite3.a")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${MZ_WEB_PREFIX}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${MZ_WEB_PREFIX}/lib/libBulletDynamics.a"
                      "${MZ_WEB_PREFIX}/lib/libBulletCollision.a" "${MZ_WEB_PREFIX}/lib/libLinearMath.a")
# WebGL 2 through emscripten's GLES 3 headers; the font is bundled, so no fontconfig; no HTTP client.
foreach(name EPOXY FONTCONFIG CRYPTO HTTPLIB)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
endforeach()
target_include_directories(PkgConfig::EPOXY INTERFACE "${CMAKE_SOURCE_DIR}/web/include")
add_library(OpenSSL::SSL INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${headers}")

add_library(glm_headers INTERFACE)
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_include_directories(glm_headers SYSTEM INTERFACE "${headers}")
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE "${headers}/stb")

add_library(mz_warnings INTERFACE)
target_compile_options(mz_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# SDL2 built from source needs two runtime functions that its prebuilt port would have pulled in.
# The page (index.html of our own beside mazeline.js, .wasm and .data: the levels and the font),
# and mazeline-node.js, the same program on node's own files for the scenario scripts.
function(mz_web_targets target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMINIFY_HTML=0 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall -sEXPORTED_FUNCTIONS=_main,_mzProbe,_mzPageHidden -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json
    "SHELL:--pre-js ${web}/pre.js" "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/fonts/DejaVuSans.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)
  foreach(file index.html manifest.webmanifest)
    configure_file(${web}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  set(MZ_BUILD_STAMP ${PROJECT_VERSION})
  configure_file(${web}/service-worker.js ${CMAKE_BINARY_DIR}/service-worker.js @ONLY)

  add_executable(${target}-node ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(${target}-node PRIVATE game_app mz_warnings)
  target_compile_definitions(${target}-node PRIVATE MZ_VERSION="${PROJECT_VERSION}")
  set_target_properties(${target}-node PROPERTIES SUFFIX ".js")
  target_link_options(${target}-node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json)
endfunction()
