# Sets KVIZORY_FUZZ_CXX to a clang++ that builds and links a libFuzzer target with the
# sanitizers, or leaves it empty. clang alone is not enough: libFuzzer comes with its runtime
# package, which a machine may lack.
if(DEFINED CACHE{KVIZORY_FUZZ_CXX})
  return()
endif()

find_program(KVIZORY_CLANGXX NAMES clang++)
set(fuzzCompiler "")
if(KVIZORY_CLANGXX)
  set(probeDir ${CMAKE_BINARY_DIR}/fuzz-compiler-probe)
  file(MAKE_DIRECTORY ${probeDir})
  file(WRITE ${probeDir}/probe.cpp [=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }
]=])
  execute_process(
    COMMAND ${KVIZORY_CLANGXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
    WORKING_DIRECTORY ${probeDir}
    RESULT_VARIABLE probeResult
    OUTPUT_QUIET ERROR_QUIET)
  if(probeResult EQUAL 0)
    set(fuzzCompiler ${KVIZORY_CLANGXX})
  endif()
  file(REMOVE_RECURSE ${probeDir})
endif()
set(KVIZORY_FUZZ_CXX "${fuzzCompiler}" CACHE FILEPATH
    "clang++ that builds the test-file fuzzer; empty: no fuzzer")
