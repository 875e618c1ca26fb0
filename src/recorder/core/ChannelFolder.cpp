#include "recorder/core/ChannelFolder.h"

#include "platform/core/FileCopy.h"
#include "platform/core/FolderPath.h"
#include "recorder/formats/ChannelFileNames.h"
#include "recorder/formats/ChannelHeader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace zeph::recorder {
namespace {

// The channel files of `folder` as (file found, name the program gives it); an exact spelling wins
// over another spelling of the same name.
std::vector<std::pair<QString, QString>> findChannelFiles(const QDir& folder) {
  const QStringList present = folder.entryList(QDir::Files | QDir::Readable, QDir::Name);
  std::vector<std::pair<QString, QString>> found;
  for (const QString& name : channelFileNames()) {
    if (present.contains(name)) {
      found.emplace_back(name, name);
      continue;
    }
    for (const QString& entry : present) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0) {
        found.emplace_back(entry, name);
        break;
      }
    }
  }
  return found;
}

void removeChannelFiles(const QDir& watch, const QStringList& names) {
  for (const QString& name : names) QFile::remove(platform::fileInFolder(watch.absolutePath(), name));
}

}  // namespace

ChannelFolderCopy copyChannelFolder(const QString& folder, const QString& watchFolder) {
  ChannelFolderCopy result;
  const QFileInfo source(folder);
  if (folder.isEmpty() || !source.isDir()) {
    result.problem = folder;
    return result;
  }
  const QDir from(source.absoluteFilePath());
  const auto found = findChannelFiles(from);
  if (found.empty()) {
    result.status = ChannelFolderStatus::NoChannelFiles;
    result.problem = from.absolutePath();
    return result;
  }
  for (const auto& [entry, name] : found) {
    if (QFileInfo(from.filePath(entry)).size() <= kMultiChannelHeaderSize) {
      result.status = ChannelFolderStatus::TooShort;
      result.problem = from.filePath(entry);
      return result;
    }
  }
  result.writtenYear = QFileInfo(from.filePath(found.front().first)).lastModified().date().year();
  for (const auto& file : found) result.files << file.second;

  const QDir watch(watchFolder);
  const bool inPlace = source.canonicalFilePath() == QFileInfo(watchFolder).canonicalFilePath();
  if (inPlace && std::all_of(found.begin(), found.end(), [](const auto& f) { return f.first == f.second; })) {
    result.status = ChannelFolderStatus::Done;
    return result;
  }
  // Read first, so that a folder that is data/watch under another spelling of its names keeps its data.
  std::vector<QByteArray> contents;
  for (const auto& [entry, name] : found) {
    QFile in(from.filePath(entry));
    if (!in.open(QIODevice::ReadOnly)) {
      result.status = ChannelFolderStatus::CannotWrite;
      result.problem = from.filePath(entry) + ": " + in.errorString();
      return result;
    }
    contents.push_back(in.readAll());
  }
  removeChannelFiles(watch, channelFileNames());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const QString target = platform::fileInFolder(watch.absolutePath(), found[i].second);
    QString error;
    if (!platform::writeFileAtomically(target, contents[i], &error)) {
      removeChannelFiles(watch, result.files);
      result.status = ChannelFolderStatus::CannotWrite;
      result.problem = target + ": " + error;
      return result;
    }
  }
  result.status = ChannelFolderStatus::Done;
  return result;
}

}  // namespace zeph::recorder
