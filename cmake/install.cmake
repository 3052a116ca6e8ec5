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
  # 说明.txt goes out in UTF-8 with a byte order mark and CR LF line ends,
  # which every Notepad reads as UTF-8, whatever the system's code page.
  set(readme ${CMAKE_CURRENT_BINARY_DIR}/说明.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/说明.txt)
  file(READ doc/说明.txt readme_text)
  string(ASCII 239 187 191 bom)
  file(CONFIGURE OUTPUT ${readme} CONTENT "${bom}${readme_text}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${readme} DESTINATION .)
else()
  install(TARGETS nianli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A page's lines that hold only for one charset begin with @GBK@ or @UTF8@;
  # the other charset's become roff comments.
  find_program(NIANLI_GZIP gzip)
  # nianli_gzip(VAR): gzips the file VAR names, as Debian keeps its pages and
  # changelogs, and names the .gz in VAR; without gzip it leaves both alone.
  function(nianli_gzip var)
    if(NIANLI_GZIP)
      execute_process(COMMAND ${NIANLI_GZIP} -9nkf ${${var}} COMMAND_ERROR_IS_FATAL ANY)
      set(${var} ${${var}}.gz PARENT_SCOPE)
    endif()
  endfunction()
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
    nianli_gzip(page)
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
  "month, the weekday of a date and whether it is one of five fixed-date\n"
  "holidays (New Year's Day, Labour Day, Children's Day, Army Day and\n"
  "National Day; the lunar festivals are not known), and the signed number\n"
  "of days between two dates. Every date is typed as whole numbers; every\n"
  "year, month and day a 32-bit integer holds is answered at once. Years\n"
  "from 1 on follow the Gregorian calendar; a year of 0 or below is laid out\n"
  "as if it were year 1, with its own leap rule, so its weekdays and its\n"
  "distances to dates of other years are not the historical ones. The texts\n"
  "are written in ${NIANLI_CHARSET}.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # nianli_VERSION_ARCH.deb
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME nianli-${PROJECT_VERSION}-win64)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  # The static program depends on nothing, and asking dpkg-shlibdeps would
  # need the file program (CPack finds the programs to ask about with it); a
  # dynamically linked one (NIANLI_STATIC=OFF, or a sanitizer build) gets its
  # dependencies from dpkg-shlibdeps, and needs file and dpkg-dev to package.
  get_target_property(nianli_link_options nianli LINK_OPTIONS)
  if("-static" IN_LIST nianli_link_options)
    set(NIANLI_STATIC_PROGRAM ON)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  else()
    set(NIANLI_STATIC_PROGRAM OFF)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  # Directories 0755 whatever the umask of whoever runs cpack.
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  # What Debian asks of a package besides the program and its pages, put in
  # by `cpack -G DEB` and not by `cmake --install`: the copyright file, the
  # changelog, gzipped as the pages are (tests/package.sh checks that its
  # first entry is this version's), and, for the static program, the lintian
  # override saying why it is static.
  set(debian ${PROJECT_SOURCE_DIR}/cmake/debian)
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog)
  configure_file(${debian}/changelog ${changelog} COPYONLY)
  nianli_gzip(changelog)
  set(package_code "")
  set(readable "PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ")
  foreach(doc IN ITEMS ${debian}/copyright ${changelog})
    string(APPEND package_code "file(INSTALL [==[${doc}]==] DESTINATION "
      "\"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\" ${readable})\n")
  endforeach()
  if(NIANLI_STATIC_PROGRAM)
    string(APPEND package_code "file(INSTALL [==[${debian}/lintian-overrides]==] DESTINATION "
      "\"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides\" RENAME nianli ${readable})\n")
  endif()
  # strip leaves the .comment section, the compiler's name and version from
  # every object the static program holds; Debian's packages go without it.
  if(CMAKE_STRIP)
    string(APPEND package_code "if(CMAKE_INSTALL_DO_STRIP)\n"
      "execute_process(COMMAND [==[${CMAKE_STRIP}]==] --remove-section=.comment "
      "\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/nianli\" COMMAND_ERROR_IS_FATAL ANY)\n"
      "endif()\n")
  endif()
  # cpack sets NIANLI_DEBIAN_PACKAGE in the install it packages.
  set(CPACK_CUSTOM_INSTALL_VARIABLES NIANLI_DEBIAN_PACKAGE=ON)
  install(CODE "if(NIANLI_DEBIAN_PACKAGE)\n${package_code}endif()")
endif()
include(CPack)
