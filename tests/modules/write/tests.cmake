# The write layer's contract: numbers, approvals, closings and the
# procedures' refusals, as every screen, the demo and the soak use them.
purchasing_test(tst_write_layer DB
  LINKS purchasing_testsession purchasing_requests purchasing_orders purchasing_receiving purchasing_closing)
# The history every write unit keeps of its documents, and who may change it.
purchasing_test(tst_history DB
  LINKS purchasing_testsession purchasing_requests purchasing_orders purchasing_receiving purchasing_issues
        purchasing_master purchasing_closing purchasing_materials purchasing_work purchasing_facilities purchasing_recipes)
