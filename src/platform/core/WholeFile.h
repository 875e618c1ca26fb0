#pragma once
// Reading a whole file into memory: one read sized by the file, on to its end if it grows meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeph::platform {

// The bytes of the file at `path`; nullopt when it cannot be opened or read (a folder included), and
// then `error`, when given, receives the reason as an errno value.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, int* error = nullptr);

}  // namespace zeph::platform
