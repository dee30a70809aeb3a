# Runs one flow of the demo host in a fresh state folder and checks how it ends:
#   cmake -DDEMO=<demo-host> -DSTATE=<folder> -DFLOW=<flow> -DSHOWN=<a|b|…> [-DONCE=<text>]
#         -DSECRETS=<a|b|…> -P RunDemoFlowTest.cmake
# The run must exit 0; SHOWN are texts the output must hold (screens, steps, the result the host
# heard), ONCE a text it must hold exactly once (the host's one callback), SECRETS texts that must
# never show (passwords, login tokens).
file(REMOVE_RECURSE ${STATE})
file(MAKE_DIRECTORY ${STATE})
execute_process(COMMAND ${DEMO} --state ${STATE} --flow ${FLOW}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
file(REMOVE_RECURSE ${STATE})
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "demo-host --flow ${FLOW} ended with ${rc}")
endif()
string(REPLACE "|" ";" shown "${SHOWN}")
foreach(text IN LISTS shown)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the demo never showed: ${text}")
  endif()
endforeach()
if(DEFINED ONCE)
  string(REPLACE "${ONCE}" "" rest "${out}")
  string(LENGTH "${out}" all)
  string(LENGTH "${rest}" left)
  string(LENGTH "${ONCE}" one)
  math(EXPR times "(${all} - ${left}) / ${one}")
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "the demo showed ${times} time(s): ${ONCE}")
  endif()
endif()
string(REPLACE "|" ";" secrets "${SECRETS}")
foreach(secret IN LISTS secrets)
  string(FIND "${out}${err}" "${secret}" leaked)
  if(NOT leaked EQUAL -1)
    message(FATAL_ERROR "the output shows a secret")
  endif()
endforeach()
