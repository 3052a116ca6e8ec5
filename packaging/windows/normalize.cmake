# Run by cpack between staging the Windows files and zipping them: every
# file gets the time SOURCE_DATE_EPOCH gives (the last commit's when it is
# not set) and the mode 0644, so that the zip does not carry the time or the
# umask of the build. A zip's times are local times: cpack writes them for
# UTC, whatever the time zone of the build.
if(NOT CMAKE_HOST_UNIX)
  return()
endif()
set(ENV{TZ} UTC0)
include(${CPACK_NIANLI_SOURCE_DIR}/packaging/epoch.cmake)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(f IN LISTS staged)
  execute_process(COMMAND touch -h -d @${NIANLI_EPOCH} ${f} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "touch ${f} failed")
  endif()
endforeach()
