purchasing_test(tst_csv LINKS purchasing_db)
purchasing_test(tst_decimal LINKS purchasing_db)
purchasing_test(tst_schema DB LINKS purchasing_db SQLite::SQLite3)
purchasing_test(tst_query DB LINKS purchasing_db)
purchasing_test(tst_adminno DB LINKS purchasing_db)
purchasing_test(tst_upgrade DB LINKS purchasing_db)
target_compile_definitions(tst_upgrade PRIVATE PURCHASING_SCHEMA_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/upgrade"
                           PURCHASING_DEMO_DIR="${CMAKE_SOURCE_DIR}/data/demo")
