#pragma once
// Main-form members of the shell's services: main timer, study view, language, notices and help.
#include <cstdint>

struct ShellServicesState {
  std::int32_t ViewMode = 0;
};
