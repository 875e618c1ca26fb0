// Every notice and window that closes over the main window leaves its client area as it was: the
// cover picture and the "Results / dim" table without a study, the figure of the study's recorder with
// one. ctest runs this program on a 1920 x 1080 screen at 1x and at 1.5x.
#include "ScreenFixture.h"
#include "ProgramFiles.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "online/StressTest.h"
#include "recorder/RS232.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/ScreenMetrics.h"
#include "shell/core/ExitNote.h"
#include "support/ImportWindow.h"
#include "support/ProgramForms.h"
#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using zeph::test::ImportWindow;
using zeph::test::largeEnoughScreen;
using zeph::test::OpenGeneratedMultiChannelStudy;
using zeph::test::ShowMainWindow;

namespace {


// The client area below the tool bar as it is drawn, whatever lies over it.
QImage ClientArea(TForm1& f) {
  QApplication::processEvents();
  const int top = f.Bevel1->height();
  return f.Client->grab(QRect(0, top, f.Client->width(), f.Client->height() - top)).toImage();
}

// What the client area shows, in words, for a failure's message.
std::string Shown(TForm1& f) {
  const auto shown = [&f](QWidget* w) { return w && w->isVisibleTo(f.Client) ? "shown" : "hidden"; };
  return std::string("picture ") + shown(f.Image1) + ", its caption " + shown(f.Label10) + ", results table " +
         shown(f.Panel6);
}

// A notice or window that closes over the main window: `openAndClose` opens it by its control, runs
// `whileOpen` while it is open and closes it as the user does.
struct Closing {
  const char* name;
  std::function<void(const std::function<void()>& whileOpen)> openAndClose;
};

// A window that stays open on its own: opened, then closed.
Closing Window(const char* name, std::function<QWidget*()> open, std::function<void(QWidget&)> close) {
  return {name, [open, close](const std::function<void()>& whileOpen) {
            QWidget* window = open();
            ASSERT_TRUE(window && window->isVisible());
            whileOpen();
            close(*window);
            EXPECT_FALSE(window->isVisible());
          }};
}

// A modal dialog: `open` runs until Esc closes it.
Closing Modal(const char* name, QDialog* dialog, std::function<void()> open) {
  return {name, [dialog, open](const std::function<void()>& whileOpen) {
            bool seen = false;
            QTimer::singleShot(0, [&] {
              seen = dialog->isVisible();
              whileOpen();
              QTest::keyClick(dialog, Qt::Key_Escape);
            });
            open();
            EXPECT_TRUE(seen);
            EXPECT_FALSE(dialog->isVisible());
          }};
}

// The notice `show` puts up, closed by its "OK" or by Esc.
Closing Notice(const char* name, std::function<void()> show, bool byEsc) {
  return Window(
      name,
      [show] {
        show();
        return MessageForm;
      },
      [byEsc](QWidget&) {
        if (byEsc) QTest::keyClick(MessageForm, Qt::Key_Escape);
        else QTest::mouseClick(MessageForm->BitBtn1, Qt::LeftButton);
      });
}

void ExpectClientAreaStays(TForm1& f, const Closing& closing) {
  SCOPED_TRACE(closing.name);
  QImage before;
  std::string shownBefore;
  closing.openAndClose([&] {
    before = ClientArea(f);
    shownBefore = Shown(f);
  });
  ASSERT_FALSE(before.isNull());
  EXPECT_TRUE(ClientArea(f) == before) << "before: " << shownBefore << "; after: " << Shown(f);
}

// The program's own files (its pictures among them), as in every working folder.
void MakeProgramFiles(const zeph::test::ProgramFolder& folder) {
  const QStringList errors = zeph::programfiles::writeProgramFiles(ZEPH_SOURCE_DIR "/resources/program-files", folder.path());
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Those, and a note of the last close for the start to tell.
void MakeProgramFilesAndANote(const zeph::test::ProgramFolder& folder) {
  MakeProgramFiles(folder);
  ASSERT_TRUE(zeph::shell::keepExitNote(folder.path(), {"The backup copy cannot be written: Archive/DBArchive/VK17Pat.db"}));
}

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));

class ClosingOverTheMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!largeEnoughScreen()) GTEST_SKIP() << "ctest runs this on 1920 x 1080 screens at 1x and 1.5x";
  }
};

}  // namespace

// The notice of the last close, shown at the start over the cover picture and the results table.
TEST_F(ClosingOverTheMainWindow, TheStartsNoticeOfTheLastClose) {
  for (const bool byEsc : {true, false}) {
    ImportWindow w(kNow, MakeProgramFilesAndANote);
    TForm1& f = w.form();
    ExpectClientAreaStays(f, Window(
                                 byEsc ? "closed by Esc" : "closed by OK",
                                 [&f] {
                                   ShowMainWindow(f);
                                   return MessageForm;
                                 },
                                 [byEsc](QWidget&) {
                                   if (byEsc) QTest::keyClick(MessageForm, Qt::Key_Escape);
                                   else QTest::mouseClick(MessageForm->BitBtn1, Qt::LeftButton);
                                 }));
    EXPECT_TRUE(f.Image1->isVisible() && f.Panel6->isVisible()) << Shown(f);
  }
}

// Without a study: notices and the windows the main window opens over the cover picture.
TEST_F(ClosingOverTheMainWindow, WithoutAStudy) {
  ImportWindow w(kNow, MakeProgramFiles);
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.folder.write("data/Noise.dat", QByteArray(600000, '\x5a'));
  w.folder.write("card/ECG2.DAT", "x");
  const auto wrongCard = [&] {
    w.dialogs.openAnswers.push_back(w.folder.file("card/ECG2.DAT"));
    f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
  };
  const Closing closings[] = {
      Notice("the card's notice, by OK", wrongCard, false),
      Notice("the card's notice, by Esc", wrongCard, true),
      Notice("an extraction's refusal", [&] {
        w.dialogs.openAnswers.push_back(w.folder.file("data/Noise.dat"));
        f.BitBtn5->click();  // "Extract Data File"
      }, false),
      Window("the patient register", [&] {
        f.MenuItem("PatientDB1")->trigger();
        return static_cast<QWidget*>(DBForm);
      }, [](QWidget& window) { window.close(); }),
      Window("the stress-test browser", [&] {
        f.MenuItem("StressTest1")->trigger();
        return static_cast<QWidget*>(StressTestForm);
      }, [](QWidget& window) { window.close(); }),
      Modal("the limits dialog", PSetForm, [&] { f.MenuItem("SetEventsLimits1")->trigger(); }),
      Modal("the port dialog", RS232SET, [&] { f.MenuItem("RS232Param1")->trigger(); }),
  };
  for (const Closing& closing : closings) ExpectClientAreaStays(f, closing);
  EXPECT_TRUE(f.Image1->isVisible() && f.Panel6->isVisible()) << Shown(f);
}

// With a study: the figure of its recorder stays through notices, the analysis window (opened by
// "Arrow") and the report form over it.
TEST_F(ClosingOverTheMainWindow, WithAStudy) {
  ImportWindow w(kNow, MakeProgramFiles);
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  ASSERT_TRUE(f.Image1->isVisible()) << "the recorder's figure";
  w.folder.write("card/ECG2.DAT", "x");
  const Closing closings[] = {
      Notice("the card's notice", [&] {
        w.dialogs.openAnswers.push_back(w.folder.file("card/ECG2.DAT"));
        f.MenuItem("DowloadfromSmartMediaCard1")->trigger();
      }, false),
      Window("the analysis window", [&] {
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Arrow"
        EXPECT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
        return static_cast<QWidget*>(SigAnalyse);
      }, [](QWidget& window) { window.close(); }),
      Window("the report form", [&] {
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Arrow"
        EXPECT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
        QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);  // "Рапорт"
        return static_cast<QWidget*>(Form6);
      }, [](QWidget& window) {
        window.close();
        SigAnalyse->close();
      }),
  };
  for (const Closing& closing : closings) ExpectClientAreaStays(f, closing);
  EXPECT_TRUE(f.Image1->isVisible()) << Shown(f);
}

// With GR1 open on a channel of the study: GR1 stays in the main window through the analysis window
// (opened by "Arrow") and through a printout of the report form's "SetUp" made over it ("ECG Analysis"
// ticked, printed to PDF files), the window's button and the window alike.
TEST_F(ClosingOverTheMainWindow, WithGr1Open) {
  ImportWindow w(kNow, MakeProgramFiles);
  TForm1& f = w.form();
  ShowMainWindow(f);
  w.ExtractRecord100Study();
  w.dialogs.openAnswers.push_back(w.folder.file("data/watch/ECG11.dat"));
  f.BitBtn1->click();              // GR1
  GSelect->SpeedButton1->click();  // OK: one graphic
  ASSERT_TRUE(Form2->isVisible());
  const auto openAnalysis = [&f] {
    QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Arrow"
    EXPECT_TRUE(QTest::qWaitFor([] { return SigAnalyse->isVisible() && SigAnalyse->SpeedButton8->isEnabled(); }, 120000));
  };
  const Closing closings[] = {
      Window("the analysis window", [&] {
        openAnalysis();
        return static_cast<QWidget*>(SigAnalyse);
      }, [](QWidget& window) { window.close(); }),
      Window("the analysis window after a printout", [&] {
        openAnalysis();
        QTest::mouseClick(SigAnalyse->SpeedButton21, Qt::LeftButton);  // "Рапорт"
        return static_cast<QWidget*>(SigAnalyse);
      }, [&w](QWidget& window) {
        QTest::mouseClick(Form6->CheckBox1, Qt::LeftButton);  // "ECG Analysis"
        EXPECT_TRUE(Form6->CheckBox1->isChecked());
        w.dialogs.printerAnswers = {true};
        w.dialogs.printToFile = w.folder.file("ecg.pdf");
        QTest::mouseClick(Form6->SpeedButton3, Qt::LeftButton);  // "SetUp"
        EXPECT_FALSE(QDir(w.folder.path()).entryList({"ecg-*.pdf"}, QDir::Files).isEmpty()) << "printed";
        window.close();
      }),
  };
  for (const Closing& closing : closings) {
    ExpectClientAreaStays(f, closing);
    EXPECT_TRUE(Form2->isVisible()) << closing.name;
    EXPECT_TRUE(Form2->isAncestorOf(f.Client->childAt(f.Client->rect().center()))) << closing.name << ": GR1 on top";
  }
}

// With GR1 open in the apnoea summary of a multi-channel study: each analysis printout of the report
// form ("File" → "Print", its box ticked, "SetUp", printed to PDF files; the printout clears the boxes,
// the summary offers them again) leaves GR1 shown on top of the main area, where the summary put it,
// and the active window it was.
// ("Graphics" prints nothing of its own in the summary: its event strips come with the apnoea box.)
// The blood-pressure box comes with the pressure trend, which takes the main area on the screen:
// "Arrange" brings GR1 back before that printout.
TEST_F(ClosingOverTheMainWindow, WithGr1OpenInTheApnoeaSummary) {
  zeph::test::ProgramForms forms;
  zeph::shell::setScreenMetrics(std::nullopt);
  TForm1& f = forms.form();
  ShowMainWindow(f);
  OpenGeneratedMultiChannelStudy(forms);
  // GR1 shown on top, and the active window as its red button says.
  const auto gr1OnTop = [&f] {
    return Form2->isVisible() && Form2->isAncestorOf(f.Client->childAt(Form2->geometry().center())) &&
           f.GrActive == decltype(f.GrActive){0, 1, 0, 0, 0} && f.BitBtn1->styleSheet().contains("#ff0000");
  };
  const auto print = [&](QCheckBox* box, const QString& name) {
    f.MenuItem("Print1")->trigger();
    ASSERT_TRUE(Form6->isVisible());
    ASSERT_TRUE(box->isEnabled()) << name.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    forms.dialogs.printerAnswers = {true};
    forms.dialogs.printToFile = forms.folder.file(name + ".pdf");
    QTest::mouseClick(Form6->SpeedButton3, Qt::LeftButton);  // "SetUp"
    EXPECT_FALSE(QDir(forms.folder.path()).entryList({name + "-*.pdf"}, QDir::Files).isEmpty()) << name.toStdString() << " printed";
  };
  const std::pair<QCheckBox*, const char*> printouts[] = {
      {Form6->CheckBox1, "ecg"}, {Form6->CheckBox3, "apnoea"}, {Form6->CheckBox4, "so2"}};
  for (const auto& [box, name] : printouts) {
    SCOPED_TRACE(name);
    f.MenuItem("APNOEAReportSummary1")->trigger();
    ASSERT_TRUE(gr1OnTop());
    f.CheckListBox1->item(1)->setCheckState(Qt::Checked);  // the apnoea printout's event strip
    print(box, name);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(gr1OnTop());
  }
  f.MenuItem("APNOEAReportSummary1")->trigger();
  f.MenuItem("BPTrendDiagram2")->trigger();
  QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);  // "Arrange"
  ASSERT_TRUE(gr1OnTop());
  print(Form6->CheckBox5, "pressure");
  EXPECT_TRUE(Form2->isVisible()) << "pressure";
  EXPECT_TRUE(gr1OnTop()) << "pressure";
}
