/*
 * Plays a wav file through a QMediaPlayer when the system has a usable one, and otherwise times
 * the sound's length with a single-shot timer. Either way the end of a play reaches end(), which
 * emits finished only while a play is running. open() reads the whole file to learn its duration
 * before setting the source, and play() restarts from the beginning. stop() and close() clear the
 * playing flag, so an end that arrives later is not reported.
 */
#include "platform/SoundPlayer.h"

#include "platform/core/WavInfo.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace zeph::platform {

SoundPlayer::SoundPlayer(QObject* parent)
    : SoundPlayer(QMediaDevices::audioOutputs().isEmpty() ? Output::Silent : Output::Audio, parent) {}

SoundPlayer::SoundPlayer(Output output, QObject* parent) : QObject(parent) {
  silentEnd_.setSingleShot(true);
  connect(&silentEnd_, &QTimer::timeout, this, &SoundPlayer::end);
  if (output == Output::Silent) return;
  player_ = new QMediaPlayer(this);
  // Without a media back end the player would never report an end: play silently instead.
  if (!player_->isAvailable()) {
    delete player_;
    player_ = nullptr;
    return;
  }
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // Invalid media ends the play at once instead of leaving it waiting for an end that never
    // comes.
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) end();
  });
  // A sound the system cannot play is played silently instead.
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
    if (playing_) silentEnd_.start(static_cast<int>(durationMs_));
  });
}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::open(const QString& fileName) {
  // Closing first means a file that fails to open leaves nothing open, not the previous file.
  close();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A header that gives no duration counts as 0 ms, so a silent play reports finished on the next
  // pass of the event loop.
  durationMs_ = wavDurationMs(file.readAll()).value_or(0);
  fileName_ = fileName;
  open_ = true;
  if (player_) player_->setSource(QUrl::fromLocalFile(fileName));
  return true;
}

void SoundPlayer::play() {
  if (!open_) return;
  stop();
  playing_ = true;
  if (player_) {
    player_->setPosition(0);
    player_->play();
  } else {
    // The duration is capped at a day, 86,400,000 ms, which still fits the timer's int.
    silentEnd_.start(static_cast<int>(std::min<long long>(durationMs_, 24LL * 3600 * 1000)));
  }
}

void SoundPlayer::stop() {
  playing_ = false;
  silentEnd_.stop();
  if (player_) player_->stop();
}

void SoundPlayer::close() {
  stop();
  open_ = false;
  fileName_.clear();
  durationMs_ = 0;
  if (player_) player_->setSource(QUrl());
}

void SoundPlayer::end() {
  // Nothing is emitted after stop() or a second time for one play, for example when an error timer
  // and the end both arrive.
  if (!playing_) return;
  playing_ = false;
  silentEnd_.stop();
  emit finished();
}

}  // namespace zeph::platform
