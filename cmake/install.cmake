# Installing and packaging the game: `cmake --install` lays out a prefix (bin/, share/) and
# `cpack` makes a DEB and a TGZ of the same tree. The program finds its content pack from its own
# folder (src/engine/app/content_location.h: bin/../share/keepfire/content), so an installed or
# unpacked tree runs wherever it is put.
#
# The folders are fixed, not GNUInstallDirs' variables: the program looks for the pack at that
# one relative path, and a changed CMAKE_INSTALL_DATADIR would install a tree that cannot find it.

# The desktop's name for the game: the launcher, metainfo and icon files are named after it.
set(KF_APP_ID org.keepfire.keepfire)

# Developer builds: the build tree's link to the source tree's pack (content_location.h, the
# third place looked in). Relative, so a source tree moved with its build tree still finds it.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/content AND NOT IS_SYMLINK ${CMAKE_BINARY_DIR}/content)
  file(RELATIVE_PATH kf_content_link ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/content)
  file(CREATE_LINK ${kf_content_link} ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

if(TARGET keepfire)
  install(TARGETS keepfire RUNTIME DESTINATION bin)
endif()
# The pack as the game reads it; its README is the designers' documentation, not game data.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/keepfire/content
        PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${KF_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${KF_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The window's icon (scripts/gen_icon.py) is the launcher's too.
install(FILES ${CMAKE_SOURCE_DIR}/content/ui/app_icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ${KF_APP_ID}.png)
# The font's own licence stays beside it in the pack (content/fonts/LICENSE).
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/keepfire)

set(CPACK_PACKAGE_NAME keepfire)
set(CPACK_PACKAGE_VENDOR "The Keepfire developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual castle-battle game: merge archers and ballistas, then fight")
set(CPACK_PACKAGE_DESCRIPTION "Buy archer and ballista groups, drag them between the rooms of your castle to \
move, swap and merge them, then fight the red castle in turns. Made for touch screens; on the desktop the \
mouse is the finger.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
# keepfire-0.1.0-linux-x86_64.tar.gz, one top folder holding bin/ and share/.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # keepfire_0.1.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# No mailbox answers for the project yet; .invalid says so rather than naming someone else's.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Keepfire developers <keepfire@example.invalid>")
# The libraries' packages, from what the binary links (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(KF_BUILD_TESTS AND TARGET keepfire)
  # Exit 77: a tool the test needs is missing (it says which); ctest shows the test as skipped.
  add_test(NAME desktop_files COMMAND ${CMAKE_SOURCE_DIR}/tests/package/desktop_files_test.sh
           ${CMAKE_SOURCE_DIR})
  add_test(NAME installed_tree COMMAND ${CMAKE_SOURCE_DIR}/tests/package/installed_tree_test.sh
           ${CMAKE_BINARY_DIR})
  add_test(NAME window_icon COMMAND ${CMAKE_SOURCE_DIR}/tests/package/window_icon_test.sh
           $<TARGET_FILE:keepfire> ${CMAKE_SOURCE_DIR}/content)
  # The DEB and the TGZ made and played from scratch folders (about 7 s).
  add_test(NAME package COMMAND ${CMAKE_SOURCE_DIR}/scripts/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop_files installed_tree window_icon package PROPERTIES SKIP_RETURN_CODE 77
                       ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
