#include "recorder/formats/StudyHeader.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "viewer/gr1_pvn.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include <random>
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
  return QByteArray(reinterpret_cast<const char*>(h.data()), 150) + card + QByteArray(sampleBytes, '\x81');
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

TEST_F(ExtractionFlow, CancelledDialogWithoutChannelFilesGivesThirtyTwoSamplesPerSecond) {
  f().BitBtn5Click();
  EXPECT_FLOAT_EQ(f().SampleRate, 32.0f);
  EXPECT_EQ(f().CurSpeedCode, 1);
  EXPECT_EQ(f().StudyExtracted, 0);
  EXPECT_EQ(window.dialogs.openRequests.at(0).caption, "Extract Files");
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
  EXPECT_TRUE(MessageForm->Panel1->text().startsWith("The study file is too short"));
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

    EXPECT_TRUE(MessageForm->Panel1->text().startsWith(window.folder.file("data/Garbage.dat") + QString::fromUtf8(c.told)))
        << MessageForm->Panel1->text().toStdString();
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
