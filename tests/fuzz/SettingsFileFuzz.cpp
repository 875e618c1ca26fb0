// "Config.TXT" as the program reads it at start: the settings and the language switch of its
// "Language=" line; and the file the program then writes, which must read back as the same settings.
#include "FuzzSupport.h"
#include "shell/core/SettingsFile.h"

#include <cstdlib>

using namespace zeph::shell;

namespace {

Settings read(QByteArrayView bytes) {
  Settings settings;
  std::int16_t languageIndex = 1;
  parseSettings(bytes, settings, [&](const QString& name) { languageIndexFromName(name, languageIndex); });
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QByteArray written = formatSettings(read(file));
  if (formatSettings(read(written)) != written) std::abort();
  return 0;
}
