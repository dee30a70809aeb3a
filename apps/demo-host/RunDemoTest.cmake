# Runs the demo host in a fresh state folder and checks how it ends:
#   cmake -DDEMO=<demo-host> -DSTATE=<folder> -P RunDemoTest.cmake
file(REMOVE_RECURSE ${STATE})
file(MAKE_DIRECTORY ${STATE})
execute_process(COMMAND ${DEMO} --state ${STATE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
file(REMOVE_RECURSE ${STATE})
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "demo-host ended with ${rc}")
endif()
string(FIND "${out}" "result=statecode={0};order_no={SBDEMO20260101};notify={};" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the result line is missing")
endif()
# The UI kit's wallet screen: the navigation bar's title, the input cell's formatted card
# number and the secure number pad.
foreach(shown "UILabel (0 0; 200 44) \"添加银行卡\"" "text=\"6217 0000 1111 2222\"" "QXWalletSecurityKeyboardNumberPad (0 447; 375 220)")
  string(FIND "${out}" "${shown}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the wallet screen does not show ${shown}")
  endif()
endforeach()
# The sandbox page: its script's heading, the form with the password masked, and the greeting
# the server answered after the user signed in.
foreach(shown "text #heading \"Welcome to the sandbox (2 fields)\"" "field #password type=password text=\"•••••••••••••••••\""
              "text #message \"Hello, alice\"" "page title=\"Signed in as alice\" url=\"https://static.acct.sandbox.test/pages/signin\"")
  string(FIND "${out}" "${shown}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the sandbox page does not show ${shown}")
  endif()
endforeach()
# The sandbox's pay password, page password and login token never show.
foreach(secret 135790 sandbox-login-alice sandbox-page-2026)
  string(FIND "${out}${err}" "${secret}" leaked)
  if(NOT leaked EQUAL -1)
    message(FATAL_ERROR "the output shows a secret")
  endif()
endforeach()
# The analytics upload reached the sandbox, which checked its sign and logged the counts.
string(REGEX MATCH "sandbox: mobile_stat sign ok, device [^:]*: [0-9]+ session\\(s\\), [0-9]+ page\\(s\\), [0-9]+ event\\(s\\)" logged "${out}${err}")
if(NOT logged)
  message(FATAL_ERROR "the sandbox's log shows no signed analytics upload")
endif()
string(REGEX MATCH "analytics: [1-9][0-9]* event\\(s\\) and [0-9]+ session\\(s\\) delivered" delivered "${out}${err}")
if(NOT delivered)
  message(FATAL_ERROR "the demo does not tell how many analytics events were delivered")
endif()
