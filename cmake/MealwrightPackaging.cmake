# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs,
# under /usr. Its library dependencies are computed from the programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME mealwright)
set(CPACK_PACKAGE_VENDOR "The Mealwright developers")
set(CPACK_PACKAGE_CONTACT ${MEALWRIGHT_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "diet planner for meals, nutrients and body weight")
# Lines of fewer than 80 characters, as a Debian description wants them; "." is an empty line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Mealwright records what you eat in a day, meal by meal, from a built-in"
  "database of 961 common foods or from a personal food file, and shows energy,"
  "protein, carbohydrate and fat against the daily requirement and the preferred"
  "intake ranges. Health calculators (desirable weight, body mass index, caloric"
  "need and expenditure, a weight control plan, a cholesterol profile), charts,"
  "a food-pyramid analysis and a printed nutritional analysis sit around the day"
  "files."
  "."
  "The command-line companion mealwright-cli gives scripts the same figures, as"
  "text or JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MEALWRIGHT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printed reports ask for "Times New Roman"; Liberation Serif has its measures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)

set(MW_DEB_DATADIR ${CPACK_PACKAGING_INSTALL_PREFIX}/share)
set(mw_scripts "")
foreach(script IN ITEMS postinst postrm)
  set(MW_SCRIPT_NAME ${script})
  if(script STREQUAL postinst)
    set(MW_SCRIPT_ACTIONS configure)
  else()
    set(MW_SCRIPT_ACTIONS "remove|purge")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/refresh_caches.in
                 ${PROJECT_BINARY_DIR}/packaging/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  list(APPEND mw_scripts ${PROJECT_BINARY_DIR}/packaging/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${mw_scripts})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
