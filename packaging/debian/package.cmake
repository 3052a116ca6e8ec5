# Run by cpack (its External generator) once the program and its pages are
# staged under /usr: makes the Debian package with Debian's own tools, as a
# package of the archive is made.
#
#   - the copyright file and the changelog, gzipped with no time in it, go
#     into /usr/share/doc/PACKAGE;
#   - every file and folder gets the time SOURCE_DATE_EPOCH gives (the last
#     commit's when it is not set), and the mode 0755 or 0644 whatever the
#     umask;
#   - dpkg-shlibdeps works out what the program depends on, dpkg-gencontrol
#     writes the control file from control, with the version of the
#     changelog, which must be the project's;
#   - dpkg-deb builds PACKAGE_VERSION_ARCH.deb in cpack's output folder,
#     owned by root, its times clamped to SOURCE_DATE_EPOCH.
#
# A cross-built program is packaged for its own architecture (the compiler's
# triplet names it), which dpkg-shlibdeps needs the C library of (Debian:
# dpkg --add-architecture arm64, then apt-get install libc6:arm64).
include(${CPACK_NIANLI_SOURCE_DIR}/packaging/epoch.cmake)
set(debian ${CPACK_NIANLI_SOURCE_DIR}/packaging/debian)
set(package ${CPACK_PACKAGE_NAME})
set(work ${CPACK_TOPLEVEL_DIRECTORY}/debian-work)
# The package's tree stands where Debian's tools look for it.
set(root ${work}/debian/${package})

# run(COMMAND...): runs COMMAND in the work folder; stops cpack when it
# fails. query(VAR COMMAND...): the same, with what COMMAND prints in VAR.
function(run)
  query(ignored ${ARGN})
endfunction()
function(query var)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work} RESULT_VARIABLE failed
                  OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "${shown}: ${failed}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# dpkg-architecture asks the compiler which system it builds for.
set(ENV{CC} ${CPACK_NIANLI_COMPILER})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/debian)
file(COPY ${debian}/control ${debian}/changelog DESTINATION ${work}/debian)
file(COPY ${CPACK_TEMPORARY_DIRECTORY}/ DESTINATION ${root})
query(arch dpkg-architecture -t${CPACK_NIANLI_TRIPLET} -qDEB_HOST_ARCH)
query(version dpkg-parsechangelog -SVersion)
if(NOT version STREQUAL CPACK_PACKAGE_VERSION)
  message(FATAL_ERROR "the first entry of ${debian}/changelog is version ${version}, not the project's ${CPACK_PACKAGE_VERSION}")
endif()

file(MAKE_DIRECTORY ${root}/DEBIAN)
set(doc ${root}/usr/share/doc/${package})
file(MAKE_DIRECTORY ${doc})
file(COPY ${debian}/copyright DESTINATION ${doc})
file(COPY ${debian}/changelog DESTINATION ${doc})
run(gzip -9n ${doc}/changelog)

run(find ${root} -type d -exec chmod 0755 {} +)
run(find ${root} -type f -exec chmod 0644 {} +)
run(chmod 0755 ${root}/usr/bin/nianli)
run(find ${root} -exec touch -h -d @${NIANLI_EPOCH} {} +)

run(dpkg-architecture -a${arch} -c dpkg-shlibdeps -Tdebian/substvars -edebian/${package}/usr/bin/nianli)
run(sh -c "cd ${root} && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums")
run(dpkg-architecture -a${arch} -c dpkg-gencontrol -p${package} -Tdebian/substvars -fdebian/files -P${root})
run(chmod 0644 ${root}/DEBIAN/control ${root}/DEBIAN/md5sums)
run(touch -h -d @${NIANLI_EPOCH} ${root}/DEBIAN ${root}/DEBIAN/control ${root}/DEBIAN/md5sums)
# xz in one thread, where dpkg-deb would use several (from dpkg 1.21.9): the
# bytes it writes then do not depend on how many processors there are.
query(options dpkg-deb --help)
if(options MATCHES "--threads-max")
  set(threads --threads-max=1)
endif()
run(dpkg-deb --root-owner-group -Zxz ${threads} --build ${root} ${CPACK_PACKAGE_DIRECTORY}/${package}_${version}_${arch}.deb)
