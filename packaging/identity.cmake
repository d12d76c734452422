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
# The scenario file's MIME type, and the date of the release named in project().
set(TAXAPP_SCENARIO_TYPE "application/x-taxapp-scenario")
set(TAXAPP_SCENARIO_NAME_JA "事業用譲渡税額のシナリオ")
set(TAXAPP_RELEASE_DATE "2026-12-20")
