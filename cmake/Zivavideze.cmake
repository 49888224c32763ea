# Helpers shared by every subsystem: one static library each, one test program each,
# all reusing the precompiled Qt headers of the platform library.

function(zv_library name)
  cmake_parse_arguments(ZV "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ZV_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ZV_DEPENDS})
  if(NOT name STREQUAL "zv_platform")
    target_precompile_headers(${name} REUSE_FROM zv_platform)
  endif()
endfunction()

# zv_tests(<name> SOURCES ... DEPENDS ... [DB])
# DB marks the program as touching the database: it carries the CTest label `db`
# and runs again on PostgreSQL.
function(zv_tests name)
  cmake_parse_arguments(ZV "DB" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ZV_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZV_DEPENDS} zv_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM zv_platform)
  set(labels unit)
  if(ZV_DB)
    set(labels db)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()
