find_package(GTest REQUIRED)
include(GoogleTest)

# mw_add_test(NAME SOURCES files... LIBS libs... [QT])
# Every test runs with a throwaway settings file and data folder and, for Qt tests, the offscreen
# platform.
function(mw_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} mw_warnings)
  set(env "MEALWRIGHT_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}.settings/mealwright.INI")
  # The journal's default folder is in the data folder: a test never writes the user's.
  list(APPEND env "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.data")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE mw_qt_policy)
    # The recovery files of a GUI test stay in a folder of its own, never among the user's.
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.state")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    # Parameterised cases are named by their generators; without NO_PRETTY_VALUES the printed
    # parameter (often a byte dump with addresses) would become part of the ctest name.
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${env}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
