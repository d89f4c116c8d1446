# The floors of the tree, checked on every #include of every file under SRC.
# A floor includes only the floors below it:
#   platform/         nothing but itself
#   <sub>/ (core)     platform/ and the core subsystems on lower levels of
#                     kCoreOrder below; std and ICU, no Qt
#   net/              platform/, the core, Qt Core and Qt Network; no Qt Gui
#                     or Widgets, no pages or window
#   cli/              the core and net/; no Qt of its own
#   widgets/          everything below it; no page, no window
#   <sub>/ui/ (pages) the widgets floor, the core, net/, and its own <sub>/ui/
#   shell/            the window: everything but app/ and cli/
#   app/              everything
# A project include is written by its path from src/ and names a file
# there: one written from its own directory or with ".." would slip past
# the rules, which read the path.
# Each broken rule is reported by name with the file and the include, so
# tests/check_floors_trip.cmake can check that every rule trips.
# QT_HEADERS is the directory that holds Qt's module directories (QtCore,
# QtNetwork, ...), where the check looks up which module a header is of.
cmake_policy(SET CMP0057 NEW)
if(NOT SRC OR NOT QT_HEADERS)
  message(FATAL_ERROR "usage: cmake -DSRC=<src dir> -DQT_HEADERS=<Qt include dir> -P check_floors.cmake")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# The core subsystems' one order, lowest first: a subsystem includes only
# those on a lower line (and platform/, which is under every one of them).
# Those on one line know nothing of each other. A new subsystem gets a line
# here before it builds.
set(kCoreOrder
  "platform"
  "catalogue forecast money memo help update live"
  "stats picking"
  "history settings"
  "analysis bets"
  "lottery")
set(level 0)
foreach(line ${kCoreOrder})
  string(REPLACE " " ";" subs "${line}")
  foreach(sub ${subs})
    set(core_level_${sub} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

# The Qt modules net/ may use.
set(kNetQtModules QtCore QtNetwork)

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(broken "")

foreach(rel ${sources})
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(page_of "")
  if(rel MATCHES "^([^/]+)/ui/")
    set(page_of "${CMAKE_MATCH_1}")
  endif()
  if(top STREQUAL "shell")
    set(floor shell)
  elseif(page_of)
    set(floor page)
  elseif(top STREQUAL "platform" OR top STREQUAL "net" OR top STREQUAL "widgets" OR top STREQUAL "app"
         OR top STREQUAL "cli")
    set(floor ${top})
  else()
    set(floor core)
  endif()

  file(STRINGS ${SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" inc "${line}")
    set(is_qt FALSE)
    if(inc MATCHES "^Q[A-Za-z]" OR inc MATCHES "^Qt")
      set(is_qt TRUE)
    endif()
    set(quoted FALSE)
    set(inc_top "")
    set(inc_page "")
    if(line MATCHES "\"")
      set(quoted TRUE)
      string(REGEX MATCH "^[^/]+" inc_top "${inc}")
      if(inc MATCHES "^([^/]+)/ui/")
        set(inc_page "${CMAKE_MATCH_1}")
      endif()
      if(NOT inc MATCHES "/")
        set(inc_top "")
      endif()
    endif()

    set(rule "")
    if(quoted AND (inc MATCHES "(^|/)\\.\\.?(/|$)" OR NOT EXISTS ${SRC}/${inc} OR IS_DIRECTORY ${SRC}/${inc}))
      set(rule "include-not-from-src")
    elseif(floor STREQUAL "platform")
      if(is_qt)
        set(rule "qt-in-core")
      elseif(inc_top AND NOT inc_top STREQUAL "platform")
        set(rule "platform-includes-above")
      endif()
    elseif(floor STREQUAL "core" OR floor STREQUAL "cli")
      if(is_qt)
        set(rule "qt-in-core")
      elseif(inc_page OR inc_top STREQUAL "widgets" OR inc_top STREQUAL "shell" OR inc_top STREQUAL "app")
        set(rule "core-includes-ui")
      elseif(floor STREQUAL "core" AND (inc_top STREQUAL "net" OR inc_top STREQUAL "cli"))
        set(rule "core-includes-ui")
      elseif(floor STREQUAL "core" AND inc_top AND NOT inc_top STREQUAL top AND NOT inc_top STREQUAL "platform")
        if(NOT DEFINED core_level_${top} OR NOT DEFINED core_level_${inc_top})
          set(rule "core-subsystem-not-in-order")
        elseif(NOT core_level_${inc_top} LESS core_level_${top})
          set(rule "core-includes-not-below")
        endif()
      elseif(floor STREQUAL "core" AND NOT DEFINED core_level_${top})
        set(rule "core-subsystem-not-in-order")
      endif()
    elseif(floor STREQUAL "net")
      if(inc_page OR inc_top STREQUAL "widgets" OR inc_top STREQUAL "shell" OR inc_top STREQUAL "app"
         OR inc_top STREQUAL "cli")
        set(rule "net-includes-ui")
      elseif(is_qt)
        # <QtNetwork/QNetworkReply> names its module; <QNetworkReply> is
        # found in one.
        set(module "")
        if(inc MATCHES "^(Qt[A-Za-z]+)/")
          set(module "${CMAKE_MATCH_1}")
        else()
          foreach(m ${kNetQtModules})
            if(EXISTS ${QT_HEADERS}/${m}/${inc})
              set(module ${m})
            endif()
          endforeach()
        endif()
        if(NOT module IN_LIST kNetQtModules)
          set(rule "net-includes-qt-beyond-network")
        endif()
      endif()
    elseif(floor STREQUAL "widgets")
      if(inc_page OR inc_top STREQUAL "shell" OR inc_top STREQUAL "app" OR inc_top STREQUAL "cli")
        set(rule "widgets-include-a-page")
      endif()
    elseif(floor STREQUAL "page")
      if(inc_top STREQUAL "shell" OR inc_top STREQUAL "app" OR inc_top STREQUAL "cli")
        set(rule "page-includes-the-window")
      elseif(inc_page AND NOT inc_page STREQUAL page_of)
        set(rule "page-includes-another-page")
      endif()
    elseif(floor STREQUAL "shell")
      if(inc_top STREQUAL "app" OR inc_top STREQUAL "cli")
        set(rule "window-includes-an-executable")
      endif()
    endif()
    if(rule)
      list(APPEND broken "${rule}: ${rel} includes ${inc}")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes against the floors:\n  ${text}")
endif()
