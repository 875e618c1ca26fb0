#pragma once
// What the program needs to know of a wav file without playing it.
#include <QByteArrayView>

#include <optional>

namespace zeph::platform {

// The playing time in milliseconds of a RIFF/WAVE file's sound data; nullopt when the bytes are not
// a wav file with a format chunk before its data chunk.
std::optional<long long> wavDurationMs(QByteArrayView bytes);

}  // namespace zeph::platform
