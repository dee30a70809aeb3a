# Runs the demo host's pay with a new card from the card list in a fresh state folder and checks
# how it ends:
#   cmake -DDEMO=<demo-host> -DSTATE=<folder> -P RunBindAndPayDemoTest.cmake
file(REMOVE_RECURSE ${STATE})
file(MAKE_DIRECTORY ${STATE})
execute_process(COMMAND ${DEMO} --state ${STATE} --flow bind-and-pay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
file(REMOVE_RECURSE ${STATE})
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "demo-host ended with ${rc}")
endif()
# The user went through the card list, the card form, the SMS page and the password page.
foreach(step "card list: tapped 使用新银行卡" "card form: tapped 下一步" "SMS code page:" "password page:")
  string(FIND "${out}" "${step}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the demo never reached: ${step}")
  endif()
endforeach()
string(FIND "${out}" "QXWalletPayResultWithCodePayDesc code=0 result=statecode={0};order_no={SBDEMO20260101};" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the pay was not reported as a success")
endif()
# The new password and the login token never show (the card and identity fields show what is typed).
foreach(secret 258036 sandbox-login-erin)
  string(FIND "${out}${err}" "${secret}" leaked)
  if(NOT leaked EQUAL -1)
    message(FATAL_ERROR "the output shows a secret: ${secret}")
  endif()
endforeach()
