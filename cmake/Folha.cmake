# folha_glob(OUT "dir;..." pattern...)
# Every file below the given folders (relative to this CMakeLists) that matches a pattern;
# re-globbed on each build so a new file needs no edit here.
function(folha_glob out dirs)
  set(files)
  foreach(dir IN LISTS dirs)
    set(patterns)
    foreach(pattern IN LISTS ARGN)
      list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${pattern})
    endforeach()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# folha_library(NAME TYPE DIRS dir... LINKS target...)
# One library per layer or package; its sources are every .cpp/.h below the given folders (but
# their fuzz/ folders), so a new unit only needs its files.
function(folha_library name type)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  folha_glob(sources "${ARG_DIRS}" *.cpp *.h)
  # Fuzz targets are programs of their own, built beside the library.
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(relative MATCHES "(^|/)fuzz/")
      list(REMOVE_ITEM sources ${source})
    endif()
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// this package has no units yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} ${type} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  # Report templates and the pictures they print: every */reports/*.json and *.png below the
  # folders, as ":/reports/<file name>", in one resource of the package (two resources of one name
  # would rewrite it at every configure, and rebuild the package each time).
  folha_glob(templates "${ARG_DIRS}" reports/*.json reports/*.png)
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

# folha_program_test(NAME program ARGS arg... TIMEOUT s [LABELS label...] [ENVIRONMENT var=value...])
# A test that runs one program, listed by CTest once the program is built: right after a build of
# the main program alone (scripts/run.sh) CTest lists and runs only what it can run, with no
# "Not Run" for each program not built yet. The full run builds every program first.
function(folha_program_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ARGS;LABELS;ENVIRONMENT" ${ARGN})
  set(programa "$<TARGET_FILE:${name}>")
  set(linhas "if(EXISTS [==[${programa}]==])\n  add_test([==[${name}]==] [==[${programa}]==]")
  foreach(arg IN LISTS ARG_ARGS)
    string(APPEND linhas " [==[${arg}]==]")
  endforeach()
  string(APPEND linhas ")\n  set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${ARG_TIMEOUT}")
  foreach(propriedade IN ITEMS LABELS ENVIRONMENT)
    if(ARG_${propriedade})
      string(APPEND linhas " ${propriedade} [==[${ARG_${propriedade}}]==]")
    endif()
  endforeach()
  string(APPEND linhas ")\nendif()\n")
  set(arquivo "${CMAKE_CURRENT_BINARY_DIR}/${name}_quando_construido.cmake")
  file(GENERATE OUTPUT "${arquivo}" CONTENT "${linhas}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${arquivo}")
endfunction()

# folha_fuzz(NAME SOURCE file CORE source... CORE_LINKS target... LINKS target... CORPUS dir...)
# A fuzz target with the shared entry declaration and replay main (common/fuzz/): with clang a
# libFuzzer program over the CORE sources built again with coverage (linked with CORE_LINKS), with
# GCC a replay of the seed corpus linked with LINKS. Either way the replay is a test.
function(folha_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "CORE;CORE_LINKS;LINKS;CORPUS" ${ARGN})
  set(comum ${CMAKE_SOURCE_DIR}/common/fuzz)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_library(${name}_core STATIC ${ARG_CORE})
    target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name}_core PRIVATE -fsanitize=fuzzer-no-link PUBLIC -fsanitize=address)
    target_link_libraries(${name}_core PUBLIC ${ARG_CORE_LINKS})
    add_executable(${name} ${ARG_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(${name} PRIVATE ${name}_core)
    set(replay -runs=0)
  else()
    add_executable(${name} ${ARG_SOURCE} ${comum}/ReplayMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    set(replay)
  endif()
  target_include_directories(${name} PRIVATE ${comum})
  folha_program_test(${name} ARGS ${replay} ${ARG_CORPUS} TIMEOUT 300)
endfunction()

# folha_test(NAME DIRS dir... LINKS target... [SUPPORT target] [SHARDS n])
# One test program per folder under tests/; every case is a CTest test of its own. SUPPORT names
# the library with main() and the fixtures (testsupport unless given); SHARDS overrides the count
# of shards below for a program whose cases cost far more than most.
#
# The same program is also registered whole, for the full runs (scripts/test.sh: ctest -C Batch
# -LE case, so tests registered otherwise, such as the fuzz replays, run too): a process of its own per case pays the start of Qt and of the embedded Firebird
# engine (about a second of CPU) once per case, several times what most cases cost. A big program
# runs as a few shards (gtest's own sharding, so every case runs in exactly one of them) that CTest
# can spread over the cores. These tests exist only under -C Batch, each whether its program was
# built or not (a full run misses none); a plain ctest lists the cases of the programs built.
#
# Every process (a program, a shard, a case) makes a lock folder of its own for the embedded
# engine (tests/support/processo/). A program or shard of the full run gets FOLHA_TESTE_PRAZO_S, a
# minute under CTest's limit, past which its watchdog prints the running case and the threads'
# stacks and ends it. The cases' properties stay a plain list: gtest_discover_tests splits a value
# at its semicolons, and a second variable there would take the label "case" off every case.
function(folha_test name)
  cmake_parse_arguments(ARG "" "SUPPORT;SHARDS" "DIRS;LINKS" ${ARGN})
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT testsupport)
  endif()
  folha_glob(sources "${ARG_DIRS}" *.cpp *.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS case)
  # The cases are listed once the program is built: the file the discovery just added is read only
  # then, so a program not built yet is no "<program>_NOT_BUILT" test that CTest cannot run.
  get_property(incluidos DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(POP_BACK incluidos descoberta)
  set(quando "${CMAKE_CURRENT_BINARY_DIR}/${name}_casos_quando_construido.cmake")
  file(GENERATE OUTPUT "${quando}"
       CONTENT "if(EXISTS [==[$<TARGET_FILE:${name}>]==])\n  include([==[${descoberta}]==])\nendif()\n")
  list(APPEND incluidos "${quando}")
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES "${incluidos}")

  # The number of cases only sizes the shards and tells CTest which to start first; a case added
  # later still runs, in one of the shards.
  set(cases 0)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} found REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH found n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  math(EXPR shards "(${cases} + ${FOLHA_CASES_PER_SHARD} - 1) / ${FOLHA_CASES_PER_SHARD}")
  if(ARG_SHARDS)
    set(shards ${ARG_SHARDS})
  elseif(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(test ${name})
    else()
      math(EXPR number "${index} + 1")
      set(test "${name}/${number}of${shards}")
    endif()
    add_test(NAME ${test} COMMAND ${name} CONFIGURATIONS Batch)
    # CTest starts the costliest first (a clean build folder has no measured times to go by): a
    # program given its own count of shards has heavy cases, each shard longer than any other
    # program, so its shards start before every other lest they end last on cores left idle.
    if(ARG_SHARDS)
      math(EXPR cost "${FOLHA_CASES_PER_SHARD} * 100")
    else()
      math(EXPR cost "${cases} / ${shards} + 1")
    endif()
    set_tests_properties(${test} PROPERTIES
      LABELS program
      COST ${cost}
      TIMEOUT 1800
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};FOLHA_TESTE_PRAZO_S=1740")
  endforeach()
endfunction()

# Cases per shard of a whole-program test: well under a minute of one core for most programs.
set(FOLHA_CASES_PER_SHARD 30)
