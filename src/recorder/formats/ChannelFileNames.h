#pragma once
// The names of the channel files a study leaves in data/watch: one per channel and record
// ("AFL1.dat", "ECG11.dat", "BPR1.dat", ...).
#include <QString>
#include <QStringList>

namespace zeph::recorder {

// The channel files of records 1 to 12 of every channel ("ECG11.dat" ... "SPECH<.dat1").
QStringList channelFileNames();

// Deletes the channel files of those names, spelled exactly so, from the watch folder: every channel
// of the study that was open goes, and no other file there is touched.
void removeChannelFiles(const QString& watchFolder);

}  // namespace zeph::recorder
