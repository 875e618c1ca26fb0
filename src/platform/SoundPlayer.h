#pragma once
// The player of the program's wav files. Without an audio output it plays silently: it still takes
// the sound's playing time and still reports `finished`, so whatever waits for the end goes on.
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioOutput;
class QMediaPlayer;

namespace zeph::platform {

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  enum class Output { Audio, Silent };
  // Plays through the default audio output when there is one, silently otherwise.
  explicit SoundPlayer(QObject* parent = nullptr);
  SoundPlayer(Output output, QObject* parent);
  ~SoundPlayer() override;

  // Opens a wav file; false (and nothing open) when it cannot be read.
  bool open(const QString& fileName);
  bool isOpen() const { return open_; }
  bool isPlaying() const { return playing_; }
  bool isSilent() const { return player_ == nullptr; }
  // Plays the open file from its start; `finished` follows at its end.
  void play();
  // Stops playing; `finished` is not reported for a stopped sound.
  void stop();
  void close();

 signals:
  void finished();

 private:
  void end();

  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QTimer silentEnd_;
  QString fileName_;
  long long durationMs_ = 0;
  bool open_ = false;
  bool playing_ = false;
};

}  // namespace zeph::platform
