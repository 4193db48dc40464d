purchasing_test(tst_admin_tool DB LINKS purchasing_db)
add_dependencies(tst_admin_tool purchasing-db)
target_compile_definitions(tst_admin_tool PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")
# purchasing-db check: the stock against its documents, and its repair.
purchasing_test(tst_admin_check DB LINKS purchasing_demo)
add_dependencies(tst_admin_check purchasing-db)
target_compile_definitions(tst_admin_check PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")

# `cmake --install` of the build into a scratch prefix.
purchasing_test(tst_install LINKS Qt6::Gui)
add_dependencies(tst_install purchasing vemo purchasing-db purchasing_splash purchasing_icons)
target_compile_definitions(tst_install PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}" PURCHASING_CMAKE="${CMAKE_COMMAND}")

add_test(NAME tst_pg_cluster COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tst_pg_cluster.sh
         ${CMAKE_SOURCE_DIR}/tools/pg-cluster.sh ${CMAKE_CURRENT_BINARY_DIR}/pg-cluster-test)

purchasing_test(tst_launcher LINKS purchasing_shell)
add_dependencies(tst_launcher vemo)
target_compile_definitions(tst_launcher PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")

# The soak on the private PostgreSQL server: four workstations for half a
# minute, with faults and a month's end; its checks are the test.
purchasing_test(tst_soak LINKS purchasing_db)
add_dependencies(tst_soak purchasing-soak)
target_compile_definitions(tst_soak PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")
set_tests_properties(tst_soak PROPERTIES LABELS pg TIMEOUT 600
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PURCHASING_TEST_ENGINE=pg")

# The monkey (tools/monkey) for a minute with a fixed seed on the real-window
# suite's demo database and X display; one real-window test at a time.
foreach(engine sqlite pg)
  add_test(NAME purchasing_monkey_${engine}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/monkey.sh $<TARGET_FILE:purchasing-monkey> ${engine} ${CMAKE_BINARY_DIR}/window)
  set_tests_properties(purchasing_monkey_${engine} PROPERTIES
    LABELS "window;${engine}" RESOURCE_LOCK xdisplay FIXTURES_REQUIRED window_demo_${engine}
    SKIP_RETURN_CODE 77 TIMEOUT 240)
endforeach()
