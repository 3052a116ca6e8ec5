# The time a package's files carry, in seconds since 1970, in NIANLI_EPOCH
# and exported as SOURCE_DATE_EPOCH to every tool cpack runs: the one that
# SOURCE_DATE_EPOCH gives where it is set, as the reproducible-builds.org
# convention has it, else the time of the last commit, else that of the
# first entry of the Debian changelog. cpack runs this before it stages the
# files (CPACK_INSTALL_SCRIPTS), for strip writes the time into a Windows
# program it rewrites; the packaging scripts include it.
set(NIANLI_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NIANLI_EPOCH STREQUAL "")
  execute_process(COMMAND git -C ${CPACK_NIANLI_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE NIANLI_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NIANLI_EPOCH STREQUAL "")
  execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_NIANLI_SOURCE_DIR}/packaging/debian/changelog
                          -STimestamp OUTPUT_VARIABLE NIANLI_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT NIANLI_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no time for the package's files: set SOURCE_DATE_EPOCH")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${NIANLI_EPOCH})
