// A sound file of the program folder as the sound player measures it before playing: the playing
// time of a RIFF/WAVE file's data.
#include "FuzzSupport.h"
#include "platform/core/WavInfo.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto duration = zeph::platform::wavDurationMs(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (duration && *duration < 0) std::abort();
  return 0;
}
