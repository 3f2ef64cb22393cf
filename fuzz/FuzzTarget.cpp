// The libFuzzer entry of one target; BV_FUZZ_CHECK names its check in ReaderChecks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "fuzz/ReaderChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refused inputs are logged by the readers; millions of lines would only slow the run.
  Debug::setSink([](LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ReaderCheck* check = findReaderCheck(BV_FUZZ_CHECK);
  if (!check) {
    std::fprintf(stderr, "no reader check named %s\n", BV_FUZZ_CHECK);
    std::abort();
  }
  const std::string problem = check->run({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", check->name, problem.c_str());
    std::abort();
  }
  return 0;
}
