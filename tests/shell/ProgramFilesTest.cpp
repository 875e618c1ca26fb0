// The program's own pictures, sounds and default settings: every file the program names is made
// from the repository's sources, and a program started on them finds them.
#include "ProgramFiles.h"
#include "platform/core/ToneWav.h"
#include "platform/core/WavInfo.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/Language.h"
#include "shell/core/SettingsFile.h"
#include "support/ProgramForms.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zeph::programfiles;
using namespace zeph::platform;
using zeph::test::ProgramFolder;
using zeph::test::ProgramForms;

namespace {

// The sources the program files are made from, under the source tree named by ZEPH_SOURCE_DIR.
QString sourceFolder() { return QStringLiteral(ZEPH_SOURCE_DIR "/resources/program-files"); }

// Throws instead of asserting, which lets it also serve as the set-up callback given to
// ProgramForms; the error lines are joined one per line into the exception text.
void makeProgramFilesInto(ProgramFolder& folder) {
  const QStringList errors = writeProgramFiles(sourceFolder(), folder.path());
  if (!errors.isEmpty()) throw std::runtime_error(errors.join('\n').toStdString());
}

// Every "<name>.bmp" and "<name>.wav" written in the program's sources.
QSet<QString> namesInTheProgramsSources() {
  // Captures a quoted name of letters, digits, underscores and hyphens ending in .bmp or .wav; a
  // name with a folder or a space, or one built at run time, is not matched.
  static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_\\-]+\\.(?:bmp|wav))\""));
  QSet<QString> names;
  // Walks every .cpp and .h file below src, sub-folders included, and skips any file that cannot
  // be opened.
  QDirIterator it(QStringLiteral(ZEPH_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile source(it.next());
    if (!source.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(source.readAll());
    for (auto match = literal.globalMatch(text); match.hasNext();) names.insert(match.next().captured(1));
  }
  return names;
}

// Writes the given text as the whole list file in a fresh temporary folder and returns the
// reader's errors joined by newlines; the result is empty when the text is accepted.
QString listLine(const QString& line) {
  QTemporaryDir folder;
  QFile list(folder.filePath(kListFileName));
  list.open(QIODevice::WriteOnly);
  list.write(line.toUtf8());
  list.close();
  const ProgramFileList read = readProgramFileList(folder.path());
  return read.errors.join('\n');
}

}  // namespace

// Every picture or sound name quoted in the sources must be on the list. Checking that some names
// were found stops a regex that matches nothing from passing the test silently.
TEST(ProgramFiles, EveryPictureAndSoundTheProgramNamesIsOnTheList) {
  QSet<QString> listed;
  const ProgramFileList list = readProgramFileList(sourceFolder());
  ASSERT_TRUE(list.errors.isEmpty()) << list.errors.join('\n').toStdString();
  for (const ProgramFile& file : list.files) listed.insert(file.name);
  const QSet<QString> named = namesInTheProgramsSources();
  ASSERT_FALSE(named.isEmpty());
  for (const QString& name : named) EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " is not made";
  // "format.smc" belongs to the recorder and is never made here.
  EXPECT_FALSE(listed.contains("format.smc"));
}

// Makes every listed file in a fresh folder and reads each back by its recipe. An Svg recipe must
// give a BMP of the SVG's default size that is not all one colour, and a Tones recipe must give a
// WAV with a positive duration; other recipes are only checked for being non-empty.
TEST(ProgramFiles, EveryListedFileIsMadeAndReadsBackAsWhatItIs) {
  ProgramFolder folder;
  makeProgramFilesInto(folder);
  for (const ProgramFile& file : readProgramFileList(sourceFolder()).files) {
    const QByteArray bytes = folder.read(file.name);
    ASSERT_FALSE(bytes.isEmpty()) << file.name.toStdString();
    if (file.recipe == Recipe::Svg) {
      const QImage picture = QImage::fromData(bytes, "BMP");
      ASSERT_FALSE(picture.isNull()) << file.name.toStdString();
      EXPECT_EQ(picture.size(), QSvgRenderer(sourceFolder() + "/" + file.source).defaultSize())
          << file.name.toStdString();
      // Something is drawn: the picture is not one colour.
      const QRgb corner = picture.pixel(0, 0);
      bool drawn = false;
      // The scan stops at the first pixel that differs from the top-left one.
      for (int y = 0; y < picture.height() && !drawn; ++y) {
        for (int x = 0; x < picture.width() && !drawn; ++x) drawn = picture.pixel(x, y) != corner;
      }
      EXPECT_TRUE(drawn) << file.name.toStdString();
    } else if (file.recipe == Recipe::Tones) {
      const auto ms = zeph::platform::wavDurationMs(bytes);
      ASSERT_TRUE(ms.has_value()) << file.name.toStdString();
      EXPECT_GT(*ms, 0) << file.name.toStdString();
    }
  }
  // The step metronome plays every 1.5 s: its tick must be over long before the next.
  EXPECT_LT(*zeph::platform::wavDurationMs(folder.read("count.wav")), 1500);
}

// The shipped Config.TXT must parse with English as its language and format back into the same
// bytes, so saving these settings unchanged rewrites the file exactly as shipped.
TEST(ProgramFiles, TheDefaultSettingsAreExactlyWhatTheProgramWouldWriteAndChooseEnglish) {
  QFile shipped(sourceFolder() + "/Config.TXT");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray bytes = shipped.readAll();
  zeph::shell::Settings settings;
  QString language;
  zeph::shell::parseSettings(bytes, settings, [&](const QString& name) { language = name; });
  EXPECT_EQ(language, "English");
  EXPECT_EQ(zeph::shell::formatSettings(settings), bytes);
}

// Starts the program on files made from the sources and checks that every picture it shows was
// found: at start-up, from the sensor menu items, on the tool buttons and in a notice.
TEST(ProgramFiles, AProgramStartedOnTheMadeFilesFindsEveryPictureItShows) {
  ProgramForms forms(makeProgramFilesInto);
  TForm1& f = forms.form();
  // The default settings give one language from the first start.
  EXPECT_EQ(LanguageIndex, 1);
  EXPECT_EQ(f.Panel1->text(), "Please extract data file!");
  EXPECT_EQ(f.EventLimits.TachycardiaLimit.value, 120);
  ASSERT_FALSE(f.Image1->pixmap().isNull());
  EXPECT_EQ(f.Image1->pixmap().size(), QImage(forms.folder.file("mlogo.bmp")).size());
  EXPECT_TRUE(f.Image1->isVisibleTo(&f));

  // Each item is enabled by hand before it is triggered. The file's image is converted to the
  // pixmap's format before the comparison, so only the pixels count.
  for (const auto& [item, picture] : {std::pair{"TR6sensors1", "mansaa.bmp"}, std::pair{"GW8sensors1", "man2checg.bmp"},
                                      std::pair{"NQ5sensors1", "manbph.bmp"}}) {
    QAction* action = f.MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    action->setEnabled(true);
    action->trigger();
    EXPECT_TRUE(forms.dialogs.errors.isEmpty()) << forms.dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(f.Image1->pixmap().toImage(), QImage(forms.folder.file(picture)).convertToFormat(
                                                  f.Image1->pixmap().toImage().format()))
        << item;
  }

  // No tool button is a blank: each shows a picture or a text; "Start record" its recording dot.
  for (const QToolButton* button : f.Client->findChildren<QToolButton*>()) {
    // Only buttons visible within the form are checked; a visible button with neither icon nor
    // text would show as a blank.
    if (button->isVisibleTo(&f)) {
      EXPECT_FALSE(button->icon().isNull() && button->text().isEmpty()) << button->objectName().toStdString();
    }
  }
  const QImage dot(forms.folder.file("runrec.bmp"));
  ASSERT_FALSE(dot.isNull());
  EXPECT_EQ(f.SpeedButton16->icon().pixmap(dot.size()).toImage().convertToFormat(dot.format()), dot);

  f.ShowNotice("Find holter. Please wait");
  EXPECT_TRUE(MessageForm->Image1->isVisible());
  EXPECT_FALSE(MessageForm->Image1->pixmap().isNull());
}

TEST(ProgramFiles, LinesThatCannotBeUsedAreReportedWithTheirLineNumber) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"a.bmp svg\n", "files.txt:1: expected"},
      {"a.bmp paint a.svg\n", "unknown recipe paint"},
      {"../a.bmp copy a.txt\n", "plain file names"},
      {"a.bmp copy ../secret\n", "plain file names"},
      {"a.wav tones 440/100\n# comment\nA.WAV tones 440/100\n", "files.txt:3: A.WAV is listed twice"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(listLine(c.line).contains(c.error)) << c.line << " -> " << listLine(c.line).toStdString();
  }
  EXPECT_TRUE(listLine("# only a comment\n\nok.wav tones 440/100\n").isEmpty());
}

// The list names a missing SVG, a broken one and a tone with no length. Each gives its own error,
// three in all, and no file is written to the target.
TEST(ProgramFiles, AMissingOrBrokenSourceIsAnErrorAndWritesNothing) {
  QTemporaryDir source, target;
  QFile list(source.filePath(kListFileName));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("a.bmp svg missing.svg\nb.bmp svg broken.svg\nc.wav tones 440\n");
  list.close();
  QFile broken(source.filePath("broken.svg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<svg");
  broken.close();
  const QStringList errors = writeProgramFiles(source.path(), target.path());
  EXPECT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
  EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
}

// Tones are written as frequency/milliseconds pairs separated by spaces. Frequency 0 is accepted
// as a rest, 4001 Hz is rejected, and a length must be above 0. The length limit applies to the
// sum: 5000 + 5000 = 10000 ms passes, while 5000 + 5001 fails, as does a single tone of 10001.
TEST(ToneWav, TonesAreReadAsFrequencyAndLengthPairsWithinLimits) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"440/100", true},   {"0/50 880/20", true}, {"440", false},     {"440/0", false},     {"-5/10", false},
      {"4001/10", false},  {"a/10", false},       {"", false},        {"440/10001", false}, {"440/5000 440/5000", true},
      {"440/5000 440/5001", false},
  };
  for (const auto& c : cases) EXPECT_EQ(parseTones(c.text).has_value(), c.valid) << c.text;
}

// 100 ms of 440 Hz, a 50 ms rest and 100 ms of 3000 Hz make 250 ms, which is a quarter of
// kToneSampleRate 16-bit samples after a 44-byte header. The peak must exceed 16000 yet stay below
// 32767, so nothing clips. The rest, from a tenth to three twentieths of the rate, must be exact
// zeros, and every tone edge must lie within 200 of silence.
TEST(ToneWav, TheSoundLastsAsLongAsItsTonesRestsAreSilentAndNothingClicksOrClips) {
  const std::vector<Tone> tones{{440, 100}, {0, 50}, {3000, 100}};
  const QByteArray wav = toneWav(tones);
  EXPECT_EQ(zeph::platform::wavDurationMs(wav), 250);
  const auto* samples = reinterpret_cast<const std::int16_t*>(wav.constData() + 44);
  const int count = (wav.size() - 44) / 2;
  ASSERT_EQ(count, kToneSampleRate / 4);
  int peak = 0;
  for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
  EXPECT_GT(peak, 16000);
  EXPECT_LT(peak, 32767);
  const int toneEnd = kToneSampleRate / 10, restEnd = toneEnd + kToneSampleRate / 20;
  for (int i = toneEnd; i < restEnd; ++i) ASSERT_EQ(samples[i], 0) << i;
  // Each tone starts and ends at silence.
  for (int edge : {0, toneEnd - 1, restEnd, count - 1}) EXPECT_LT(std::abs(int(samples[edge])), 200) << edge;
}
