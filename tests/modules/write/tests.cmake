# The write layer's contract: numbers, approvals, closings and the
# procedures' refusals, as every screen, the demo and the soak use them.
purchasing_test(tst_write_layer DB
  LINKS purchasing_testsession purchasing_requests purchasing_orders purchasing_receiving purchasing_closing)
