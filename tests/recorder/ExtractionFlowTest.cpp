#include "recorder/core/DownloadSector.h"
#include "recorder/core/ExtractionFixtures.h"
#include "recorder/formats/StudyHeader.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "viewer/gr1_pvn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <array>
#include <random>
#include <utility>
#include <vector>

#include "support/ImportWindow.h"

#include <gtest/gtest.h>

using namespace zeph::recorder;

namespace {

QByteArray layoutBStudy(char pacemaker, qsizetype sampleBytes) {
  StudyPatient p;
  p.name = "Ana Lee";
  p.pacemaker = pacemaker;
  p.sex = '0';
  p.weight = "58";
  p.height = "160";
  p.idNumber = "70123";
  p.birthDate = "01/01/70";
  const StudyHeaderBytes h = encodeStudyHeader(p, 14);
  QByteArray card(512, '\0');
  card[2] = 0x15;
  card[4] = 0x22;
  card[120] = 1;  // the record's blocks
  return QByteArray(reinterpret_cast<const char*>(h.data()), 150) + card + QByteArray(sampleBytes, '\x81');
}

// A converted study of `pairs` sample pairs a channel, long enough to be taken for a card image, with
// its byte 149 (the converted mark) cleared.
QByteArray convertedStudyWithByte149Cleared(int pairs) {
  QByteArray study = layoutBStudy('N', 0).left(150) + QByteArray(50, '\0');
  for (int i = 0; i < 16; ++i) study[150 + i] = static_cast<char>(i);
  const QByteArray channel = QByteArray("\0\x0E\x0C\x09\x1E\x56N", 7) + QByteArray(pairs, '\x80');
  return study + 'E' + channel + 'C' + channel;
}

// The main window as its user sees it: each of its widgets shown or hidden, enabled or not, with its
// text or picture (the graphic windows, the tool bar, the speed box and the navigator's class box, the
// status bar's panels and the cover picture among them), the menu items, the windows open, the main
// timer, the cursor, and the study's rates and patient. The notice window is left out.
QStringList mainWindowState(TForm1& f) {
  QStringList state;
  for (QWidget* w : f.findChildren<QWidget*>()) {
    if (w == MessageForm || MessageForm->isAncestorOf(w)) continue;
    QString line = QString("%1 %2 %3%4")
                       .arg(w->metaObject()->className(), w->objectName(), w->isHidden() ? "hidden" : "shown",
                            w->isEnabled() ? "" : " disabled");
    if (auto* label = qobject_cast<QLabel*>(w))
      line += " '" + label->text() + (label->pixmap().isNull() ? "'" : "' with a picture");
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      line += " '" + edit->text() + "'";
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      line += " '" + button->text() + "' " + button->styleSheet();
    else if (auto* box = qobject_cast<QComboBox*>(w))
      line += " '" + box->currentText() + "'";
    state << line;
  }
  for (QAction* item : f.findChildren<QAction*>()) state << "item " + item->objectName() + (item->isEnabled() ? "" : " off");
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != MessageForm && !window->isHidden()) state << "window " + window->objectName();
  for (int panel = 0; panel < f.StatusBar1->PanelCount(); ++panel) state << "panel " + f.StatusBar1->PanelText(panel);
  state << QString("timer %1, wait cursor %2, rate %3, speed code %4, GR1 open %5, image kind %6, study %7, patient %8")
               .arg(f.Timer1->isActive())
               .arg(QApplication::overrideCursor() != nullptr)
               .arg(f.SampleRate)
               .arg(f.CurSpeedCode)
               .arg(f.GrOpen[1])
               .arg(f.StudyImageKind)
               .arg(f.StudyFileName, f.PatientName);
  return state;
}

// The lines of a state that went ("- ") and came ("+ ").
std::string changes(const QStringList& before, const QStringList& after) {
  QStringList lines;
  for (const QString& line : before)
    if (!after.contains(line)) lines << "- " + line;
  for (const QString& line : after)
    if (!before.contains(line)) lines << "+ " + line;
  return lines.join('\n').toStdString();
}

// A press of "Extract Data File" that brings no study: the file chosen (none: the dialog is cancelled)
// and what the user is told beside its path, in Bulgarian and in English (none: nothing).
struct PressWithoutAStudy {
  const char* name;
  QString file;
  std::array<const char*, 2> told;
  bool inErrorBox = false;  // the file cannot be opened: told in an error box, not in the notice window
};

// Each press, in both languages, leaves the main window exactly as it was, and the file as it was; so
// does the notice's "OK" after it.
void expectPressesChangeNothing(zeph::test::ImportWindow& window, const std::vector<PressWithoutAStudy>& presses) {
  TForm1& f = window.form();
  for (int language : {1, 0}) {
    for (const PressWithoutAStudy& press : presses) {
      SCOPED_TRACE(std::string(press.name) + (language == 0 ? ", Bulgarian" : ", English"));
      window.language.set(language);
      MessageForm->hide();
      window.dialogs.errors.clear();
      QFile file(press.file);
      const QByteArray bytes = !press.file.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      file.close();
      const QStringList before = mainWindowState(f);
      window.dialogs.openAnswers.push_back(press.file);
      f.BitBtn5->click();

      const QString told = press.inErrorBox ? window.dialogs.errors.join('\n')
                           : MessageForm->isHidden() ? QString()
                                                     : MessageForm->Text();
      if (press.told[0] == nullptr) {
        EXPECT_EQ(told, "");
      } else {
        EXPECT_TRUE(told.contains(press.file) && told.contains(QString::fromUtf8(press.told[language])))
            << told.toStdString();
      }
      EXPECT_EQ(changes(before, mainWindowState(f)), "");
      // Its "OK" closes the notice and leaves the window as it was: the cover picture stays.
      if (!MessageForm->isHidden()) MessageForm->BitBtn1->click();
      EXPECT_TRUE(MessageForm->isHidden());
      EXPECT_EQ(changes(before, mainWindowState(f)), "") << "after the notice's OK";
      if (!bytes.isEmpty()) {
        EXPECT_EQ(window.folder.read(QDir(window.folder.path()).relativeFilePath(press.file)), bytes);
      }
    }
  }
}

// What a press tells of a converted study with its byte 149 cleared, taken for neither a layout-A card
// image (its samples hold no card's start time) nor a converted study, with both its channel headers
// (where its second channel begins follows).
constexpr std::array<const char*, 2> kBothChannels{
    " не е файл на изследване: байт 149 е нула, а файлът има вида на преобразувано изследване, не на образ на карта "
    "(на байт 200 започва ЕКГ канал (буква E); на байт ",
    " is not a study file: its byte 149 is 0, yet it has the form of a converted study, not of a card image (an ECG "
    "channel (letter E) begins at byte 200; the second ECG channel (letter C) begins half way, at byte "};
// The same read as a layout-B image (its byte 150 changed): the mark is a sign too.
constexpr std::array<const char*, 2> kAllThreeSigns{
    " не е файл на изследване: байт 149 е нула, а файлът има вида на преобразувано изследване, не на образ на карта "
    "(байтове 150..199 носят знака на преобразуването; на байт 200 започва ЕКГ канал (буква E); на байт ",
    " is not a study file: its byte 149 is 0, yet it has the form of a converted study, not of a card image (bytes "
    "150..199 carry the conversion's mark; an ECG channel (letter E) begins at byte 200; the second ECG channel "
    "(letter C) begins half way, at byte "};
// Its first channel's header damaged (its day and month zeroed), the second channel's still stands.
constexpr std::array<const char*, 2> kSecondChannelOnly{
    " не е файл на изследване: байт 149 е нула, а файлът има вида на преобразувано изследване, не на образ на карта "
    "(на байт ",
    " is not a study file: its byte 149 is 0, yet it has the form of a converted study, not of a card image (the "
    "second ECG channel (letter C) begins half way, at byte "};

// A study in the serial form: the serial download's sectors (normalised as the command layer keeps
// them) behind a study header.
QByteArray serialFormStudy() {
  QByteArray study = layoutBStudy('N', 0).left(150);
  for (int i = 0; i < 8; ++i) {
    DownloadSector sector{'E', std::vector<std::uint8_t>(1020, std::uint8_t(0x80 + i)), true};
    auto bytes = encodeDownloadSector(sector);
    normaliseSectorLength(bytes);
    study += QByteArray(reinterpret_cast<const char*>(bytes.data()), kSectorSize);
  }
  return study;
}

// The files a press refuses: one that is no study, a converted study with its byte 149 cleared (and
// with one more damage: a byte added, its byte 150 changed, its first channel's day and month zeroed,
// 4 KB zeroed from 150, cut short; or with a layout-A card's start time where its samples were), a card
// whose header names no record blocks, a study in the serial form (whole, and with a byte appended),
// one too short, a card that holds no sample pair, a folder under a study's name and a link to a
// folder.
std::vector<PressWithoutAStudy> refusedFiles(zeph::test::ImportWindow& window, const QString& clearedStudy) {
  QByteArray noStudy(70000, '\x5A');
  noStudy[149] = 0;
  window.folder.write("data/No study.dat", noStudy);
  QFile clearedFile(clearedStudy);
  const QByteArray cleared = clearedFile.open(QIODevice::ReadOnly) ? clearedFile.readAll() : QByteArray();
  QByteArray otherMark = cleared;
  otherMark[150] = 7;  // read as a layout-B image
  window.folder.write("data/Cleared, a byte added.dat", cleared + "z");
  window.folder.write("data/Cleared, byte 150 changed.dat", otherMark);
  window.folder.write("data/Cleared, day and month zeroed.dat", QByteArray(cleared).replace(202, 2, QByteArray(2, '\0')));
  window.folder.write("data/Cleared, 4 KB zeroed.dat", QByteArray(cleared).replace(150, 4096, QByteArray(4096, '\0')));
  window.folder.write("data/Cleared, a card's start time.dat",
                      QByteArray(cleared).replace(16536, 3, QByteArray("\x30\0\x09", 3)));
  window.folder.write("data/Cleared, cut short.dat", cleared.left(17000));
  window.folder.write("data/No blocks.dat", layoutBStudy('N', 4000).replace(150 + 120, 1, QByteArray(1, '\0')));
  window.folder.write("data/Serial.dat", serialFormStudy());
  window.folder.write("data/Serial, a byte appended.dat", serialFormStudy() + "z");
  window.folder.write("data/Short.dat", layoutBStudy('N', 0).left(600));
  window.folder.write("data/No sample.dat", layoutBStudy('N', 1));
  QDir().mkpath(window.folder.file("data/Folder.dat"));
  QFile::link(window.folder.file("data/Folder.dat"), window.folder.file("data/Link.dat"));
  return {
      {"cancelled", QString(), {nullptr, nullptr}},
      {"no study", window.folder.file("data/No study.dat"),
       {" не е файл на изследване: байт 0 ", " is not a study file: byte 0 "}},
      {"byte 149 cleared", clearedStudy, kBothChannels},
      {"byte 149 cleared, a byte added", window.folder.file("data/Cleared, a byte added.dat"), kBothChannels},
      {"byte 149 cleared, byte 150 changed", window.folder.file("data/Cleared, byte 150 changed.dat"), kAllThreeSigns},
      {"byte 149 cleared, bytes 202..203 zeroed", window.folder.file("data/Cleared, day and month zeroed.dat"),
       kSecondChannelOnly},
      {"byte 149 cleared, 4 KB zeroed from 150", window.folder.file("data/Cleared, 4 KB zeroed.dat"), kSecondChannelOnly},
      {"byte 149 cleared, a card's start time at 16536", window.folder.file("data/Cleared, a card's start time.dat"),
       {" не е файл на изследване: байт 149 е нула и заглавието на картата има полетата на образ на карта с подредба "
        "A, но файлът носи и белезите на преобразувано изследване (на байт 200 започва ЕКГ канал (буква E); на байт ",
        " is not a study file: its byte 149 is 0 and its card header holds the fields of a layout-A card image, yet "
        "it bears the signs of a converted study (an ECG channel (letter E) begins at byte 200; the second ECG "
        "channel (letter C) begins half way, at byte "}},
      {"byte 149 cleared, cut short", window.folder.file("data/Cleared, cut short.dat"),
       {" не е файл на изследване: байт 149 е нула, а файлът има вида на преобразувано изследване, не на образ на "
        "карта (на байт 200 започва ЕКГ канал (буква E)): това е преобразувано изследване с повреден байт 149. Нищо "
        "не е разпакетирано, файлът е оставен непроменен.",
        " is not a study file: its byte 149 is 0, yet it has the form of a converted study, not of a card image (an "
        "ECG channel (letter E) begins at byte 200): a converted study whose byte 149 is damaged. Nothing was "
        "extracted, the file was left as it was."}},
      {"a card naming no blocks", window.folder.file("data/No blocks.dat"),
       {" не е файл на изследване: байт 149 е нула, значи трябва да е образ на карта с подредба B, но заглавието на "
        "картата посочва 0 блока със запис (байтове 270..271), а не от 1 до 2700.",
        " is not a study file: its byte 149 is 0, so it should be a card image of layout B, but its card header names "
        "0 record blocks (bytes 270..271), not 1 to 2700."}},
      {"the serial form", window.folder.file("data/Serial.dat"),
       {" не е файл на изследване: това е изследване във вида от серийното сваляне (сектори от байт 150), което "
        "разпакетирането не разделя на ЕКГ канали.",
        " is not a study file: it is a study in the serial form (the serial download's sectors from byte 150), which "
        "the extraction does not split into ECG channels."}},
      {"the serial form, a byte appended", window.folder.file("data/Serial, a byte appended.dat"),
       {" не е файл на изследване: това е изследване във вида от серийното сваляне",
        " is not a study file: it is a study in the serial form"}},
      {"too short", window.folder.file("data/Short.dat"),
       {"Файлът е твърде къс и не може да бъде разпакетиран: ", "The study file is too short to be extracted: "}},
      {"a card cut one byte after its first sample", window.folder.file("data/No sample.dat"),
       {"Файлът е твърде къс и не може да бъде разпакетиран: ", "The study file is too short to be extracted: "}},
      {"a folder", window.folder.file("data/Folder.dat"), {": това е папка, а не файл", ": it is a folder, not a file"},
       true},
      {"a link to a folder", window.folder.file("data/Link.dat"),
       {": това е папка, а не файл", ": it is a folder, not a file"}, true},
  };
}

class ExtractionFlow : public ::testing::Test {
 protected:
  TForm1& f() { return window.form(); }
  zeph::test::ImportWindow window;
};

}  // namespace

TEST_F(ExtractionFlow, ExtractedStudyBecomesTheCurrentStudy) {
  window.folder.write("data/Ana.dat", layoutBStudy('Y', 1000));
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ana.dat"));
  f().BitBtn5Click();

  EXPECT_EQ(window.folder.read("data/watch/ECG11.dat").size(), 8 + 500);
  EXPECT_EQ(window.folder.read("data/watch/ECG21.dat").left(6), QByteArray("C\0\x0E\x0C\x16\x0F", 6));
  // No patient page was confirmed in this session: the channels take the study's own pacemaker mark,
  // which makes the analysis a pacemaker patient's.
  for (const char* channel : {"data/watch/ECG11.dat", "data/watch/ECG21.dat"})
    EXPECT_EQ(window.folder.read(channel).at(7), 'Y') << channel;
  EXPECT_EQ(f().StudyImageKind, 2);
  EXPECT_EQ(f().RecorderKind, 2);
  EXPECT_EQ(f().StudyExtracted, 1);
  EXPECT_EQ(f().ExtractFromButton, 1);
  EXPECT_EQ(f().StudyFileName, window.folder.file("data/Ana.dat"));
  EXPECT_EQ(f().PatientName, "Ana Lee");
  EXPECT_EQ(f().PatientSexText, "Female");
  EXPECT_EQ(f().PacemakerText, "Yes");
  EXPECT_EQ(f().PacemakerPatient, 1);
  EXPECT_EQ(f().PatientWeight, "58");
  EXPECT_EQ(f().PatientBirthDate, "01/01/70");
  EXPECT_EQ(f().RecordYear, 2014);
  EXPECT_EQ(f().ReportPatientId, 70123 & 0xFFFF);
  EXPECT_EQ(f().Panel1->text(), "Ana Lee");
  EXPECT_FLOAT_EQ(f().SampleRate, 128.0f);
  EXPECT_FLOAT_EQ(f().DisplayRate, 128.0f);
  EXPECT_FLOAT_EQ(f().GrBasePixPerSample[3], f().logicalDpiX() * 25.0f / (25.4f * 128));
  EXPECT_EQ(f().CurSpeedCode, -2);
  EXPECT_TRUE(f().SpeedButton11->isEnabled());
  EXPECT_TRUE(f().MenuItem("ECGHolterAnalysis1")->isEnabled());
  EXPECT_FALSE(f().MenuItem("Analysis1")->isEnabled());
  EXPECT_TRUE(f().Timer1->isActive());
  // Without the closed library the extraction completes and says why the library was not told.
  EXPECT_TRUE(f().StatusBar1->NoteText().contains("not available"));
  // ... beside the patient's panels, which stay in view with their texts.
  for (int panel = 1; panel <= 7; ++panel) EXPECT_FALSE(f().StatusBar1->Panel(panel)->isHidden()) << panel;
  EXPECT_EQ(f().StatusBar1->PanelText(4), "Weight:58");
  EXPECT_TRUE(window.dialogs.messages.empty());
}

// "Open file in the active window" is unavailable, and drawn faint, until a study is extracted;
// pressed then with no window open, it asks for a channel file of data/watch and shows it in GR1,
// centred on the main window.
TEST_F(ExtractionFlow, OpenFileInTheActiveWindowWaitsForAnExtractionThenOpensGr1) {
  QToolButton* open = f().SpeedButton1;
  const auto ink = [open](QIcon::Mode mode) {
    const QImage image = open->icon().pixmap(QSize(16, 16), mode).toImage();
    long alpha = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) alpha += image.pixelColor(x, y).alpha();
    return alpha;
  };
  EXPECT_LT(2 * ink(QIcon::Disabled), ink(QIcon::Normal)) << "the disabled button must look disabled";
  open->click();
  EXPECT_FALSE(open->isEnabled());
  EXPECT_TRUE(window.dialogs.openRequests.empty());
  EXPECT_EQ(f().GrOpen[1], 0);

  window.folder.write("data/Ana.dat", layoutBStudy('N', 4000));
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ana.dat"));
  f().BitBtn5->click();
  ASSERT_TRUE(open->isEnabled());
  window.dialogs.openAnswers.push_back(window.folder.file("data/watch/ECG11.dat"));
  open->click();
  ASSERT_EQ(window.dialogs.openRequests.size(), 2u);
  EXPECT_EQ(QDir(window.dialogs.openRequests[1].folder), QDir(window.folder.file("data/watch")));
  EXPECT_EQ(f().GrOpen[1], 1);
  EXPECT_EQ(f().GrSamples[1][0], 'E');
  EXPECT_FALSE(Form2->isHidden());
  EXPECT_EQ(Form2->x(), (f().Client->width() - Form2->width()) / 2);
}

// The extraction asks the viewer to close its windows and to mark their buffers as holding no
// channel; the study view's reset keeps the buffers, so the menus see the mark.
TEST_F(ExtractionFlow, GraphicWindowsCloseAndKeepTheirBuffersWithoutAChannel) {
  window.folder.write("data/Ana.dat", layoutBStudy('N', 1000));
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ana.dat"));
  const std::vector<std::uint8_t> buffer(40, 'E');
  f().GrSamples[1] = buffer;
  f().GrOpen[1] = f().GrActive[1] = 1;
  f().GrScrollPos[1] = 17;
  f().CurScrollPos = 9;
  f().PlaybackRunning = 1;
  f().ColourGraphButtons();
  Form2->show();
  ASSERT_TRUE(f().BitBtn1->styleSheet().contains("color: #ff0000;"));

  f().BitBtn5->click();

  ASSERT_EQ(f().GrSamples[1].size(), buffer.size());
  EXPECT_EQ(f().GrSamples[1][0], 'Z');
  EXPECT_EQ(f().GrSamples[1][1], 'E');
  EXPECT_TRUE(f().GrSamples[2].empty());
  EXPECT_EQ(f().GrOpen[1] + f().GrActive[1], 0);
  EXPECT_EQ(f().GrScrollPos[1], 0u);
  EXPECT_EQ(f().CurScrollPos, 0u);
  EXPECT_EQ(f().PlaybackRunning, 0);
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(f().BitBtn1->styleSheet().contains("color: #000000;")) << "GR1 no longer marked as the active window";
  f().UpdateAnalysisMenus();
  EXPECT_TRUE(f().MenuItem("ECGAnalysis1")->isEnabled());
  EXPECT_FALSE(f().MenuItem("RRHistogram1")->isEnabled());
}

// An ECG study has no use for the on-line alarm limits: the limits dialog's alarm fields are disabled;
// the event controls of the previous study go.
TEST_F(ExtractionFlow, AnEcgStudyDisablesTheAlarmLimitFieldsAndClearsThePreviousView) {
  window.folder.write("data/Ana.dat", layoutBStudy('N', 1000));
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ana.dat"));
  QLineEdit* alarmFields[] = {PSetForm->Edit9,  PSetForm->Edit10, PSetForm->Edit11, PSetForm->Edit12, PSetForm->Edit13,
                              PSetForm->Edit14, PSetForm->Edit15, PSetForm->Edit16, PSetForm->Edit17};
  for (QLineEdit* field : alarmFields) ASSERT_TRUE(field->isEnabled());
  QWidget* eventControls[] = {f().Panel6, f().ComboBox1};
  for (QWidget* control : eventControls) control->show();

  f().BitBtn5->click();

  for (QLineEdit* field : alarmFields) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
  EXPECT_TRUE(PSetForm->Edit1->isEnabled());
  for (QWidget* control : eventControls) EXPECT_FALSE(control->isVisibleTo(f().Client));
}

// "Extract Data File" with no study open: a cancelled dialog and a refused file leave the start view
// as it was: its cover picture, the status bar's bare labels, the speed box, the tools; and so does a
// patient register's row naming a folder, told as a folder.
TEST(ExtractionWithoutAStudy, ACancelledOrRefusedFileLeavesTheStartViewAsItWas) {
  zeph::test::ImportWindow window(QDateTime(QDate(2026, 12, 14), QTime(10, 0)),
                                  [](const zeph::test::ProgramFolder& folder) {
                                    QImage cover(64, 48, QImage::Format_RGB32);
                                    cover.fill(Qt::darkCyan);
                                    cover.save(folder.file("mlogo.bmp"), "BMP");
                                  });
  TForm1& f = window.form();
  ASSERT_FALSE(f.Image1->isHidden()) << "the cover picture shows";
  window.folder.write("data/Cleared.dat", convertedStudyWithByte149Cleared(9000));
  expectPressesChangeNothing(window, refusedFiles(window, window.folder.file("data/Cleared.dat")));
  EXPECT_EQ(window.dialogs.openRequests.at(0).caption, "Extract Files");
  EXPECT_EQ(window.dialogs.openRequests.back().caption, QString::fromUtf8("Разпакетиране на файл"));
  EXPECT_FALSE(f.Image1->isHidden());
  EXPECT_EQ(f.StudyExtracted, 0);
  EXPECT_EQ(f.ExtractFromButton, 0);
  EXPECT_FALSE(window.folder.exists("data/watch/ECG11.dat"));

  // The notice names the study file that cannot be opened, not the folder it would be extracted into.
  f.AskForStudyFile = 0;
  f.RegisterStudyFile = [] { return std::optional<QString>("Folder.dat"); };
  const QString folderStudy = window.folder.file("data/Folder.dat");
  const std::pair<int, QString> notices[] = {
      {1, "The study file cannot be opened: " + folderStudy + ": it is a folder, not a file"},
      {0, QString::fromUtf8("Файлът на изследването не може да бъде отворен: ") + folderStudy +
              QString::fromUtf8(": това е папка, а не файл")}};
  for (const auto& [language, notice] : notices) {
    window.language.set(language);
    window.dialogs.errors.clear();
    const QStringList before = mainWindowState(f);
    f.BitBtn5->click();
    EXPECT_EQ(window.dialogs.errors.join('\n').toStdString(), notice.toStdString());
    EXPECT_TRUE(window.dialogs.messages.empty()) << "not \"Can not find file !!! \"";
    EXPECT_EQ(changes(before, mainWindowState(f)), "");
  }
}

// With a study open in GR1: a cancelled dialog and a refused file (the open study itself among them,
// its byte 149 cleared) leave GR1 open, the study with its patient, channel files, tools and status bar
// as they were.
TEST_F(ExtractionFlow, ACancelledOrRefusedFileLeavesTheOpenStudyAndGr1AsTheyWere) {
  window.ExtractRecord100Study();
  window.dialogs.openAnswers.push_back(window.folder.file("data/watch/ECG11.dat"));
  f().SpeedButton1->click();
  ASSERT_FALSE(Form2->isHidden());
  ASSERT_EQ(f().GrOpen[1], 1);
  QByteArray cleared = window.folder.read("data/MIT-BIH 100ID 1.dat");
  ASSERT_EQ(cleared.size(), 458456);
  cleared[149] = 0;
  window.folder.write("data/MIT-BIH 100ID 1.dat", cleared);
  const QByteArray channels = window.folder.read("data/watch/ECG11.dat") + window.folder.read("data/watch/ECG21.dat");

  expectPressesChangeNothing(window, refusedFiles(window, window.folder.file("data/MIT-BIH 100ID 1.dat")));
  EXPECT_FALSE(Form2->isHidden());
  EXPECT_EQ(window.folder.read("data/MIT-BIH 100ID 1.dat"), cleared);
  EXPECT_EQ(window.folder.read("data/watch/ECG11.dat") + window.folder.read("data/watch/ECG21.dat"), channels);
}

TEST_F(ExtractionFlow, PacemakerTextKeptWhenTheHeaderHasNoAnswer) {
  window.folder.write("data/Ana.dat", layoutBStudy('?', 10));
  f().PacemakerText = "No";
  window.dialogs.openAnswers.push_back(window.folder.file("data/Ana.dat"));
  f().BitBtn5Click();
  EXPECT_EQ(f().PacemakerText, "No");
  EXPECT_EQ(f().PacemakerPatient, 0);
}

TEST_F(ExtractionFlow, ShortStudyIsRefusedAndLeftAsItWas) {
  const QByteArray study = layoutBStudy('N', 0).left(600);
  window.folder.write("data/Short.dat", study);
  window.dialogs.openAnswers.push_back(window.folder.file("data/Short.dat"));
  f().BitBtn5Click();
  EXPECT_TRUE(MessageForm->Text().startsWith("The study file is too short"));
  EXPECT_TRUE(MessageForm->isVisible());
  EXPECT_EQ(window.folder.read("data/Short.dat"), study);
  EXPECT_FALSE(window.folder.exists("data/watch/ECG11.dat"));
}

TEST_F(ExtractionFlow, RegisterRowMustNameAFileInsideData) {
  window.folder.write("data/Ana.dat", layoutBStudy('N', 100));
  window.folder.write("outside.dat", layoutBStudy('N', 100));
  struct Case {
    std::optional<QString> patFile;
    QStringList messages;
    bool extracted;
  } cases[] = {
      {QString("../outside.dat"), {"Can not find file !!! "}, false},
      {window.folder.file("outside.dat"), {"Can not find file !!! "}, false},
      {QString("missing.dat"), {"Can not find file !!! "}, false},
      {std::nullopt, {"Error Operating Patient Table", "Can not find file !!! "}, false},
      {window.folder.file("data/Ana.dat"), {}, true},
      {QString("Ana.dat"), {}, true},
  };
  for (const Case& c : cases) {
    window.dialogs.messages.clear();
    QFile::remove(window.folder.file("data/watch/ECG11.dat"));
    f().RegisterStudyFile = [&] { return c.patFile; };
    f().ExtractStudyFile(0);
    EXPECT_EQ(window.messageTexts(), c.messages);
    EXPECT_EQ(window.folder.exists("data/watch/ECG11.dat"), c.extracted);
  }
  EXPECT_EQ(f().StudyFileName, "Ana.dat");
  EXPECT_EQ(window.folder.read("outside.dat"), layoutBStudy('N', 100));
}

// "Extract Data File" on a file that is no study: the notice names the file and the reason in the
// interface language; the file stays byte for byte, and the study before stays open with its channel
// files, its patient and its tools.
TEST_F(ExtractionFlow, AFileThatIsNoStudyIsToldAndTheStudyBeforeStaysOpen) {
  window.ExtractRecord100Study();
  const QString studyFile = f().StudyFileName;
  const QByteArray converted = window.folder.read("data/MIT-BIH 100ID 1.dat");
  ASSERT_EQ(converted[149], 1);
  const QByteArray channels = window.folder.read("data/watch/ECG11.dat") + window.folder.read("data/watch/ECG21.dat");
  const QStringList watch = QDir(window.folder.file("data/watch")).entryList(QDir::Files);
  QStringList statusBar;
  for (int panel = 0; panel < f().StatusBar1->PanelCount(); ++panel) statusBar << f().StatusBar1->PanelText(panel);
  const auto header = f().StudyHeader;
  auto randomBytes = [](unsigned seed, char converted) {
    std::mt19937 random(seed);
    QByteArray bytes(70000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    bytes[149] = converted;
    return bytes;
  };
  const struct {
    QByteArray file;
    int language;
    const char* told;
  } cases[] = {
      {randomBytes(1, 0), 1, " is not a study file: byte "},
      {randomBytes(2, 0x3C), 1, " is not a study file: byte "},
      {converted.chopped(2), 1, " is not a study file: it is marked as converted, but the second ECG channel (letter C)"},
      {randomBytes(3, 0), 0, " не е файл на изследване: байт "},
      {converted.chopped(1), 0, " не е файл на изследване: отбелязан е като преобразуван, но байтовете след"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    window.language.set(c.language);
    window.folder.write("data/Garbage.dat", c.file);
    window.dialogs.openAnswers.push_back(window.folder.file("data/Garbage.dat"));
    f().BitBtn5->click();

    EXPECT_TRUE(MessageForm->Text().startsWith(window.folder.file("data/Garbage.dat") + QString::fromUtf8(c.told)))
        << MessageForm->Text().toStdString();
    EXPECT_TRUE(MessageForm->isVisible());
    EXPECT_TRUE(window.dialogs.messages.empty());
    EXPECT_EQ(window.folder.read("data/Garbage.dat"), c.file);
    EXPECT_EQ(window.folder.read("data/MIT-BIH 100ID 1.dat"), converted);
    EXPECT_EQ(window.folder.read("data/watch/ECG11.dat") + window.folder.read("data/watch/ECG21.dat"), channels);
    EXPECT_EQ(QDir(window.folder.file("data/watch")).entryList(QDir::Files), watch);
    EXPECT_EQ(f().StudyFileName, studyFile);
    EXPECT_EQ(f().StudyHeader, header);
    EXPECT_EQ(f().PatientName, "MIT-BIH 100");
    EXPECT_EQ(f().Panel1->text(), "MIT-BIH 100");
    if (c.language == 1) {  // the status bar as before; in Bulgarian it shows the same patient in Bulgarian
      for (int panel = 0; panel < statusBar.size(); ++panel)
        EXPECT_EQ(f().StatusBar1->PanelText(panel), statusBar[panel]) << panel;
    }
    EXPECT_EQ(f().StudyExtracted, 1);
    for (QWidget* tool : {f().BitBtn1, f().BitBtn2, f().BitBtn3, f().BitBtn4}) EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(f().MenuItem("ECGHolterAnalysis1")->isEnabled());
  }
}

// Record 107's study, converted, then its byte 149 cleared and 5 bytes inserted at 199: its bytes still
// read as a layout-A card image (its samples give the start time 10:21), so "Extract Data File" rewrites
// it, but only once the file as it was is kept beside it. The notice of each conversion says where, in
// either language; a second conversion under the same name keeps its own, and the first stays.
TEST_F(ExtractionFlow, ADamagedConvertedStudyThatReadsAsACardIsKeptBeforeItIsRewritten) {
  const QString study = window.folder.file("data/107.dat");
  const QByteArray card = zeph::test::studyHeaderBytes() + zeph::test::layoutBCardOfRecord("mitdb107");
  window.folder.write("data/107.dat", card);
  window.dialogs.openAnswers.push_back(study);
  f().BitBtn5->click();
  EXPECT_EQ(MessageForm->Text(), study + " was converted on its first extraction. The file as it was (with the card "
                                         "image) is kept in " + study + ".card.");
  EXPECT_EQ(window.folder.read("data/107.dat.card"), card);

  QByteArray damaged = window.folder.read("data/107.dat");
  ASSERT_EQ(damaged[149], 1);
  damaged[149] = 0;
  damaged.insert(199, QByteArray(5, '\0'));
  window.folder.write("data/107.dat", damaged);
  window.language.set(0);
  MessageForm->hide();
  window.dialogs.openAnswers.push_back(study);
  f().BitBtn5->click();
  EXPECT_EQ(MessageForm->Text(),
            study + QString::fromUtf8(" е преобразуван при първото си разпакетиране. Файлът, какъвто беше (с образа на "
                                      "картата), е запазен в ") + study + ".card.2.");
  EXPECT_EQ(window.folder.read("data/107.dat.card.2"), damaged) << "the damaged study's bytes, as they were";
  EXPECT_EQ(window.folder.read("data/107.dat.card"), card) << "the first kept image stays";
  EXPECT_EQ(QDir(window.folder.file("data")).entryList({"*.dat"}, QDir::Files), QStringList{"107.dat"})
      << "the study dialogs offer no kept image";
}
