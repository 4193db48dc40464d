purchasing_test(tst_demo_history DB LINKS purchasing_demo)
# The first search of every program of the menu on a demo alive today.
purchasing_test(tst_alive_demo DB LINKS purchasing_testsession purchasing_demo purchasing_program)
