#include "recorder/core/ChannelFolder.h"

#include "platform/core/FileCopy.h"
#include "platform/core/FolderPath.h"
#include "platform/core/SystemErrorText.h"
#include "recorder/formats/ChannelFileNames.h"
#include "recorder/formats/ChannelHeader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zeph::recorder {
namespace {

// A channel file of the folder: the entry found, its path, the name the program gives it, and the
// file opened.
struct FoundChannel {
  QString entry, path, name;
  std::unique_ptr<QFile> file;
  qint64 size = 0;
};

// The names of the folder's entries, sorted; nullopt (errno telling why) when it cannot be read.
std::optional<QStringList> folderEntries(const QString& folder) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return std::nullopt;
  QStringList names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) names << QFile::decodeName(entry->d_name);
  const int error = errno;
  ::closedir(dir);
  if (error != 0) {
    errno = error;
    return std::nullopt;
  }
  names.sort();
  return names;
}

// The channel files among `present` as (entry, name the program gives it); an exact spelling wins over
// another spelling of the same name.
std::vector<std::pair<QString, QString>> channelEntries(const QStringList& present) {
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

// Opens the file for reading; nullptr (errno telling why) when it cannot be opened, and an empty
// pointer with errno 0 when it is no plain file (a folder of that name is no channel file).
std::unique_ptr<QFile> openChannelFile(const QString& path, qint64& size) {
  int fd;
  do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = 0;
    return nullptr;
  }
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    errno = EIO;
    return nullptr;
  }
  size = st.st_size;
  return file;
}

ChannelFolderCopy failure(ChannelFolderStatus status, const QString& problem) {
  ChannelFolderCopy result;
  result.status = status;
  result.problem = problem;
  return result;
}

// The first channel file that is too short or too long for a study; Done when every one fits.
ChannelFolderCopy checkSizes(const std::vector<FoundChannel>& channels) {
  for (const FoundChannel& channel : channels) {
    if (channel.size <= kMultiChannelHeaderSize) return failure(ChannelFolderStatus::TooShort, channel.path);
    char header[2] = {};
    if (!channel.file->seek(0) || channel.file->read(header, 2) != 2)
      return failure(ChannelFolderStatus::CannotRead, channel.path + ": " + channel.file->errorString());
    const auto rateCode = static_cast<std::uint8_t>(header[channel_header::kRateCode]);
    const qint64 largest = largestChannelFileSize(rateCode, kMultiChannelHeaderSize);
    if (channel.size > largest) {
      ChannelFolderCopy result = failure(ChannelFolderStatus::TooLong, channel.path);
      result.size = channel.size;
      result.largestSize = largest;
      result.sampleRate = channelSampleRate(rateCode);
      return result;
    }
  }
  ChannelFolderCopy fits;
  fits.status = ChannelFolderStatus::Done;
  return fits;
}

}  // namespace

ChannelFolderCopy copyChannelFolder(const QString& folder, const QString& watchFolder) {
  const QFileInfo source(folder);
  if (folder.isEmpty() || !source.isDir()) return failure(ChannelFolderStatus::NotAFolder, folder);
  const QDir from(source.absoluteFilePath());
  const std::optional<QStringList> present = folderEntries(from.absolutePath());
  if (!present) return failure(ChannelFolderStatus::CannotRead, from.absolutePath() + ": " + platform::systemErrorText(errno));

  std::vector<FoundChannel> channels;
  for (auto& [entry, name] : channelEntries(*present)) {
    FoundChannel channel{entry, from.filePath(entry), name, nullptr, 0};
    channel.file = openChannelFile(channel.path, channel.size);
    if (!channel.file && errno != 0)
      return failure(ChannelFolderStatus::CannotRead, channel.path + ": " + platform::systemErrorText(errno));
    if (channel.file) channels.push_back(std::move(channel));
  }
  if (channels.empty()) return failure(ChannelFolderStatus::NoChannelFiles, from.absolutePath());
  if (ChannelFolderCopy sizes = checkSizes(channels); sizes.status != ChannelFolderStatus::Done) return sizes;

  ChannelFolderCopy result;
  result.writtenYear = QFileInfo(channels.front().path).lastModified().date().year();
  for (const FoundChannel& channel : channels) result.files << channel.name;

  const QDir watch(watchFolder);
  const bool inPlace = source.canonicalFilePath() == QFileInfo(watchFolder).canonicalFilePath();
  if (inPlace && std::all_of(channels.begin(), channels.end(), [](const FoundChannel& c) { return c.entry == c.name; })) {
    result.status = ChannelFolderStatus::Done;
    return result;
  }
  // Read first, so that a folder that is data/watch under another spelling of its names keeps its data.
  std::vector<QByteArray> contents;
  for (const FoundChannel& channel : channels) {
    QByteArray bytes = channel.file->seek(0) ? channel.file->readAll() : QByteArray();
    if (channel.file->error() != QFileDevice::NoError)
      return failure(ChannelFolderStatus::CannotRead, channel.path + ": " + channel.file->errorString());
    contents.push_back(std::move(bytes));
  }
  removeChannelFiles(watch.absolutePath());
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const QString target = platform::fileInFolder(watch.absolutePath(), channels[i].name);
    QString error;
    if (!platform::writeFileAtomically(target, contents[i], &error)) {
      removeChannelFiles(watch.absolutePath());
      return failure(ChannelFolderStatus::CannotWrite, target + ": " + error);
    }
  }
  result.status = ChannelFolderStatus::Done;
  return result;
}

}  // namespace zeph::recorder
