#pragma once
// The stage settings of the stress test, kept as the 32 raw bytes of "INI_PRG.ini" in the program
// folder: stage minutes, test minutes and the six stage flags (50..250 W and recovery), eight
// little-endian 32-bit integers.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace zeph::online {

inline constexpr char kStageConfigFile[] = "INI_PRG.ini";
inline constexpr int kStageConfigSize = 32;
inline constexpr int kStagePositions = 6;  // 50, 100, 150, 200, 250 W, recovery

struct StageConfig {
  std::int32_t stageMinutes = 2;
  std::int32_t testMinutes = 15;
  std::array<std::int32_t, kStagePositions> stageFlags{1, 0, 1, 0, 0, 1};

  static constexpr int kMinStageMinutes = 1, kMaxStageMinutes = 5;
  static constexpr int kMinTestMinutes = 5, kMaxTestMinutes = 15;
  bool operator==(const StageConfig&) const = default;
};

QByteArray encodeStageConfig(const StageConfig& config);
// The settings of the file's bytes; the defaults for a file under 32 bytes or with minutes outside
// their ranges (stage 1..5, test 5..15). Flags other than 0 count as 1.
StageConfig decodeStageConfig(const QByteArray& bytes);

// Reads "INI_PRG.ini" from the program folder; the defaults when it is missing or unusable.
StageConfig loadStageConfig(const QString& baseFolder);
// Writes it whole; false when it cannot be written (the old file then stays), with the reason in
// `error` when given.
bool saveStageConfig(const QString& baseFolder, const StageConfig& config, QString* error = nullptr);

}  // namespace zeph::online
