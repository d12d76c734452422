# Who the installed program is to the desktop and to Debian: its package name, its
# application id (the desktop file's and the metainfo's name, the icon's name), its names,
# one-line summaries and home.
set(TAXAPP_PACKAGE_NAME "taxapp")
set(TAXAPP_APP_ID "io.github.taxapp.TaxApp")
set(TAXAPP_NAME_JA "事業用譲渡税額")
set(TAXAPP_NAME_EN "Business Property Transfer Tax")
set(TAXAPP_SUMMARY_JA "事業用資産を売るときの譲渡税額と目標の譲渡収入を計算します")
set(TAXAPP_SUMMARY_EN "Compute the transfer tax on a sale of business property in Japan")
set(TAXAPP_HOMEPAGE "https://github.com/taxapp/taxapp")
# The publisher Windows shows in its list of installed programs.
set(TAXAPP_PUBLISHER "TaxApp")
# The class of its window on X11 (WM_CLASS): Qt names it after the application's name,
# the name the entry function gives TTaxApp.
set(TAXAPP_WM_CLASS "TaxApp")
# The scenario file's MIME type.
set(TAXAPP_SCENARIO_TYPE "application/x-taxapp-scenario")
set(TAXAPP_SCENARIO_NAME_JA "事業用譲渡税額のシナリオ")

# The release: its changelog (Debian's format, newest entry first) owns its date and its
# maintainer, and names the version that project() sets.
set(TAXAPP_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${TAXAPP_CHANGELOG} changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^${TAXAPP_PACKAGE_NAME} \\(([^)]+)\\) " OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: ${changelog_head}")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) .+)$")
    set(TAXAPP_MAINTAINER "${CMAKE_MATCH_1}")
    set(TAXAPP_RELEASE_TIME "${CMAKE_MATCH_2}")
    set(day ${CMAKE_MATCH_3})
    set(year ${CMAKE_MATCH_5})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_4} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(TAXAPP_RELEASE_DATE "${year}-${month}-${day}")
    break()
  endif()
endforeach()
if(NOT TAXAPP_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog's newest entry has no trailer line with maintainer and date")
endif()
