/*
 * Builds the channel file names by writing a record character into a fixed template for each of
 * the 13 channels and records 1 to 12, giving 156 names. removeChannelFiles deletes each of them
 * from the watch folder.
 */
#include "recorder/formats/ChannelFileNames.h"

#include "platform/core/FolderPath.h"

#include <QFile>

namespace zeph::recorder {

QStringList channelFileNames() {
  // Each name with the place of its record digit, counted 1 to 12 from '1'.
  struct Channel {
    const char* name;
    int recordCharacter;
  };
  constexpr Channel kChannels[] = {
      {"ECG10.dat", 4}, {"BRT0.dat", 3},  {"SAT0.dat", 3},  {"TMP0.dat", 3},  {"PWI0.dat", 3},
      {"AFL0.dat", 3},  {"BPR0.dat", 3},  {"PWR0.dat", 3},  {"ECG20.dat", 4}, {"EEG10.dat", 4},
      {"EEG20.dat", 4}, {"EEG30.dat", 4}, {"SPECH0.dat1", 5},
  };
  QStringList names;
  for (const Channel& channel : kChannels) {
    for (int record = 1; record <= 12; ++record) {
      QString name = QString::fromLatin1(channel.name);
      // For records 10 to 12, '0' + record runs past '9' to ':', ';' and '<'.
      name[channel.recordCharacter] = QChar('0' + record);
      names << name;
    }
  }
  return names;
}

void removeChannelFiles(const QString& watchFolder) {
  // A name with no file behind it is passed over, since the result of remove is not looked at.
  for (const QString& name : channelFileNames()) QFile::remove(platform::fileInFolder(watchFolder, name));
}

}  // namespace zeph::recorder
