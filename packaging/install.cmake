# What `cmake --install` puts where, and the packages CPack makes of it:
#
#   Linux and the like: bin/nianli and its manual pages, English in
#   share/man/man1 and Chinese in share/man/zh_CN/man1, both written for the
#   charset the program was built with; `cpack -G DEB` makes a .deb of them
#   and of what Debian asks besides (packaging/debian/).
#   Windows: nianli.exe and 说明.txt side by side; `cpack -G ZIP` zips them,
#   with no folder around them, for Explorer's "Extract All" makes one.
#
# `cmake --install --strip` and both packages strip the program.
include(GNUInstallDirs)

# CMake strips with llvm-strip where the compiler is Clang, and llvm-strip
# cannot rewrite the static program ("Link field value ... in section
# .rela.plt is not a symbol table"): strip with GNU strip where it is found.
if(CMAKE_STRIP MATCHES "llvm-strip")
  find_program(NIANLI_GNU_STRIP NAMES strip)
  if(NIANLI_GNU_STRIP)
    set(CMAKE_STRIP ${NIANLI_GNU_STRIP} CACHE FILEPATH "Path to a program." FORCE)
  endif()
endif()

# nianli_gzip(VAR): gzips the file VAR names, as Debian keeps its pages and
# changelogs, and names the .gz in VAR; without gzip it leaves both alone.
find_program(NIANLI_GZIP gzip)
function(nianli_gzip var)
  if(NIANLI_GZIP)
    execute_process(COMMAND ${NIANLI_GZIP} -9nkf ${${var}} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${${var}} failed")
    endif()
    set(${var} ${${var}}.gz PARENT_SCOPE)
  endif()
endfunction()

if(WIN32)
  install(TARGETS nianli RUNTIME DESTINATION .)
  # 说明.txt goes out in UTF-8 with a byte order mark and CR LF line ends,
  # which every Notepad reads as UTF-8, whatever the system's code page.
  set(readme ${CMAKE_CURRENT_BINARY_DIR}/说明.txt)
  set(readme_source ${CMAKE_CURRENT_LIST_DIR}/windows/说明.txt.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_source})
  file(READ ${readme_source} readme_text)
  string(ASCII 239 187 191 bom)
  file(CONFIGURE OUTPUT ${readme} CONTENT "${bom}${readme_text}" @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${readme} DESTINATION .)
else()
  install(TARGETS nianli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A page's lines that hold only for one charset begin with @GBK@ or @UTF8@;
  # the other charset's become roff comments. Written, and gzipped, when the
  # build is configured, so that installing needs nothing built but the
  # program.
  #
  # The Chinese page (CHINESE given) breaks its lines only where \: stands, a
  # break point of no width: at a space between two Chinese characters
  # (UTF-8 lead bytes E4 to E9), which parts two words in its source, after
  # a closing mark and before an opening one, unless another such mark
  # follows or goes before; never inside one of the program's texts.
  string(ASCII 228 first)
  string(ASCII 233 last)
  string(ASCII 128 low)
  string(ASCII 191 high)
  set(NIANLI_HAN "[${first}-${last}][${low}-${high}][${low}-${high}]")
  set(NIANLI_CLOSING "(、|。|，|：|；|？|！|）|”|》)")
  set(NIANLI_OPENING "(（|“|《)")
  function(nianli_manpage source destination)
    if(NIANLI_CHARSET STREQUAL "GBK")
      set(GBK "")
      set(UTF8 ".\\\" ")
    else()
      set(GBK ".\\\" ")
      set(UTF8 "")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    if(ARGV2 STREQUAL "CHINESE")
      # Until nothing changes: a word of one character ends one match and begins the next.
      set(before "")
      while(NOT text STREQUAL before)
        set(before "${text}")
        string(REGEX REPLACE "(${NIANLI_HAN}) (${NIANLI_HAN})" "\\1\\\\:\\2" text "${text}")
      endwhile()
      string(REGEX REPLACE "${NIANLI_CLOSING}" "\\1\\\\:" text "${text}")
      string(REGEX REPLACE "\\\\:${NIANLI_CLOSING}" "\\1" text "${text}")
      string(REGEX REPLACE "${NIANLI_OPENING}" "\\\\:\\1" text "${text}")
      string(REGEX REPLACE "${NIANLI_OPENING}\\\\:" "\\1" text "${text}")
      # The program's texts, each one glyph, keep theirs whole.
      set(before "")
      while(NOT text STREQUAL before)
        set(before "${text}")
        string(REGEX REPLACE "(\n\\.nianli-text [^\n]*)\\\\:" "\\1" text "${text}")
      endwhile()
    endif()
    string(CONFIGURE "${text}" text @ONLY)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${destination}/nianli.1)
    file(WRITE ${page} "${text}")
    nianli_gzip(page)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${destination})
  endfunction()
  nianli_manpage(${PROJECT_SOURCE_DIR}/man/nianli.1.in man1)
  nianli_manpage(${PROJECT_SOURCE_DIR}/man/nianli.zh_CN.1.in zh_CN/man1 CHINESE)
  # strip leaves the .comment section, the compiler's name and version from
  # every object the static program holds; Debian's packages go without it.
  if(CMAKE_STRIP)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND [==[${CMAKE_STRIP}]==] --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/nianli\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"strip --remove-section=.comment failed\")
  endif()
endif()" COMPONENT debian EXCLUDE_FROM_ALL)
  endif()

  # What Debian asks of a package besides the program and its pages, in the
  # component debian, which `cmake --install` leaves out and the package
  # takes: the copyright file, the changelog, gzipped as the pages are
  # (tests/release/package.sh checks that its first entry is this
  # version's), and, for the static program, the lintian override saying
  # why it is static.
  set(debian ${CMAKE_CURRENT_LIST_DIR}/debian)
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog)
  configure_file(${debian}/changelog ${changelog} COPYONLY)
  nianli_gzip(changelog)
  install(FILES ${debian}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT debian EXCLUDE_FROM_ALL)
  if(NIANLI_STATIC_LINK)
    install(FILES ${debian}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
            RENAME nianli COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
endif()

set(CPACK_PACKAGE_NAME nianli)
set(CPACK_PACKAGE_CONTACT "nianli maintainers <maintainers@users.noreply.c-seed-c8795e1c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console calendar with Chinese texts in ${NIANLI_CHARSET}")
set(CPACK_STRIP_FILES ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A menu in Chinese offers the twelve month pages of a year, the page of one\n"
  "month, the weekday of a date and whether it is the first day of one of\n"
  "five holidays (New Year's Day, Labour Day, Children's Day, Army Day and\n"
  "National Day; the days off around them and the lunar festivals are not\n"
  "known), and the signed number of days between two dates. Every date is\n"
  "typed as whole numbers; every year, month and day a 32-bit integer holds\n"
  "is answered at once. Years from 1 on follow the Gregorian calendar; a year\n"
  "of 0 or below keeps its leap rule but counts its days as year 1 does, so\n"
  "its weekdays and its distances to dates of other years differ from the\n"
  "proleptic Gregorian calendar's. The texts are written in ${NIANLI_CHARSET}.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # nianli_VERSION_ARCH.deb
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME nianli-${PROJECT_VERSION}-win64)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  # The package is one, of the program's files and the debian component.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};nianli;Unspecified;/;${PROJECT_BINARY_DIR};nianli;debian;/")
  # The static program depends on nothing, and asking dpkg-shlibdeps would
  # need the file program (CPack finds the programs to ask about with it); a
  # dynamically linked one (NIANLI_STATIC=OFF, or a sanitizer build) gets its
  # dependencies from dpkg-shlibdeps, and needs file and dpkg-dev to package.
  if(NIANLI_STATIC_LINK)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  # Directories 0755 whatever the umask of whoever runs cpack.
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
include(CPack)
