# Included by ctest after the window-level acceptance tests are listed: gives them in turn one
# of the locks x_server_1 .. x_server_<kevra_x_servers>, so that at most that many run at once
# (each starts an X server and the program) while the other tests go on beside them.
if(NOT kevra_x_servers GREATER 0)
  return()
endif()
set(kevra_slot 0)
foreach(kevra_test IN LISTS kevra_acceptance_tests_TESTS)
  math(EXPR kevra_lock "${kevra_slot} % ${kevra_x_servers} + 1")
  set_tests_properties("${kevra_test}" PROPERTIES RESOURCE_LOCK "x_server_${kevra_lock}")
  math(EXPR kevra_slot "${kevra_slot} + 1")
endforeach()
