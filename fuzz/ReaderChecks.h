#pragma once
// What each reader of outside or shipped data must survive: any bytes at all are read or
// refused without a fault, and what the game writes itself it reads back the same. The fuzz
// targets run these on generated inputs; the tests replay the seed corpora and every input a
// fuzzer once broke.
#include <string>
#include <string_view>
#include <vector>

struct ReaderCheck {
  /// Also the name of its fuzz target ("fuzz_" + name) and its seed folder in fuzz/corpus/.
  const char* name;
  /// Feeds `input` to the reader; "" when every property held, else what broke.
  std::string (*run)(std::string_view input);
};

/// Every check, one per reader.
const std::vector<ReaderCheck>& readerChecks();
/// The check called `name`, or null.
const ReaderCheck* findReaderCheck(std::string_view name);
