# Every rule of check_floors.cmake trips: a scratch copy of the tree gets one
# wrong include at a time (in a file of its own when the file is not in the
# tree), and the check must fail naming that rule (and pass on the untouched
# copy).
set(scratch ${WORK}/floors-scratch)
set(cases
  "stats/ui/statspage.cpp|../../memo/ui/memopage.h|include-not-from-src"
  "stats/counter.cpp|stats/../bets/bet.h|include-not-from-src"
  "history/historyfile.cpp|rc4.h|include-not-from-src"
  "history/historyfile.cpp|./history/rc4.h|include-not-from-src"
  "stats/counter.cpp|bets/bet.h|core-includes-not-below"
  "catalogue/catalogue.cpp|stats/counter.h|core-includes-not-below"
  "stats/counter.cpp|picking/panel.h|core-includes-not-below"
  "history/store.cpp|settings/settings.h|core-includes-not-below"
  "money/money.cpp|catalogue/catalogue.h|core-includes-not-below"
  "ledger/ledger.cpp|platform/text.h|core-subsystem-not-in-order"
  "net/siteurl.cpp|<QWidget>|net-includes-qt-beyond-network"
  "net/siteurl.cpp|<QImage>|net-includes-qt-beyond-network"
  "net/httpclient.cpp|<QtGui/QColor>|net-includes-qt-beyond-network"
  "net/httpclient.cpp|<QtWidgets>|net-includes-qt-beyond-network"
  "platform/clock.cpp|<QWidget>|qt-in-core"
  "stats/ui/statspage.cpp|memo/ui/memopage.h|page-includes-another-page"
  "stats/ui/statspage.cpp|shell/ui/mainwindow.h|page-includes-the-window"
  "history/ui/historypage.cpp|shell/ui/navbutton.h|page-includes-the-window"
  "widgets/page.cpp|history/ui/historypage.h|widgets-include-a-page"
  "widgets/appshell.h|shell/ui/mainwindow.h|widgets-include-a-page"
  "history/grid.cpp|widgets/balls.h|core-includes-ui"
  "settings/settings.cpp|settings/ui/settingspage.h|core-includes-ui"
  "analysis/backtest.cpp|net/httpclient.h|core-includes-ui"
  "stats/counter.cpp|<QString>|qt-in-core"
  "cli/cmd_stats.cpp|widgets/qtext.h|core-includes-ui"
  "platform/text.cpp|catalogue/catalogue.h|platform-includes-above"
  "net/httpclient.cpp|widgets/page.h|net-includes-ui"
  "shell/ui/mainwindow.cpp|cli/cli.h|window-includes-an-executable")

# Every rule the check can report has a case above.
file(STRINGS ${CHECK} rule_lines REGEX "set\\(rule \"[a-z-]+\"\\)")
foreach(line ${rule_lines})
  string(REGEX REPLACE ".*set\\(rule \"([a-z-]+)\"\\).*" "\\1" rule "${line}")
  set(tripped FALSE)
  foreach(case ${cases})
    if(case MATCHES "\\|${rule}$")
      set(tripped TRUE)
    endif()
  endforeach()
  if(NOT tripped)
    message(FATAL_ERROR "The rule ${rule} of the floors check has no case here")
  endif()
endforeach()

function(run_check result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${scratch} -DQT_HEADERS=${QT_HEADERS} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${scratch})
file(COPY ${SRC}/ DESTINATION ${scratch})
run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The untouched tree fails the check:\n${output}")
endif()

foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 rule)
  set(original "")
  if(EXISTS ${SRC}/${file})
    file(READ ${SRC}/${file} original)
  endif()
  if(include MATCHES "^<")
    set(line "#include ${include}")
  else()
    set(line "#include \"${include}\"")
  endif()
  file(WRITE ${scratch}/${file} "${line}\n${original}")
  run_check(result output)
  if(EXISTS ${SRC}/${file})
    file(WRITE ${scratch}/${file} "${original}")
  else()
    file(REMOVE ${scratch}/${file})
  endif()
  if(result EQUAL 0)
    message(FATAL_ERROR "${file} including ${include} passed the check")
  endif()
  if(NOT output MATCHES "${rule}: ${file} includes")
    message(FATAL_ERROR "${file} including ${include} did not break ${rule}:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
