# Run by cpack before it stages the files (CPACK_INSTALL_SCRIPTS), and
# included by windows/zip.cmake: the time the zip's files carry, in seconds
# since 1970, in NIANLI_EPOCH, exported as SOURCE_DATE_EPOCH to every tool
# cpack runs (strip writes it into the Windows program it rewrites). It is
# the one SOURCE_DATE_EPOCH gives, where it is set, as reproducible-builds.org
# has it, else the time of the first entry of debian/changelog, as
# dpkg-buildpackage sets it: the same in a clone, in the release tarball
# unpacked anywhere, and in the Debian packages. No git is asked.
#
# Where the program is not built yet, it stops cpack and says how to build it.
if(DEFINED CPACK_NIANLI_PROGRAM AND NOT EXISTS "${CPACK_NIANLI_PROGRAM}")
  message(FATAL_ERROR "${CPACK_NIANLI_PROGRAM} is not built yet; build it first: ${CPACK_NIANLI_BUILD}")
endif()
set(NIANLI_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NIANLI_EPOCH STREQUAL "")
  execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_NIANLI_SOURCE_DIR}/debian/changelog -STimestamp
                  OUTPUT_VARIABLE NIANLI_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT NIANLI_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No time for the zip's files: set SOURCE_DATE_EPOCH, or install dpkg-dev, whose "
                      "dpkg-parsechangelog reads it from debian/changelog.")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${NIANLI_EPOCH})
