# Run by cpack (its External generator) once nianli.exe, stripped, and
# 说明.txt are staged: zips them with Info-ZIP's zip into
# nianli-VERSION-win64.zip, which cpack copies into the tree and names on its
# last line. The zip is the same bytes whoever makes it, wherever and
# whenever, from the same commit:
#
#   - each file gets the time SOURCE_DATE_EPOCH gives, else the first entry
#     of debian/changelog (epoch.cmake), and its mode set here, nianli.exe
#     0755 and 说明.txt 0644, not the umask's;
#   - zip -X stores no extra field: no uid or gid of the builder, no Unix
#     times; the one time an entry keeps is the DOS time, a local time,
#     written here for UTC whatever the build's time zone;
#   - the names are stored in UTF-8 with the flag that says so (bit 11),
#     which Explorer reads: zip 3.0 sets it only where it can switch to the
#     locale en_US.UTF-8, by that name. Where that locale was never made,
#     it is lent the C.UTF-8 of the C library under that name (LOCPATH);
#   - the entries stand in the order of their names, with no folder entry.
include(${CPACK_NIANLI_SOURCE_DIR}/packaging/epoch.cmake)
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(zip ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)

# run(COMMAND...): runs COMMAND in the staging folder; stops cpack when it fails.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "${shown}: ${failed}")
  endif()
endfunction()

file(GLOB names RELATIVE ${stage} ${stage}/*)
list(SORT names)
if(NOT names STREQUAL "nianli.exe;说明.txt")
  message(FATAL_ERROR "staged '${names}', not nianli.exe and 说明.txt alone")
endif()
run(chmod 0755 nianli.exe)
run(chmod 0644 说明.txt)
run(touch -h -d @${NIANLI_EPOCH} ${names})

set(ENV{TZ} UTC0)
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND locale -a OUTPUT_VARIABLE locales ERROR_QUIET)
if(NOT locales MATCHES "(^|\n)en_US\\.(utf8|UTF-8)\n")
  set(lent ${CPACK_TOPLEVEL_DIRECTORY}/locales)
  file(REMOVE_RECURSE ${lent})
  file(MAKE_DIRECTORY ${lent})
  foreach(name IN ITEMS en_US.UTF-8 C.UTF-8)
    file(CREATE_LINK /usr/lib/locale/C.utf8 ${lent}/${name} SYMBOLIC)
  endforeach()
  set(ENV{LOCPATH} ${lent})
endif()
file(REMOVE ${zip})
run(zip -X -D -9 -q -UN=UTF8 ${zip} ${names})
set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip})
