# What `cmake --install` puts beside the two programs (their own rules install them in bin/): the
# manual pages, the copyright and change log, and in the full build the menu entry, the day file
# type, the icons, the AppStream metainfo and the help pages.
include(GNUInstallDirs)

set(MW_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/mealwright)
set(MW_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(MW_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/src/gui/resources)
set(MW_INSTALL_STAGE ${PROJECT_BINARY_DIR}/install)
set(MEALWRIGHT_MAINTAINER "Mealwright maintainers <maintainers@users.noreply.c-seed-99a22f9f.example>"
    CACHE STRING "Who maintains the package, as name <address>")
set(MW_PACKAGE_MAINTAINER ${MEALWRIGHT_MAINTAINER})
# When the manual pages last changed.
set(MW_MAN_DATE 2026-12-25)

# Debian wants manual pages and change logs compressed; gzip -n leaves out the name and time, so
# the same sources give the same bytes.
find_program(MW_GZIP gzip REQUIRED)
set(mw_installed_extras "")
function(mw_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${MW_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
  set(mw_installed_extras ${mw_installed_extras} ${output} PARENT_SCOPE)
endfunction()

set(mw_pages mealwright-cli)
if(NOT MEALWRIGHT_CORE_ONLY)
  list(APPEND mw_pages mealwright)
endif()
foreach(page IN LISTS mw_pages)
  configure_file(${MW_PACKAGING_DIR}/${page}.1.in ${MW_INSTALL_STAGE}/${page}.1 @ONLY)
  mw_gzip(${MW_INSTALL_STAGE}/${page}.1 ${MW_INSTALL_STAGE}/${page}.1.gz)
  install(FILES ${MW_INSTALL_STAGE}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${MW_PACKAGING_DIR}/changelog.in ${MW_INSTALL_STAGE}/changelog @ONLY)
mw_gzip(${MW_INSTALL_STAGE}/changelog ${MW_INSTALL_STAGE}/changelog.gz)
install(FILES ${MW_PACKAGING_DIR}/copyright ${MW_INSTALL_STAGE}/changelog.gz DESTINATION ${MW_INSTALL_DOCDIR})

if(NOT MEALWRIGHT_CORE_ONLY)
  install(FILES ${MW_RESOURCES_DIR}/desktop/mealwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${MW_RESOURCES_DIR}/desktop/mealwright-day.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${MW_PACKAGING_DIR}/org.mealwright.mealwright.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${MW_RESOURCES_DIR}/help/ DESTINATION ${MW_INSTALL_DOCDIR}/help)

  # The icon theme's sizes, rendered from the artwork as the toolbar's icons are: at 24 and 128
  # pixels, each also at twice the size.
  set(mw_icon_svg ${MW_RESOURCES_DIR}/icons/mealwright.svg)
  install(FILES ${mw_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 24 128)
    math(EXPR double "${size} * 2")
    set(dir ${MW_INSTALL_STAGE}/icons/${size})
    add_custom_command(
      OUTPUT ${dir}/mealwright.png ${dir}/mealwright@2x.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mw_render_icons> ${dir} ${size} ${mw_icon_svg}
      DEPENDS mw_render_icons ${mw_icon_svg}
      COMMENT "Rendering the program's icon at ${size} and ${double} pixels")
    list(APPEND mw_installed_extras ${dir}/mealwright.png ${dir}/mealwright@2x.png)
    install(FILES ${dir}/mealwright.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    install(FILES ${dir}/mealwright@2x.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${double}x${double}/apps
            RENAME mealwright.png)
  endforeach()

  # Installed straight into a live folder, the desktop learns of the new type and entry at once.
  # Packaging installs into a staging folder named by DESTDIR, and the package's own scripts do
  # this on the machine it is installed on.
  install(CODE "set(mw_datadir \"${CMAKE_INSTALL_DATADIR}\")")
  install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      if(NOT IS_ABSOLUTE "${mw_datadir}")
        set(mw_datadir "${CMAKE_INSTALL_PREFIX}/${mw_datadir}")
      endif()
      find_program(mw_update_mime update-mime-database)
      find_program(mw_update_desktop update-desktop-database)
      if(mw_update_mime)
        message(STATUS "Refreshing: ${mw_datadir}/mime")
        execute_process(COMMAND ${mw_update_mime} "${mw_datadir}/mime" OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(mw_update_desktop)
        message(STATUS "Refreshing: ${mw_datadir}/applications")
        execute_process(COMMAND ${mw_update_desktop} -q "${mw_datadir}/applications")
      endif()
    endif()
  ]])
endif()

add_custom_target(mw_install_extras ALL DEPENDS ${mw_installed_extras})
