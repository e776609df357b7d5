# What `cmake --install` puts under the prefix, and the Debian package made of it
# (`make package`, CPack's DEB generator). The program and the files it reads
# beside itself live in one private folder, P/lib/talvenor-viewer (written out,
# not CMAKE_INSTALL_LIBDIR, whose multiarch folder under /usr would split them);
# P/bin holds only a link to it, and Qt resolves the link, so the program's folder
# is the private one. Nothing else is installed: no test, benchmark or library.
if(NOT TARGET talvenor-viewer)
  return()
endif()
if(TV_SHARED_LIBS)
  install(CODE [[message(FATAL_ERROR "This build links the project's libraries as shared libraries (TV_SHARED_LIBS=ON), which are not installed: install from a build configured with -DTV_SHARED_LIBS=OFF.")]])
  return()
endif()

# The application id of the launcher, the icons and the AppStream file (AppIdentity::DesktopId).
set(TV_APP_ID example.talvenor.viewer)
set(TV_PRIVATE_DIR lib/talvenor-viewer)
set(TV_DOC_DIR share/doc/talvenor-viewer)
set(TV_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf)
# Folders made by the install are 0755 whatever the umask of the user who builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's changelog, compressed as its policy asks (gzip -9n: no name, no time stamp).
set(TV_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${TV_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian ${TV_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
  VERBATIM)
add_custom_target(tv_packaging_files DEPENDS ${TV_CHANGELOG_GZ})
add_dependencies(talvenor-viewer tv_packaging_files)

install(TARGETS talvenor-viewer RUNTIME DESTINATION ${TV_PRIVATE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons_themes/app_default DESTINATION ${TV_PRIVATE_DIR}/icons_themes)
install(FILES $<TARGET_FILE_DIR:talvenor-viewer>/sound/01_Alarm_01.wav DESTINATION ${TV_PRIVATE_DIR}/sound)
# Two links: P/bin's to the program, and the overlay font's to the fonts-dejavu-core file (not a copy). Relative
# where the prefix is /usr (or the package's staging folder for it), as Debian wants links inside /usr.
install(CODE "set(TV_PRIVATE_DIR \"${TV_PRIVATE_DIR}\")\nset(TV_FONT_FILE \"${TV_FONT_FILE}\")")
install(CODE [[
  set(_prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  if(CMAKE_INSTALL_PREFIX MATCHES "/usr$")
    string(REGEX REPLACE "^/usr/" "../../../" _font "${TV_FONT_FILE}")
  else()
    set(_font "${TV_FONT_FILE}")
  endif()
  foreach(_pair "bin/talvenor-viewer|../${TV_PRIVATE_DIR}/talvenor-viewer"
                "${TV_PRIVATE_DIR}/fonts/DejaVuSerif.ttf|${_font}")
    string(REPLACE "|" ";" _pair "${_pair}")
    list(GET _pair 0 _link)
    list(GET _pair 1 _target)
    get_filename_component(_folder "${_prefix}/${_link}" DIRECTORY)
    file(MAKE_DIRECTORY "${_folder}")
    file(REMOVE "${_prefix}/${_link}")
    message(STATUS "Installing: ${_prefix}/${_link} -> ${_target}")
    file(CREATE_LINK "${_target}" "${_prefix}/${_link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_prefix}/${_link}")
  endforeach()
]])
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TV_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/talvenor-viewer.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${TV_CHANGELOG_GZ} DESTINATION ${TV_DOC_DIR})

# The Debian package: talvenor-viewer_4.4.1-1_amd64.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvenor-viewer)
set(CPACK_PACKAGE_VENDOR Talvenor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Talvenor <packages@talvenor.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Talvenor <packages@talvenor.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://talvenor.example/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for video surveillance")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Talvenor Viewer is the operator's desktop client of a video surveillance
system: it shows live video from network cameras in a grid of cells, plays
and exports recordings kept by recording servers, searches their events and
raises alarms.")
# dpkg-shlibdeps finds the packages of the linked libraries (it needs the file tool); the others are loaded at run
# time: Qt's SQLite driver (the local database), its MySQL driver, its SVG icon engine with the Breeze pictograms of
# the fallback theme, the overlay font the private folder links to, Qt's own catalogues and the certificates of TLS.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-mysql, libqt6svg6, breeze-icon-theme, fonts-dejavu-core, qt6-translations-l10n, ca-certificates")
# Not qt6-wayland: it would move the program off XWayland and so off its native X11 video output.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, pulseaudio | pipewire-pulse")
# Control files 0644/0755 whatever the umask: a normal user's package is then the same as root's.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The manual page gzipped and the folders 0755 in the package, once CPack has installed into its staging folder.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/TvPackageStage.cmake)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
