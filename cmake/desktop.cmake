# The desktop release: install rules, the pictures the game draws of itself, the manual page from
# the option table, the launcher entry and AppStream metadata, and the Debian package.
include(GNUInstallDirs)

set(MZ_APP_ID org.example.Mazeline)
set(MZ_RELEASE_DATE 2026-12-25)
set(art ${CMAKE_BINARY_DIR}/desktop)
set(picture_script ${CMAKE_SOURCE_DIR}/tools/art/level_picture.mzs)

add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE stb_headers)

# One offscreen run of the picture script in its own folder, with a store of its own.
function(mz_game_picture folder window)
  add_custom_command(
    OUTPUT ${art}/${folder}/picture.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art}/${folder}
    COMMAND $<TARGET_FILE:mazeline> --offscreen --log-level error --window ${window} --data-dir ${art}/${folder}/data
            --fresh-data --script ${picture_script}
    WORKING_DIRECTORY ${art}/${folder}
    DEPENDS mazeline ${picture_script} ${CMAKE_SOURCE_DIR}/assets/levels.json
    COMMENT "Drawing the game's ${folder} picture" VERBATIM)
endfunction()
mz_game_picture(screenshot 1280x720)
mz_game_picture(icon 1024x1024)

set(icon_sizes 64 128 256)
set(icons)
foreach(size ${icon_sizes})
  list(APPEND icons ${art}/icons/${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icons}
  COMMAND make_icons ${art}/icon/picture.png 0.6 ${art}/icons ${icon_sizes}
  DEPENDS make_icons ${art}/icon/picture.png VERBATIM)

add_custom_command(
  OUTPUT ${art}/mazeline.6
  COMMAND sh -c "\"$0\" --manual > \"$1\"" $<TARGET_FILE:mazeline> ${art}/mazeline.6
  DEPENDS mazeline VERBATIM)

configure_file(desktop/${MZ_APP_ID}.metainfo.xml.in ${art}/${MZ_APP_ID}.metainfo.xml @ONLY)

add_custom_target(desktop_files ALL DEPENDS ${icons} ${art}/screenshot/picture.png ${art}/mazeline.6)

install(TARGETS mazeline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mazeline)
install(FILES ${art}/screenshot/picture.png DESTINATION ${CMAKE_INSTALL_DATADIR}/mazeline/screenshots
        RENAME level.png)
install(FILES desktop/${MZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${art}/${MZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${icon_sizes})
  install(FILES ${art}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MZ_APP_ID}.png)
endforeach()
install(FILES ${art}/mazeline.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mazeline)
set(CPACK_PACKAGE_VENDOR "The Mazeline developers")
set(CPACK_PACKAGE_CONTACT "Mazeline developers <mazeline@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D maze game against the clock")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a third-person character through the generated mazes of 25 levels, turn the camera by dragging, and race the clock for one to three stars and a bonus star.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://mazeline.example.org/)
# The runtime libraries from the binary's own links; the renderer and fonts it opens at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl1, fontconfig, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin")
include(CPack)
