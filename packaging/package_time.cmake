# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every time stamp in the
# package is the time of the last commit, so that two packages of one commit are the same
# bytes. A time the builder sets (SOURCE_DATE_EPOCH) wins; outside a git checkout, the
# changelog's newest entry gives it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TAXAPP_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${CPACK_TAXAPP_RELEASE_TIME}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
