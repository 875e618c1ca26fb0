#pragma once
// The interface language for the lifetime of a test or fixture: set when the guard is made (and by
// set), and the language before it back when the guard goes, whatever the test's assertions did.
#include "shell/core/Language.h"

namespace zeph::test {

class LanguageGuard {
 public:
  explicit LanguageGuard(int language) : previous_(LanguageIndex) { set(language); }
  ~LanguageGuard() { LanguageIndex = previous_; }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

  void set(int language) { LanguageIndex = static_cast<std::int16_t>(language); }

 private:
  std::int16_t previous_;
};

}  // namespace zeph::test
