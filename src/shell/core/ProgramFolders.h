#pragma once
// The program's folder tree under its base folder, cleared and backed up at start and exit.
#include <QString>
#include <QStringList>

namespace zeph::shell {

// Creates data, data/watch, Archive, Archive/TMP, Archive/DBArchive, Archive/Image and data/StressTest
// where missing, and deletes the files (not folders) "*.dat" and "*.tvx" of Archive/TMP, in any case
// of the letters, and the program's own left-over temporary files (removeLeftOverTemporaryFiles).
// Folders that cannot be made and files that cannot be deleted are passed over.
void prepareProgramFolders(const QString& baseFolder);

// The folders under `baseFolder` the program writes its own files into (the working folder itself,
// data, data/watch, Archive ...).
QStringList programFolders(const QString& baseFolder);

// Deletes what a program killed in the middle of a write leaves in its folders: the atomic writer's
// temporary files ("<name>.zeph-tmp-XXXXXX") and the patient table's unfinished backup copy
// ("VK17Pat.db.part" and its journal). Nothing else is touched; the working folder's lock keeps a
// second program from writing there meanwhile.
void removeLeftOverTemporaryFiles(const QString& baseFolder);

// Deletes the channel files (zeph::recorder::channelFileNames) and "FlightPar.par" from the watch folder.
void deleteChannelFiles(const QString& watchFolder);

// Copies the patient table (a consistent copy of the database) and "Config.TXT" into
// Archive/DBArchive. Each copy replaces the previous one only when it is complete; a missing file
// keeps its previous copy. Returns one line for each copy that failed (the copy's path and why).
QStringList backUpPatientTableAndSettings(const QString& baseFolder);

}  // namespace zeph::shell
