/*
 * Plays a tone of a given pitch and length on the default audio output. A single sink is created
 * on first use with 16-bit mono at the tone sample rate, and it is deleted when the application
 * quits. Each call stops the previous tone and replaces it.
 */
#include "platform/Beep.h"

#include "platform/core/ToneWav.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include <memory>

namespace zeph::platform {

namespace {

// toneWav returns a whole WAV file, so this header is cut off and the sink receives raw PCM.
constexpr int kWavHeaderSize = 44;

struct Beeper {
  std::unique_ptr<QAudioSink> sink;
  QBuffer buffer;
  QByteArray pcm;
};

}  // namespace

void Beep(int hertz, int ms) {
  static Beeper* beeper = nullptr;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  // Nothing plays without an output device or an application, and nothing plays when the format is
  // unsupported.
  if (device.isNull() || !QCoreApplication::instance()) return;
  if (!beeper) {
    QAudioFormat format;
    format.setSampleRate(kToneSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    beeper = new Beeper;
    beeper->sink = std::make_unique<QAudioSink>(device, format);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
      delete beeper;
      beeper = nullptr;
    });
  }
  // The sink is stopped and the buffer closed before the buffer's data is replaced. The new tone
  // therefore cuts off any tone still playing.
  beeper->sink->stop();
  beeper->buffer.close();
  beeper->pcm = toneWav({{hertz, ms}}).mid(kWavHeaderSize);
  beeper->buffer.setData(beeper->pcm);
  beeper->buffer.open(QIODevice::ReadOnly);
  beeper->sink->start(&beeper->buffer);
}

}  // namespace zeph::platform
