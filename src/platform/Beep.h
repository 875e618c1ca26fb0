#pragma once
// A short beep of one frequency through the default audio output, like the Windows Beep; nothing
// where there is no audio output. It returns at once; a beep still sounding is cut off by the next.
namespace zeph::platform {

void Beep(int hertz, int ms);

}  // namespace zeph::platform
