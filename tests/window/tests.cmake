# The real-window suite: the program's main window on the private X display
# that tools/run-tests.sh starts (PURCHASING_TEST_DISPLAY), one test at a time
# (they share the display and its window manager), on a copy of a demo
# database with months of activity made once per engine.
foreach(engine sqlite pg)
  add_test(NAME window_demo_${engine}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-demo.sh $<TARGET_FILE:purchasing-db> ${engine} ${CMAKE_BINARY_DIR}/window)
  set_tests_properties(window_demo_${engine} PROPERTIES FIXTURES_SETUP window_demo_${engine} LABELS "window;${engine}")
endforeach()

add_library(purchasing_window STATIC ${CMAKE_CURRENT_LIST_DIR}/RealWindow.cpp)
target_link_libraries(purchasing_window PUBLIC purchasing_testsession purchasing_program purchasing_realinput)
target_precompile_headers(purchasing_window REUSE_FROM purchasing_testsupport)

#   purchasing_window_test(tst_x) builds tests/window/tst_x.cpp, run once per engine.
function(purchasing_window_test name)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE purchasing_window)
  target_precompile_headers(${name} REUSE_FROM purchasing_testsupport)
  purchasing_moc(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${name}.moc)
  foreach(engine sqlite pg)
    if(engine STREQUAL sqlite)
      set(demo ${CMAKE_BINARY_DIR}/window/demo.db)
    else()
      set(demo window_demo)
    endif()
    add_test(NAME ${name}_${engine} COMMAND ${name})
    # A walk of every program takes minutes, the more so on a busy machine or
    # a sanitizer build: QtTest's and ctest's limits are set for it.
    set_tests_properties(${name}_${engine} PROPERTIES
      ENVIRONMENT "PURCHASING_TEST_ENGINE=${engine};PURCHASING_WINDOW_DEMO=${demo};QTEST_FUNCTION_TIMEOUT=1200000"
      LABELS "window;${engine}" RESOURCE_LOCK xdisplay FIXTURES_REQUIRED window_demo_${engine} TIMEOUT 1500)
  endforeach()
endfunction()

purchasing_window_test(tst_window_keyboard)
purchasing_window_test(tst_window_screens)
purchasing_window_test(tst_window_roads)
