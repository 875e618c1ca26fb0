/*
 * Converts StageConfig to and from its fixed 32-byte little-endian layout and reads or writes that
 * layout in the program folder. Loading always goes through decodeStageConfig, so any unreadable
 * or rejected file yields the defaults.
 */
#include "online/stress/StageConfig.h"

#include "platform/core/FileCopy.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QtEndian>

namespace zeph::online {

QByteArray encodeStageConfig(const StageConfig& config) {
  // Zero-filled to 32 bytes: stage minutes at 0, test minutes at 4, and the six flags at 8, 12,
  // ..., 28, which fill the whole buffer.
  QByteArray bytes(kStageConfigSize, '\0');
  qToLittleEndian<std::int32_t>(config.stageMinutes, bytes.data());
  qToLittleEndian<std::int32_t>(config.testMinutes, bytes.data() + 4);
  for (int i = 0; i < kStagePositions; ++i) {
    qToLittleEndian<std::int32_t>(config.stageFlags[static_cast<std::size_t>(i)], bytes.data() + 8 + 4 * i);
  }
  return bytes;
}

StageConfig decodeStageConfig(const QByteArray& bytes) {
  // Bytes past the first 32 are ignored.
  if (bytes.size() < kStageConfigSize) return {};
  StageConfig config;
  config.stageMinutes = qFromLittleEndian<std::int32_t>(bytes.constData());
  config.testMinutes = qFromLittleEndian<std::int32_t>(bytes.constData() + 4);
  // One minute value out of range discards the whole file, flags included: stage minutes of 6 give
  // the defaults even when the flags are valid.
  if (config.stageMinutes < StageConfig::kMinStageMinutes || config.stageMinutes > StageConfig::kMaxStageMinutes ||
      config.testMinutes < StageConfig::kMinTestMinutes || config.testMinutes > StageConfig::kMaxTestMinutes) {
    return {};
  }
  for (int i = 0; i < kStagePositions; ++i) {
    // A stored 7 reads back as 1.
    config.stageFlags[static_cast<std::size_t>(i)] = qFromLittleEndian<std::int32_t>(bytes.constData() + 8 + 4 * i) != 0;
  }
  return config;
}

StageConfig loadStageConfig(const QString& baseFolder) {
  const auto bytes = zeph::platform::readWholeFile(QDir(baseFolder).filePath(kStageConfigFile).toStdString());
  if (!bytes) return {};
  // The bytes are copied into a QByteArray of the same length, so a short file still reaches the
  // size check.
  return decodeStageConfig(QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
}

bool saveStageConfig(const QString& baseFolder, const StageConfig& config, QString* error) {
  return zeph::platform::writeFileAtomically(QDir(baseFolder).filePath(kStageConfigFile), encodeStageConfig(config), error);
}

}  // namespace zeph::online
