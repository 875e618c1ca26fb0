#pragma once
// A multi-channel study kept as a folder of channel files (for example one that tools/synthetic-study
// wrote) brought into data/watch, so that the program opens it as its current study. The channel files
// of the previous study leave data/watch first; a copy that fails leaves no channel file behind.
#include <QString>
#include <QStringList>

namespace zeph::recorder {

enum class ChannelFolderStatus {
  Done,
  NotAFolder,      // the folder does not exist
  NoChannelFiles,  // it holds none of the channel files a study is made of
  TooShort,        // a channel file holds no sample after its header; nothing was changed
  CannotWrite,     // a channel file could not be written; data/watch holds no channel file
};

struct ChannelFolderCopy {
  ChannelFolderStatus status = ChannelFolderStatus::NotAFolder;
  QStringList files;  // the channel files now in data/watch, spelled as the program names them
  QString problem;    // the file a failure concerns, with the reason where there is one
  int writtenYear = 0;  // the year the study's channel files were written
};

// Channel files are found by their names (zeph::recorder::channelFileNames) without regard to case.
// A folder that is the watch folder itself is taken as it stands: nothing is copied or deleted.
ChannelFolderCopy copyChannelFolder(const QString& folder, const QString& watchFolder);

}  // namespace zeph::recorder
