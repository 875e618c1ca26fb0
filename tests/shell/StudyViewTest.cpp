/*
 * Tests TForm1's study view. ResetStudyView puts the view state, speed codes, status panels and
 * analysis menu back to their start, using the channel files in data/watch. UpdateAnalysisMenus
 * enables items by the letters held in the GR windows. Further tests cover the handlers that close
 * views, start ECG analysis, toggle test mode and show sensor pictures. Each test starts a fresh
 * program through ProgramForms, and the helpers read the ten analysis items as a string and fill a
 * window's samples and flags directly.
 */
#include "diagrams/ApnoeaControls.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/core/AnalysisMenuRules.h"
#include "shell/core/Language.h"
#include "support/ProgramForms.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

using zeph::test::ProgramForms;

namespace {

// The ten analysis items as '1' (enabled) or '0', in the order of AnalysisItem.
std::string analysisMenu(TForm1& f) {
  // One character per name in kAnalysisItemNames, so "1000010000" means the first and sixth items
  // are enabled.
  std::string text;
  for (const char* name : zeph::shell::kAnalysisItemNames) text += f.MenuItem(name)->isEnabled() ? '1' : '0';
  return text;
}

void hold(TForm1& f, int window, char letter, bool open, bool active) {
  // The letter goes into the first byte of the window's sample buffer, and the menu rules pick
  // windows by that letter.
  f.GrSamples[window] = {static_cast<std::uint8_t>(letter), 0, 0, 0, 0, 0, 0, 0, 128};
  f.GrOpen[window] = open;
  f.GrActive[window] = active;
}

}  // namespace

// All actions are enabled first, so a '0' proves the reset disabled that item. An ECG file enables
// the first item, AFL1.dat enables the sixth only together with BRT1.dat, and SAT1.dat adds
// nothing here.
TEST(StudyView, TheResetEnablesTheAnalysisMenuByTheChannelFilesPresent) {
  const struct {
    std::vector<const char*> files;
    const char* menu;
  } cases[] = {
      {{}, "0000000000"},
      {{"ECG13.dat"}, "1000000000"},
      {{"AFL1.dat", "BRT1.dat"}, "0000010000"},
      {{"AFL1.dat"}, "0000000000"},
      {{"ECG11.dat", "AFL1.dat", "BRT1.dat", "SAT1.dat"}, "1000010000"},
  };
  for (const auto& c : cases) {
    ProgramForms forms;
    TForm1& f = forms.form();
    for (QAction* item : f.findChildren<QAction*>()) item->setEnabled(true);
    for (const char* name : c.files) forms.folder.write(QString("data/watch/") + name, "E");
    f.ResetStudyView(0);
    EXPECT_EQ(analysisMenu(f), c.menu) << c.files.size();
  }
}

TEST(StudyView, TheResetPutsTheViewStateBackToItsStart) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.Timer1->setInterval(1000);
  f.AirflowRecalcTicks = f.EffortRecalcTicks = 3;
  f.MessageHideMs = 500;
  f.ViewMode = 7;
  f.HelpMode = 1;
  f.TextBufSize = 10;
  f.GrOpen[2] = f.GrActive[2] = f.MarkerOn[4] = 1;
  f.GrBufferSize[3] = 99;
  f.DiagramKind = 4;
  f.OnLineIdle = 0;
  f.LinkErrorCount = 12;
  f.ResetStudyView(0);
  EXPECT_EQ(f.Timer1->interval(), 100);
  EXPECT_EQ(f.AirflowRecalcTicks, 100);
  EXPECT_EQ(f.EffortRecalcTicks, 100);
  EXPECT_EQ(f.MessageHideMs, 0);
  EXPECT_EQ(f.ViewMode, 0);
  EXPECT_EQ(f.HelpMode, 0);
  EXPECT_EQ(f.TextBufSize, 60);
  EXPECT_EQ(f.GrOpen[2] + f.GrActive[2] + f.MarkerOn[4] + f.GrBufferSize[3] + f.DiagramKind, 0);
  EXPECT_EQ(f.OnLineIdle, 1);
  EXPECT_EQ(f.LinkErrorCount, 0);
  EXPECT_EQ(f.ApnoeaSummary.TableCharWidth, 8);
  EXPECT_EQ(f.ApnoeaSummary.TableTop, 15);
  EXPECT_EQ(f.ApnoeaSummary.TableColumnX, 5);
  // 96 pixels per inch times 0.0393700787 inches per millimetre, about 3.78 pixels per millimetre.
  EXPECT_FLOAT_EQ(f.ScreenPixelsPerMm, static_cast<float>(96 * 0.0393700787));
  EXPECT_NE(f.ReportPrinter, nullptr);
}

// Kind 1 gives code 1 and " 25mm/s" in Edit1, and kind 2 gives code -2 and " 50mm/s". Any other
// kind leaves code 5 and the earlier text, in CurSpeedCode and in GR1 to GR4 alike.
TEST(StudyView, SpeedCodesFollowTheRecorderKind) {
  const struct {
    std::uint8_t kind;
    int code;
    const char* text;
  } cases[] = {{1, 1, " 25mm/s"}, {2, -2, " 50mm/s"}, {0, 5, "kept"}, {3, 5, "kept"}};
  for (const auto& c : cases) {
    ProgramForms forms;
    TForm1& f = forms.form();
    f.CurSpeedCode = 5;
    f.GrSpeedCode.fill(5);
    f.Edit1->setText("kept");
    f.RecorderKind = c.kind;
    f.ResetStudyView(0);
    EXPECT_EQ(f.CurSpeedCode, c.code) << int(c.kind);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(f.GrSpeedCode[n], c.code) << int(c.kind) << " GR" << n;
    EXPECT_EQ(f.Edit1->text(), c.text);
  }
}

// The panels start as "a", so language index 2, which has no texts in the reset, shows them
// untouched. The ID "00042" loses its leading zeros, and SoundMuted 0 reads as sound on while 1
// reads as off.
TEST(StudyView, PatientPanelsAreWrittenInTheInterfaceLanguage) {
  const struct {
    std::int16_t language;
    std::uint8_t sound;
    std::array<const char*, 7> panels;
  } cases[] = {
      {0, 0, {"No.: 42", "Пол: 1", "Дата на раждане: 01/02/60", "Тегло: 80", "Ръст: 175", "Звук вкл.", "Стимулатор: Y"}},
      {0, 1, {"No.: 42", "Пол: 1", "Дата на раждане: 01/02/60", "Тегло: 80", "Ръст: 175", "Звук изкл.", "Стимулатор: Y"}},
      {1, 0, {"ID No.:42", "Sex: 1", "Date of Birth: 01/02/60", "Weight:80", "Height:175", "Sound ON", "Pace Maker: Y"}},
      {1, 1, {"ID No.:42", "Sex: 1", "Date of Birth: 01/02/60", "Weight:80", "Height:175", "Sound OFF", "Pace Maker: Y"}},
      {2, 1, {"a", "a", "a", "a", "a", "a", "a"}},
  };
  for (const auto& c : cases) {
    ProgramForms forms;
    TForm1& f = forms.form();
    for (int panel = 1; panel <= 7; ++panel) f.SetStatusPanel(panel, "a");
    LanguageIndex = c.language;
    f.SoundMuted = c.sound;
    f.PatientIdText = "00042";
    f.PatientSexText = "1";
    f.PatientBirthDate = "01/02/60";
    f.PatientWeight = "80";
    f.PatientHeight = "175";
    f.PacemakerText = "Y";
    f.ResetStudyView(0);
    for (int panel = 1; panel <= 7; ++panel) {
      EXPECT_EQ(f.StatusPanelText(panel), QString::fromUtf8(c.panels[panel - 1])) << c.language << " panel " << panel;
    }
  }
}

// Four open windows hold A, B, S and E, only window 4 is active, and ViewMode is 7: every item
// except the fifth is enabled. Once windows 1 to 3 are emptied, only the first four stay enabled.
TEST(StudyView, TheMenuOpeningFollowsTheWindowsChannels) {
  ProgramForms forms;
  TForm1& f = forms.form();
  hold(f, 1, 'A', true, false);
  hold(f, 2, 'B', true, false);
  hold(f, 3, 'S', true, false);
  hold(f, 4, 'E', true, true);
  f.ViewMode = 7;
  f.UpdateAnalysisMenus();
  EXPECT_EQ(analysisMenu(f), "1111011111");
  f.GrSamples[1].clear();
  f.GrSamples[2].clear();
  f.GrSamples[3].clear();
  f.UpdateAnalysisMenus();
  EXPECT_EQ(analysisMenu(f), "1111000000");
}

// Closing the views after an extraction hides Chart1, enables BitBtn2 again, clears DiagramKind
// and ApnoeaSummaryShown, and disables all ten analysis items.
TEST(StudyView, ClosingTheViewsHidesTheWindowsAndPanels) {
  ProgramForms forms;
  TForm1& f = forms.form();
  QWidget* chart = f.Chart1;
  chart->show();
  f.StudyExtracted = 1;
  f.BitBtn2->setEnabled(false);
  f.DiagramKind = 3;
  f.ApnoeaSummaryShown = 1;
  f.CloseAnalysisViews();
  EXPECT_TRUE(chart->isHidden());
  EXPECT_TRUE(f.BitBtn2->isEnabled());
  EXPECT_EQ(f.DiagramKind, 0);
  EXPECT_EQ(f.ApnoeaSummaryShown, 0);
  EXPECT_EQ(analysisMenu(f), "0000000000");
}

// With no ECG files and no window holding ECG samples, the handler puts up MessageForm asking for
// an extraction.
TEST(StudyView, EcgAnalysisWithoutEcgFilesAsksForAnExtraction) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.ECGAnalysis1Click();
  EXPECT_TRUE(MessageForm->isVisible());
  EXPECT_EQ(MessageForm->Text(), "Extract File which contain ECG data...!");
}

// Window 1 with 'A' was active and window 3 with 'E' was not; afterwards only window 3 is active,
// counting all five flags including index 0.
TEST(StudyView, EcgAnalysisMakesExactlyTheEcgWindowsActive) {
  ProgramForms forms;
  TForm1& f = forms.form();
  hold(f, 1, 'A', true, true);
  hold(f, 3, 'E', true, false);
  f.ECGAnalysis1Click();
  EXPECT_EQ(f.GrActive, (std::array<std::int32_t, 5>{0, 0, 0, 1, 0}));
  EXPECT_FALSE(MessageForm->isVisible());
}

// Each call flips TestMode and TestWindowOn together with the Test1 check mark, and switching on
// also clears TraceAllData.
TEST(StudyView, TheTestSwitchTogglesTheTraceWindow) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.TraceAllData = 1;
  f.TestONOFF1Click();
  EXPECT_EQ(f.TestMode, 1);
  EXPECT_EQ(f.TestWindowOn, 1);
  EXPECT_EQ(f.TraceAllData, 0);
  EXPECT_TRUE(f.MenuItem("Test1")->isChecked());
  f.TestONOFF1Click();
  EXPECT_EQ(f.TestMode, 0);
  EXPECT_EQ(f.TestWindowOn, 0);
  EXPECT_FALSE(f.MenuItem("Test1")->isChecked());
}

// A 200 by 100 blue picture is written under each sensor file name before start-up. The caption
// must be in the chosen language and sit above the picture, and the picture must be centred, so a
// 1000-pixel client puts it at x 400.
TEST(StudyView, CoverPicturesShowWithTheirCaptionInTheLanguage) {
  const struct {
    const char* item;
    const char* file;
    std::int16_t language;
    const char* caption;
  } cases[] = {
      {"TR6sensors1", "mansaa.bmp", 0, "Разположение на датчиците и екипировката на TR-6"},
      {"GW8sensors1", "man2checg.bmp", 1, "MAPPING of electrodes and equipment of VK-17"},
      {"NQ5sensors1", "manbph.bmp", 1, "MAPPING of Sensors and equipment of NQR-5"},
  };
  for (const auto& c : cases) {
    ProgramForms forms([&c](zeph::test::ProgramFolder& folder) {
      QImage image(200, 100, QImage::Format_RGB32);
      image.fill(Qt::blue);
      image.save(folder.file(c.file));
    });
    TForm1& f = forms.form();
    LanguageIndex = c.language;
    f.MenuItem(c.item)->trigger();
    EXPECT_TRUE(f.Image1->isVisibleTo(f.Client)) << c.item;
    EXPECT_EQ(f.Label10->text(), QString::fromUtf8(c.caption));
    EXPECT_LT(f.Label10->y(), f.Image1->y());
    EXPECT_EQ(f.Image1->x(), (f.Client->width() - 200) / 2);
  }
}

// Without mansaa.bmp the item reports one error naming the file and leaves Label10's old text.
TEST(StudyView, AMissingCoverPictureIsReportedAndTheCaptionStays) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.Label10->setText("before");
  f.MenuItem("TR6sensors1")->trigger();
  ASSERT_EQ(forms.dialogs.errors.size(), 1);
  EXPECT_TRUE(forms.dialogs.errors[0].contains("mansaa.bmp"));
  EXPECT_EQ(f.Label10->text(), "before");
}

// Each item's shortcut and enabled state right after start-up; an empty shortcut string compares
// equal to no shortcut.
TEST(StudyView, TheMainMenuHasItsShortcutsAndDesignedStates) {
  ProgramForms forms;
  TForm1& f = forms.form();
  const struct {
    const char* item;
    const char* shortcut;
    bool enabled;
  } cases[] = {
      {"DowloadfromSmartMediaCard1", "Ctrl+S", true}, {"New1", "Ctrl+D", false},
      {"Print1", "Ctrl+P", true},                     {"FormatSMC1", "Ctrl+F", false},
      {"Restoredata1", "Ctrl+Z", true},               {"AttachExternalData1", "Ctrl+A", false},
      {"Exit1", "Ctrl+X", true},                      {"ECGHolterAnalysis1", "", false},
      {"BPHolter1", "", false},                       {"StressTest1", "", true} /* enabled once the stress table opens */,
      {"PatientDB1", "", true} /* enabled once the patient table opens */, {"Test1", "", false},
  };
  for (const auto& c : cases) {
    QAction* item = f.MenuItem(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(item->shortcut(), QKeySequence(c.shortcut)) << c.item;
    EXPECT_EQ(item->isEnabled(), c.enabled) << c.item;
  }
  EXPECT_TRUE(f.MenuItem("Analysis1")->isChecked());
}

// With ViewMode 7 and GR1 active, ECG analysis returns to view mode 0, leaves only window 4
// active, hides the apnoea summary and sets KeepDialogFilter.
TEST(StudyView, EcgAnalysisInTheExpressApnoeaViewLeavesItForGr4) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.ViewMode = 7;
  f.GrActive[1] = 1;
  f.ApnoeaSummaryShown = 1;
  f.ECGAnalysis1Click();
  EXPECT_EQ(f.ViewMode, 0);
  EXPECT_EQ(f.GrActive, (std::array<std::int32_t, 5>{0, 0, 0, 0, 1}));
  EXPECT_EQ(f.ApnoeaSummaryShown, 0);
  EXPECT_EQ(f.KeepDialogFilter, 1);
}
