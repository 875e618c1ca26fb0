/*
 * Defines the helpers the fuzz targets share: a single offscreen GUI application made at start-up,
 * the FuzzInput readers, and a scratch folder with a file writer. FuzzInput holds a span that
 * byte, part and rest each cut from the front. A target must therefore take its choices and parts
 * in the same order its seeds write them.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// Text on images needs fonts, and fonts need a GUI application: one for the whole run, offscreen.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // These are static because QGuiApplication keeps argc and argv by reference for its whole life.
  static int argc = 1;
  static char name[] = "zeph-fuzz";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return 0;
}

namespace zeph::fuzz {

std::uint8_t FuzzInput::byte() {
  if (bytes_.empty()) return 0;
  const std::uint8_t b = bytes_.front();
  bytes_ = bytes_.subspan(1);
  return b;
}

std::span<const std::uint8_t> FuzzInput::part() {
  const auto at = std::search(bytes_.begin(), bytes_.end(), kPartMark.begin(), kPartMark.end(),
                              [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
  const auto length = static_cast<std::size_t>(at - bytes_.begin());
  const std::span<const std::uint8_t> taken = bytes_.first(length);
  // For "ab|ZEPH|cd" the taken part is "ab" and "cd" is left. Without a mark all bytes are taken,
  // and the min keeps the cut within the span.
  bytes_ = bytes_.subspan(std::min(bytes_.size(), length + kPartMark.size()));
  return taken;
}

std::span<const std::uint8_t> FuzzInput::rest() {
  const std::span<const std::uint8_t> taken = bytes_;
  bytes_ = {};
  return taken;
}

QString ScratchFolder() {
  static const auto folder = std::make_unique<QTemporaryDir>();
  return folder->path();
}

bool WriteScratchFile(const QString& path, std::span<const std::uint8_t> bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const auto length = static_cast<qint64>(bytes.size());
  return file.write(reinterpret_cast<const char*>(bytes.data()), length) == length;
}

}  // namespace zeph::fuzz
