#pragma once
// The names of the channel files a study leaves in data/watch: one per channel and record
// ("AFL1.dat", "ECG11.dat", "BPR1.dat", ...).
#include <QStringList>

namespace zeph::recorder {

// The channel files of records 1 to 12 of every channel ("ECG11.dat" ... "SPECH<.dat1").
QStringList channelFileNames();

}  // namespace zeph::recorder
