# Helpers shared by every subsystem: one static library each, one test program each.
#
# Build cost: every compile of a target starts from one precompiled header (zv_pch, built once
# over the Qt classes most sources use) and takes a batch of sources at once (unity build), so
# the precompiled header is mapped and Qt's inline code is generated once per batch, not per file.
# A target that uses more Qt modules or outside libraries than the common ones names them itself.

# Sources per unity batch; 0 or 1 compiles each file on its own (ZV_UNITY=OFF does the same).
set(ZV_UNITY_BATCH 64 CACHE STRING "Sources compiled together in one unity batch")
option(ZV_UNITY "Compile the sources of each target in batches" ON)
# The system's interpreter first: a version manager's shim in front of it costs a second a call.
find_program(ZV_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(ZV_PYTHON python3 REQUIRED)

# Puts the target's .cpp files into unity batches in which no two files declare the same
# file-local name (cmake/grupos_unity.py, run once for all targets at the end of the
# configuration); `./zv build` configures again, so edits are seen.
function(zv_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(list)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      list(APPEND list "${s}")
    endif()
  endforeach()
  if(NOT list)
    return()
  endif()
  list(JOIN list "\n" text)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity.txt")
  file(WRITE "${file}" "${text}\n")
  set_property(GLOBAL APPEND PROPERTY ZV_UNITY_LISTS "${target}=${file}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_property(scheduled GLOBAL PROPERTY ZV_UNITY_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY ZV_UNITY_SCHEDULED ON)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zv_unity_groups)
  endif()
endfunction()

function(zv_unity_groups)
  get_property(lists GLOBAL PROPERTY ZV_UNITY_LISTS)
  set(args)
  foreach(entry IN LISTS lists)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 1 file)
    list(APPEND args "${file}")
  endforeach()
  execute_process(COMMAND ${ZV_PYTHON} "${CMAKE_SOURCE_DIR}/cmake/grupos_unity.py" ${ZV_UNITY_BATCH} ${args}
    OUTPUT_VARIABLE groups RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unity batches not computed")
  endif()
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line IN LISTS groups)
    if(line MATCHES "^([0-9]+)\t([0-9]+)\t(.+)$")
      list(GET lists ${CMAKE_MATCH_1} entry)
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 target)
      set_source_files_properties("${CMAKE_MATCH_3}" TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP "${target}_${CMAKE_MATCH_2}")
    endif()
  endforeach()
endfunction()

# Qt's code generator compiles one file per target (mocs_compilation.cpp) with the meta-object code
# of the headers that declare Q_OBJECT, Q_GADGET or Q_NAMESPACE, except those whose .cpp file
# includes it (`#include "moc_<header>.cpp"` at its end: the code is then compiled in that file's
# unity batch, where the header and Qt are already parsed, instead of parsing them all again in a
# file of its own). Where no header is left for it, the file is empty, and loading the
# precompiled header (some 150 MB) would be the whole of its cost, seconds of CPU for each target.
# Such a target compiles it without. Code generator input is a listed header or the header beside
# a listed .cpp file.
function(zv_moc_sem_pch target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(bin ${target} BINARY_DIR)
  foreach(s IN LISTS sources)
    if(NOT IS_ABSOLUTE "${s}")
      set(s "${dir}/${s}")
    endif()
    set(candidatos)
    if(s MATCHES "\\.(h|hpp)$")
      list(APPEND candidatos "${s}")
    elseif(s MATCHES "^(.*)\\.cpp$")
      list(APPEND candidatos "${CMAKE_MATCH_1}.h" "${CMAKE_MATCH_1}.hpp")
    endif()
    foreach(h IN LISTS candidatos)
      if(EXISTS "${h}")
        file(STRINGS "${h}" marcas REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
        if(marcas)
          get_filename_component(base "${h}" NAME_WE)
          get_filename_component(pasta "${h}" DIRECTORY)
          set(incluido)
          if(EXISTS "${pasta}/${base}.cpp")
            file(STRINGS "${pasta}/${base}.cpp" incluido REGEX "^#include \"moc_${base}\\.cpp\"$")
          endif()
          if(NOT incluido)
            return()
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
  set_source_files_properties("${bin}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Compile set-up shared by every target of the project: the shared precompiled header zv_pch, or
# the one named as second argument (the domain's, over Core and Sql only).
function(zv_compile_setup target)
  set(pch zv_pch)
  if(ARGC GREATER 1)
    set(pch ${ARGV1})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ZV_MOC})
  zv_moc_sem_pch(${target})
  if(ZV_UNITY AND ZV_UNITY_BATCH GREATER 1)
    zv_unity(${target})
  endif()
endfunction()

# zv_library(<name> [PREFIX <path>] [PCH <target>] SOURCES ... DEPENDS ... [USES ...] [SCHEMA <file or pattern in schema/> ...])
# PREFIX: the include path of the library's folder when its own name would be ambiguous
# (src/reports/sales is "reports/sales", beside src/sales); by default the folder's name.
# PCH: an OBJECT target whose precompiled header the library starts from instead of zv_pch.
# DEPENDS: the project's libraries its own sources include (tools/dependencias.py checks the list
# against the #include lines) and the Qt modules they use (public: its headers show them). USES: what only its .cpp files include (Qt6::Charts,
# PkgConfig::SODIUM, …), private, so no library above sees it.
# SCHEMA: the library's own schema files, embedded under :/schema; every program linking the
# library applies them (with the files of the other libraries linked in, in file-name order). The
# reference list beside each file (<file>.ref) is embedded with it under :/referencias.
function(zv_library name)
  cmake_parse_arguments(ZV "" "PREFIX;PCH" "SOURCES;DEPENDS;USES;SCHEMA" ${ARGN})
  add_library(${name} STATIC ${ZV_SOURCES})
  # Includes are rooted at the library ("people/pessoas/…"): each library offers one folder named
  # after its own, a link to its sources, so no two libraries answer one include path and a
  # library reaches only the headers of the libraries it links.
  if(ZV_PREFIX)
    set(prefix ${ZV_PREFIX})
  else()
    get_filename_component(prefix ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ZV_DEPENDS} PRIVATE ${ZV_USES})
  zv_compile_setup(${name} ${ZV_PCH})
  if(ZV_SCHEMA)
    zv_schema(${name} ${ZV_SCHEMA})
  endif()
endfunction()

# zv_program(<name> SOURCES ... DEPENDS ...): an executable of the project (the program, benchmarks).
function(zv_program name)
  cmake_parse_arguments(ZV "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ZV_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZV_DEPENDS})
  zv_compile_setup(${name})
endfunction()

# Embeds schema files of a library as resources. A file belongs to one library only: two
# libraries embedding the same name would silently hide one of them.
function(zv_schema name)
  set(dir ${CMAKE_SOURCE_DIR}/schema)
  set(files)
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/${pattern})
    if(NOT found)
      message(FATAL_ERROR "${name}: no schema file matches ${pattern} in schema/")
    endif()
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  get_property(owners GLOBAL PROPERTY ZV_SCHEMA_OWNERS)
  foreach(f IN LISTS files)
    get_filename_component(base ${f} NAME)
    foreach(entry IN LISTS owners)
      string(REPLACE "=" ";" pair ${entry})
      list(GET pair 0 other_file)
      list(GET pair 1 other_lib)
      if(other_file STREQUAL base)
        message(FATAL_ERROR "schema/${base} is registered by ${other_lib} and ${name}")
      endif()
    endforeach()
    list(APPEND owners "${base}=${name}")
  endforeach()
  set_property(GLOBAL PROPERTY ZV_SCHEMA_OWNERS ${owners})
  qt_add_resources(${name} ${name}_schema PREFIX /schema BASE ${dir} FILES ${files})
  # The reference list of each schema file (schema/<file>.ref beside schema/<file>.sql: what its code
  # columns name), owned with it and embedded under :/referencias (platform/db/Referencias.h).
  set(refs)
  foreach(f IN LISTS files)
    string(REGEX REPLACE "\\.sql$" ".ref" ref ${f})
    if(EXISTS ${ref})
      list(APPEND refs ${ref})
    endif()
  endforeach()
  # Every list belongs to a schema file (a new list makes CMake read the folder again).
  file(GLOB todas CONFIGURE_DEPENDS ${dir}/*.ref)
  foreach(ref IN LISTS todas)
    string(REGEX REPLACE "\\.ref$" ".sql" sql ${ref})
    if(NOT EXISTS ${sql})
      message(FATAL_ERROR "${ref}: no schema file ${sql} beside it")
    endif()
  endforeach()
  if(refs)
    qt_add_resources(${name} ${name}_referencias PREFIX /referencias BASE ${dir} FILES ${refs})
  endif()
endfunction()

# zv_tests(<name> SOURCES ... DEPENDS ... [USES ...] [DB] [SHARDS n])
# The program's tests are split into SHARDS CTest entries (GoogleTest's own sharding), so
# `ctest -j` spreads one library's tests over the cores. Every entry runs on SQLite (label
# `sqlite`); DB marks the program as touching the database: its tests run again on PostgreSQL in
# half as many shards (label `pg`, entry name ending in `_pg`), skipped when no server is named
# (ZV_TEST_PG_SERVIDOR, set by `./zv test`).
function(zv_tests name)
  cmake_parse_arguments(ZV "DB" "SHARDS" "SOURCES;DEPENDS;USES" ${ARGN})
  if(NOT ZV_SHARDS)
    set(ZV_SHARDS 1)
  endif()
  add_executable(${name} ${ZV_SOURCES})
  # zv_testes: every test program and nothing else (what `./zv test --sanitize` builds).
  if(NOT TARGET zv_testes)
    add_custom_target(zv_testes)
  endif()
  add_dependencies(zv_testes ${name})
  target_link_libraries(${name} PRIVATE ${ZV_DEPENDS} ${ZV_USES} zv_testsupport GTest::gtest GTest::gmock)
  # Test code is compiled without optimisation in the Dev build, from a precompiled header made the
  # same way: the test macros expand into many small functions, whose optimisation was half of a
  # test batch's compile (a batch of 64 test files: 60 s at -Og, 25 s at -O0), and the time a
  # suite takes is spent in the libraries, which stay at -O1.
  zv_compile_setup(${name} zv_pch_testes)
  target_compile_options(${name} PRIVATE $<$<CONFIG:Dev>:-O0>)
  set(engines sqlite)
  if(ZV_DB)
    list(APPEND engines pg)
  endif()
  foreach(engine IN LISTS engines)
    # A PostgreSQL test process starts with server processes whose caches are cold, prepares its
    # statements again and may wait for its program's template: about half a second more than an
    # SQLite one, so its tests go in half as many processes.
    set(shards ${ZV_SHARDS})
    if(engine STREQUAL "pg")
      math(EXPR shards "(${ZV_SHARDS} + 1) / 2")
    endif()
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      set(test ${name})
      if(shards GREATER 1)
        string(APPEND test "_${i}")
      endif()
      set(env "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      set(labels ${engine})
      if(engine STREQUAL "pg")
        string(APPEND test "_pg")
        list(APPEND env "ZV_TEST_MOTOR=postgres")
        list(APPEND labels db)
      elseif(ZV_DB)
        list(APPEND env "ZV_TEST_MOTOR=sqlite")
        list(APPEND labels db)
      else()
        list(APPEND env "ZV_TEST_MOTOR=sqlite")
        list(APPEND labels unit)
      endif()
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}"
        SKIP_RETURN_CODE 77 TIMEOUT 900)
    endforeach()
  endforeach()
endfunction()

# zv_impressao_esquema(<target>): the build sums the schema files of every library declared so far
# and lists each table's columns (zv_impressao_esquema, src/app/impressao_esquema.cpp), and embeds
# both in <target> under :/esquema-impressao, so that the program neither hashes nor parses the files
# at each start. Called once every library with a schema is declared; a program that compiles in
# other files than these reads them at run time.
function(zv_impressao_esquema target)
  get_property(owners GLOBAL PROPERTY ZV_SCHEMA_OWNERS)
  set(files)
  foreach(entry IN LISTS owners)
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 base)
    list(APPEND files ${CMAKE_SOURCE_DIR}/schema/${base})
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_esquema)
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(OUTPUT ${dir}/arquivos.txt ${dir}/colunas.txt
    COMMAND zv_impressao_esquema ${dir} ${files}
    DEPENDS zv_impressao_esquema ${files} VERBATIM)
  qt_add_resources(${target} ${target}_impressao PREFIX /esquema-impressao BASE ${dir}
    FILES ${dir}/arquivos.txt ${dir}/colunas.txt)
endfunction()
