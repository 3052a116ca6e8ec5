# nianli_source_date_epoch(VAR): the time a package's files carry, in
# seconds since 1970: SOURCE_DATE_EPOCH where it is set, as the
# reproducible-builds.org convention has it, else the time of the last
# commit, else that of the first entry of the Debian changelog. It is also
# exported to the tools that cpack runs.
function(nianli_source_date_epoch var)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    execute_process(COMMAND git -C ${CPACK_NIANLI_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_NIANLI_SOURCE_DIR}/packaging/debian/changelog
                            -STimestamp OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no time for the package's files: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  set(${var} ${epoch} PARENT_SCOPE)
endfunction()
