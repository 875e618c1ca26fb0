#pragma once
// Reading a whole file into memory: one read sized by the file, on to its end if it grows meanwhile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeph::platform {

// The bytes of the file at `path`; nullopt when it cannot be opened or read (a folder included).
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

}  // namespace zeph::platform
