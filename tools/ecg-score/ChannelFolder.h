#pragma once
// A record in the recorder's form kept as a folder: the two channel files and the reference beats,
// as `ecg-score --write-channels` writes them and tests/data holds them.
#include <optional>
#include <string>

namespace zeph::scoring {

inline constexpr const char* kChannel1File = "ECG11.dat";
inline constexpr const char* kChannel2File = "ECG21.dat";
inline constexpr const char* kReferenceFile = "reference.txt";

struct ChannelFolderFiles {
  std::string channel1, channel2;
  std::string reference;  // empty when the folder holds no reference list
};

// The files of `path` when it is a folder; none when it is not one.
std::optional<ChannelFolderFiles> ChannelFolderOf(const std::string& path);

}  // namespace zeph::scoring
