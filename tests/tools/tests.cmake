purchasing_test(tst_admin_tool DB LINKS purchasing_db)
add_dependencies(tst_admin_tool purchasing-db)
target_compile_definitions(tst_admin_tool PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")

# The soak on the private PostgreSQL server: four workstations for about a
# minute, with faults; its checks are the test.
purchasing_test(tst_soak LINKS purchasing_db)
add_dependencies(tst_soak purchasing-soak)
target_compile_definitions(tst_soak PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")
set_tests_properties(tst_soak PROPERTIES LABELS pg TIMEOUT 600
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PURCHASING_TEST_ENGINE=pg")
