purchasing_test(tst_admin_tool DB LINKS purchasing_db)
add_dependencies(tst_admin_tool purchasing-db)
target_compile_definitions(tst_admin_tool PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")
# `cmake --install` of the build into a scratch prefix.
purchasing_test(tst_install LINKS Qt6::Gui)
add_dependencies(tst_install purchasing vemo purchasing-db purchasing_splash purchasing_icons)
target_compile_definitions(tst_install PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}" PURCHASING_CMAKE="${CMAKE_COMMAND}")

add_test(NAME tst_pg_cluster COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tst_pg_cluster.sh
         ${CMAKE_SOURCE_DIR}/tools/pg-cluster.sh ${CMAKE_CURRENT_BINARY_DIR}/pg-cluster-test)

purchasing_test(tst_launcher LINKS purchasing_shell)
add_dependencies(tst_launcher vemo)
target_compile_definitions(tst_launcher PRIVATE PURCHASING_BIN_DIR="${CMAKE_BINARY_DIR}")
