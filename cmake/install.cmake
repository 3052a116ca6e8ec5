# What `cmake --install` puts where, and the packages CPack makes of it:
#
#   Linux and the like: bin/nianli and its manual pages, English in
#   share/man/man1 and Chinese in share/man/zh_CN/man1, both written for the
#   charset the program was built with; `cpack -G DEB` makes a .deb of them.
#   Windows: nianli.exe and 说明.txt side by side; `cpack -G ZIP` zips them.
#
# `cmake --install --strip` and both packages strip the program.
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS nianli RUNTIME DESTINATION .)
  # 说明.txt is UTF-8 in the repository; the package carries it in GBK with
  # CR LF line ends, as a Chinese Windows reads a text file.
  find_program(NIANLI_ICONV iconv REQUIRED)
  set(readme_crlf ${CMAKE_CURRENT_BINARY_DIR}/说明.utf8-crlf.txt)
  set(readme ${CMAKE_CURRENT_BINARY_DIR}/说明.txt)
  configure_file(doc/说明.txt ${readme_crlf} @ONLY NEWLINE_STYLE CRLF)
  add_custom_command(OUTPUT ${readme}
    COMMAND ${NIANLI_ICONV} -f UTF-8 -t GBK -o ${readme} ${readme_crlf}
    DEPENDS ${readme_crlf}
    COMMENT "Writing 说明.txt in GBK")
  add_custom_target(nianli_readme ALL DEPENDS ${readme})
  install(FILES ${readme} DESTINATION .)
else()
  install(TARGETS nianli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A page's lines that hold only for one charset begin with @GBK@ or @UTF8@;
  # the other charset's become roff comments. Debian's man pages are gzipped.
  find_program(NIANLI_GZIP gzip)
  function(nianli_manpage source destination)
    if(NIANLI_CHARSET STREQUAL "GBK")
      set(GBK "")
      set(UTF8 ".\\\" ")
    else()
      set(GBK ".\\\" ")
      set(UTF8 "")
    endif()
    # Written, and gzipped, when the build is configured, so that installing
    # needs nothing built but the program.
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${destination}/nianli.1)
    configure_file(${source} ${page} @ONLY)
    if(NIANLI_GZIP)
      execute_process(COMMAND ${NIANLI_GZIP} -9nkf ${page} COMMAND_ERROR_IS_FATAL ANY)
      set(page ${page}.gz)
    endif()
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${destination})
  endfunction()
  nianli_manpage(man/nianli.1.in man1)
  nianli_manpage(man/nianli.zh_CN.1.in zh_CN/man1)
endif()

set(CPACK_PACKAGE_NAME nianli)
set(CPACK_PACKAGE_CONTACT "nianli maintainers <maintainers@users.noreply.c-seed-c8795e1c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console calendar with Chinese texts in ${NIANLI_CHARSET}")
set(CPACK_STRIP_FILES ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A menu in Chinese offers the twelve month pages of a year, the page of one\n"
  "month, the weekday of a date and whether it is one of five statutory\n"
  "holidays, and the signed number of days between two dates. Every date is\n"
  "typed as whole numbers; any year, month and day a 32-bit integer holds is\n"
  "answered exactly and at once. The texts are written in ${NIANLI_CHARSET}.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # none for the static program
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # nianli_VERSION_ARCH.deb
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME nianli-${PROJECT_VERSION}-win64)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
