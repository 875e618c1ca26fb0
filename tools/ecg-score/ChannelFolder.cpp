#include "ecg-score/ChannelFolder.h"

#include <filesystem>

namespace zeph::scoring {

// Turns a folder path into its two channel file paths, and adds the reference path only when that
// file exists.
std::optional<ChannelFolderFiles> ChannelFolderOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code form returns false for a missing or unreadable path instead of throwing.
  if (!fs::is_directory(path, error)) return std::nullopt;
  const fs::path folder(path);
  // The channel paths are built without checking that the files exist.
  ChannelFolderFiles files{(folder / kChannel1File).string(), (folder / kChannel2File).string(), {}};
  if (fs::exists(folder / kReferenceFile, error)) files.reference = (folder / kReferenceFile).string();
  return files;
}

}  // namespace zeph::scoring
