# One static library per module folder: every .cpp of the folder and of its
# area sub-folders, includes rooted at the project.
#   velzar_module(<name> [DEPS <targets or libraries>...])
function(velzar_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  velzar_unity_build(${name} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # A section a function, so the program's link drops what it never calls.
  target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
  if(VELZAR_SANITIZE AND VELZAR_SANITIZE_MODULE_OPTIMIZATION)
    target_compile_options(${name} PRIVATE ${VELZAR_SANITIZE_MODULE_OPTIMIZATION})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TestDiscovery.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UnityBuild.cmake)

# One GoogleTest program per tests/<module> folder, registered with CTest
# (see TestDiscovery.cmake).
#   velzar_tests(<module target> [DEPS <more targets>...])
function(velzar_tests module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE "/" "_" flat ${module})
  set(target test_${flat})
  add_executable(${target} ${sources})
  set(VELZAR_UNITY_BATCH_SIZE ${VELZAR_TEST_UNITY_BATCH_SIZE})
  velzar_unity_build(${target} ${sources})
  # Tests point the print client at their private scheduler through the
  # client library itself, which the program only opens when it prints.
  target_link_libraries(${target} PRIVATE ${module} ${ARG_DEPS} velzar_test_main GTest::gtest GTest::gmock
                        ${CUPS_LIBRARY})
  target_compile_definitions(${target} PRIVATE VELZAR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Tests never open windows on a desktop, whatever the machine has.
  velzar_discover_tests(${target} RUN_TIMEOUT 1800 ENVIRONMENT VELZAR_DISPLAY=headless)
endfunction()
