purchasing_test(tst_startup DB LINKS purchasing_program)
purchasing_test(tst_mainwindow DB LINKS purchasing_testsession purchasing_program)
purchasing_test(tst_input_rules DB LINKS purchasing_testsession purchasing_program)
purchasing_test(tst_bad_input DB LINKS purchasing_testsession purchasing_program)
# Figures too large for their columns, refused where each is worked out.
purchasing_test(tst_figures DB LINKS purchasing_testsession purchasing_receiving purchasing_recipes)
