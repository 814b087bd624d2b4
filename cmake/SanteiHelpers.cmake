# The screen the tests' windows open on: a desktop's (1920×1200); the laptop
# test chooses a 1366×768 one itself.
set(SANTEI_TEST_SCREEN "${PROJECT_SOURCE_DIR}/tests/offscreen_desktop.json")

# Shared helpers of the build.

# A library of one folder of src/: every .cpp of the folder and of the sub-folders
# named in FOLDERS, headers beside them.
function(santei_library name)
  cmake_parse_arguments(ARG "" "" "LINK;FOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# A GoogleTest program: santei_gtest(name SOURCES a.cpp b.cpp LINK libs...)
function(santei_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SANTEI_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SANTEI_DATA_SOURCE="${PROJECT_SOURCE_DIR}/data"
    SANTEI_PROGRAM_DIR="${SANTEI_PROGRAM_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${SANTEI_TEST_SCREEN};TZ=UTC;LC_ALL=C.UTF-8")
endfunction()

# A Qt Test program: santei_qtest(name SOURCES a.cpp LINK libs...)
function(santei_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    SANTEI_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SANTEI_DATA_SOURCE="${PROJECT_SOURCE_DIR}/data"
    SANTEI_PROGRAM_DIR="${SANTEI_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${SANTEI_TEST_SCREEN};TZ=UTC;LC_ALL=C.UTF-8")
endfunction()

# Copies the installation data beside the program on every build
# (only files that changed are written).
function(santei_install_data)
  set(stamp ${CMAKE_BINARY_DIR}/data.stamp)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data
            -DPROGRAM_DIR=${SANTEI_PROGRAM_DIR} -DDATA_DIR=${SANTEI_DATA_DIR}
            -DDB_DIR=${CMAKE_BINARY_DIR}/DBSJ
            -P ${PROJECT_SOURCE_DIR}/cmake/LayOutInstallation.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${data_files} ${PROJECT_SOURCE_DIR}/cmake/LayOutInstallation.cmake
    COMMENT "Laying out the installation data")
  add_custom_target(installation_data ALL DEPENDS ${stamp})
endfunction()
