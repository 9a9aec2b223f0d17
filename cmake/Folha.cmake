# folha_library(NAME TYPE DIRS dir... LINKS target...)
# One library per layer or package; its sources are every .cpp/.h below the given folders,
# so a new unit only needs its files.
function(folha_library name type)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// this package has no units yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} ${type} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  # Report templates: every */reports/*.json below the folders, as ":/reports/<file name>".
  set(templates)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/reports/*.json)
    list(APPEND templates ${found})
  endforeach()
  if(templates)
    foreach(t IN LISTS templates)
      get_filename_component(alias ${t} NAME)
      set_source_files_properties(${t} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    endforeach()
    qt_add_resources(${name} ${name}_reports PREFIX /reports FILES ${templates})
  endif()
  # Each form registers itself under the package it was built into.
  target_compile_definitions(${name} PRIVATE FOLHA_PACKAGE="${name}")
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# folha_test(NAME DIRS dir... LINKS target...)
# One test program per folder under tests/; every case is a CTest test of its own.
function(folha_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
