purchasing_test(tst_report LINKS purchasing_framework)
purchasing_test(tst_report_preview LINKS purchasing_reports)
purchasing_test(tst_report_catalogue DB LINKS purchasing_testsession purchasing_master)
purchasing_test(tst_report_fit LINKS purchasing_reports)

# Every printout and catalogue report on the last closed month of the demo
# history the real-window suite makes, on each engine.
add_executable(tst_printouts ${CMAKE_CURRENT_LIST_DIR}/tst_printouts.cpp)
target_link_libraries(tst_printouts PRIVATE purchasing_testsupport purchasing_testsession purchasing_printouts)
target_precompile_headers(tst_printouts REUSE_FROM purchasing_testsupport)
purchasing_moc(tst_printouts ${CMAKE_CURRENT_LIST_DIR}/tst_printouts.cpp tst_printouts.moc)
foreach(engine sqlite pg)
  if(engine STREQUAL sqlite)
    set(demo ${CMAKE_BINARY_DIR}/window/demo.db)
  else()
    set(demo window_demo)
  endif()
  add_test(NAME tst_printouts_${engine} COMMAND tst_printouts)
  set_tests_properties(tst_printouts_${engine} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PURCHASING_TEST_ENGINE=${engine};PURCHASING_PRINTOUTS_DEMO=${demo}"
    LABELS ${engine} FIXTURES_REQUIRED window_demo_${engine})
endforeach()
