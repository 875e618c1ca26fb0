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
  CannotRead,      // the folder or one of its channel files cannot be read; nothing was changed
  NoChannelFiles,  // it holds none of the channel files a study is made of
  TooShort,        // a channel file holds no sample after its header; nothing was changed
  TooLong,         // a channel file is longer than the longest study (kLongestStudyHours); nothing was changed
  CannotWrite,     // a channel file could not be written; data/watch holds no channel file
};

struct ChannelFolderCopy {
  ChannelFolderStatus status = ChannelFolderStatus::NotAFolder;
  QStringList files;  // the channel files now in data/watch, spelled as the program names them
  QString problem;    // the file a failure concerns, with the reason where there is one
  int writtenYear = 0;  // the year the study's channel files were written
  // TooLong: the file's size, the largest size a channel file may have at its rate, and that rate.
  qint64 size = 0, largestSize = 0;
  double sampleRate = 0;
};

// Channel files are found by their names (zeph::recorder::channelFileNames) without regard to case.
// Each is checked (readable, a sample after its header, no longer than the longest study at its rate)
// before any is read. A folder that is the watch folder itself is taken as it stands: nothing is
// copied or deleted.
ChannelFolderCopy copyChannelFolder(const QString& folder, const QString& watchFolder);

}  // namespace zeph::recorder
