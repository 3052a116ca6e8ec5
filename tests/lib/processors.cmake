# Run by ctest each time it reads a tree's checks (the tree's top
# CTestTestfile.cmake includes it, through the file tests/CMakeLists.txt
# writes, which sets NIANLI_PROCESSORS_SPEC first): writes ctest's resource
# file, which says this machine has one "processors" slot for each of its
# processors, or CTEST_PARALLEL_LEVEL slots where that is set, and hands it
# to ctest. Every check takes one slot, so that `ctest -j N` runs at most
# that many at once, however large N is: the presets' jobs are a cap, not a
# count.
cmake_host_system_information(RESULT slots QUERY NUMBER_OF_LOGICAL_CORES)
if("$ENV{CTEST_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(slots "$ENV{CTEST_PARALLEL_LEVEL}")
endif()
file(WRITE "${NIANLI_PROCESSORS_SPEC}"
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"processors\": [{\"id\": \"0\", \"slots\": ${slots}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE "${NIANLI_PROCESSORS_SPEC}")
