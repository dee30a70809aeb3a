# Runs the demo host's composite flow in a fresh state folder and checks how it ends:
#   cmake -DDEMO=<demo-host> -DSTATE=<folder> -P RunCompositeDemoTest.cmake
file(REMOVE_RECURSE ${STATE})
file(MAKE_DIRECTORY ${STATE})
execute_process(COMMAND ${DEMO} --state ${STATE} --flow composite
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
file(REMOVE_RECURSE ${STATE})
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "demo-host --flow composite ended with ${rc}")
endif()
# The composite pay screen as the user saw it: its title, the balance row, the amount to pay, and
# the host's result for the order.
foreach(shown "\"选择支付方式\"" "\"余额 30.00元 \"" "\"本单可用 30.00元\"" "\"需付款 ¥100.00\""
              "result=statecode={0};order_no={SBCOMP20261231};")
  string(FIND "${out}" "${shown}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the composite demo does not show ${shown}")
  endif()
endforeach()
# Nothing typed is printed: the pay password never appears in the output.
string(FIND "${out}" "135790" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the pay password appears in the output")
endif()
