/*
 * Drives PSetForm, the dialog of event and alarm limits, against a settings file that withSettings
 * writes before the forms are built. LoadSettings reads the file into the main form and the
 * dialog's edits, and the arrows change the main form's values at once. BitBtn4Click (OK) saves to
 * Config.TXT and hides the dialog, and BitBtn3Click (Close) keeps the changes in memory only.
 * BitBtn1Click (Restore) reads the file again but leaves the alarm limits. settingLine reads one
 * key back from the saved file to show what reached the disk.
 */
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/core/SettingsFile.h"
#include "support/ProgramForms.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using zeph::test::ProgramForms;

namespace {

// A program folder whose settings file holds these limits (the rest as a clinic would have them).
ProgramForms withSettings(std::int32_t tachycardia, std::int32_t svt, float pause = 1.5f) {
  // The lambda runs before the forms are built, so the file is in place at the start. Tachycardia,
  // SVT and pause are captured by value as the only limits a test varies.
  return ProgramForms([=](zeph::test::ProgramFolder& folder) {
    zeph::shell::Settings settings;
    settings.LanguageName = "English";
    settings.EventLimits.TachycardiaLimit.value = tachycardia;
    settings.EventLimits.BradycardiaLimit.value = 40;
    settings.EventLimits.PauseLimit.value = pause;
    settings.EventLimits.SveLimit.value = 65;
    settings.EventLimits.SvtLimit.value = svt;
    settings.EventLimits.StLevelLimit.value = 1.7f;
    settings.ClinicName = "Clinic";
    settings.ReviewedBy = "Dr. Petrov";
    auto& alarms = settings.AlarmLimits;
    alarms.SysMax.value = 170;
    alarms.SysMin.value = 100;
    alarms.DiaMax.value = 100;
    alarms.DiaMin.value = 60;
    alarms.HRMax.value = 140;
    alarms.HRMin.value = 45;
    alarms.SO2Min.value = 90;
    alarms.BRMax.value = 30;
    alarms.BRMin.value = 8;
    // Written by the program's own saver, so the file has the format the program writes.
    zeph::shell::saveSettingsFile(folder.file("Config.TXT"), settings);
  });
}

// Returns the first line that starts with the key, or an empty array when none does. The split on
// '\n' leaves each line's '\r', and trimmed removes it, so "SVT=120\r" compares equal to
// "SVT=120".
QByteArray settingLine(const ProgramForms& forms, const char* key) {
  for (const QByteArray& line : forms.folder.read("Config.TXT").split('\n')) {
    if (line.startsWith(key)) return line.trimmed();
  }
  return {};
}

}  // namespace

TEST(LimitsDialog, OpensWithTheSavedLimits) {
  ProgramForms forms = withSettings(130, 150);
  PSetForm->LoadSettings();
  const struct {
    QLineEdit* edit;
    const char* text;
  } cases[] = {{PSetForm->Edit1, "130"}, {PSetForm->Edit2, "40"},    {PSetForm->Edit4, "65"},  {PSetForm->Edit5, "150"},
               {PSetForm->Edit7, "Clinic"}, {PSetForm->Edit8, "Dr. Petrov"}, {PSetForm->Edit9, "170"},
               {PSetForm->Edit12, "60"}, {PSetForm->Edit15, "90"},   {PSetForm->Edit17, "8"}};
  for (const auto& c : cases) EXPECT_EQ(c.edit->text(), c.text) << c.edit->objectName().toStdString();
  PSetForm->repaint();
  // The float limits show one decimal: a saved 1.5f reads "1.5".
  EXPECT_EQ(PSetForm->Edit3->text(), "1.5");
  EXPECT_EQ(PSetForm->Edit6->text(), "1.7");
  EXPECT_EQ(PSetForm->windowTitle(), "Parameter settings");
}

TEST(LimitsDialog, TenDownClicksOfThePauseStopAtOnePointZero) {
  ProgramForms forms = withSettings(120, 120);
  PSetForm->LoadSettings();
  std::vector<float> seen;
  // Each down click takes 0.1 off the pause, read from the main form, which the arrows update at
  // once. Starting at 1.5, five clicks reach 1.0, the lower end, and the next five stay there.
  for (int click = 0; click < 10; ++click) {
    PSetForm->UpDown3->Click(false);
    seen.push_back(forms.form().EventLimits.PauseLimit.value);
  }
  EXPECT_EQ(seen, (std::vector<float>{1.4f, 1.3f, 1.2f, 1.1f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(PSetForm->Edit3->text(), "1.0");
  // One up click on the ST level turns 1.7 into 1.8.
  PSetForm->UpDown6->Click(true);
  EXPECT_EQ(forms.form().EventLimits.StLevelLimit.value, 1.8f);
  EXPECT_EQ(PSetForm->Edit6->text(), "1.8");
}

TEST(LimitsDialog, AnSvtOutsideItsRangeOpensAs120AndOkSavesIt) {
  // 250 lies above UpDown5's range of 100 to 200 (see the last test). The dialog shows 120 instead
  // of clamping to 200, and OK then saves that 120.
  ProgramForms forms = withSettings(120, 250);
  PSetForm->LoadSettings();
  EXPECT_EQ(PSetForm->Edit5->text(), "120");
  PSetForm->BitBtn4Click();
  EXPECT_EQ(settingLine(forms, "SVT="), "SVT=120");
  EXPECT_FALSE(PSetForm->isVisible());
}

TEST(LimitsDialog, CloseKeepsAnArrowsChangeInMemoryButNotInTheFile) {
  ProgramForms forms = withSettings(120, 120);
  PSetForm->LoadSettings();
  // The arrow raises tachycardia from 120 to 121 in the main form at once.
  PSetForm->UpDown1->Click(true);
  EXPECT_EQ(forms.form().EventLimits.TachycardiaLimit.value, 121);
  PSetForm->BitBtn3Click();
  EXPECT_EQ(forms.form().EventLimits.TachycardiaLimit.value, 121);
  // The file still holds 120, under the key spelled "Tachicardia" as the file has it.
  EXPECT_EQ(settingLine(forms, "Tachicardia="), "Tachicardia=120");
  // Loading again reads the file back and undoes the 121 in memory.
  PSetForm->LoadSettings();
  EXPECT_EQ(forms.form().EventLimits.TachycardiaLimit.value, 120);
}

TEST(LimitsDialog, RestoreReadsTheFileAgainButLeavesTheAlarmLimits) {
  ProgramForms forms = withSettings(120, 120);
  PSetForm->LoadSettings();
  PSetForm->UpDown1->Click(true);
  PSetForm->UpDown3->Click(true);
  PSetForm->SysMaxUpDown->Click(true);
  // Restore brings the event limits back to 120 and 1.5 from the file. SysMax keeps the 171 of its
  // arrow click, in the up-down and in Edit9.
  PSetForm->BitBtn1Click();
  EXPECT_EQ(PSetForm->Edit1->text(), "120");
  EXPECT_EQ(PSetForm->Edit3->text(), "1.5");
  EXPECT_EQ(PSetForm->SysMaxUpDown->Position(), 171);
  EXPECT_EQ(PSetForm->Edit9->text(), "171");
}

TEST(LimitsDialog, OkStoresTheAlarmLimitsAndCutsLongTexts) {
  ProgramForms forms = withSettings(120, 120);
  PSetForm->LoadSettings();
  // 80 characters go in; after OK the clinic name holds 59 of them and becomes the main window's
  // title.
  PSetForm->Edit7->setText(QString(80, QChar('K')));
  // HRMax goes down from 140 to 139, and BRMin goes up from 8 to 9.
  PSetForm->HRMaxUpDown->Click(false);
  PSetForm->BRMinUpDown->Click(true);
  // 999 is typed and its editing finished, and the SO2 limit is stored as 100, the top of
  // SO2UpDown's range.
  PSetForm->Edit15->setText("999");
  emit PSetForm->Edit15->editingFinished();
  PSetForm->BitBtn4Click();
  TForm1& f = forms.form();
  EXPECT_EQ(f.ClinicName, QString(59, QChar('K')));
  EXPECT_EQ(f.windowTitle(), f.ClinicName);
  EXPECT_EQ(f.AlarmLimits.HRMax.value, 139);
  EXPECT_EQ(f.AlarmLimits.BRMin.value, 9);
  EXPECT_EQ(f.AlarmLimits.SO2Min.value, 100);
  EXPECT_EQ(settingLine(forms, "Heart Rate MAX. Limit:="), "Heart Rate MAX. Limit:=139");
}

TEST(LimitsDialog, UpDownsKeepTheirRanges) {
  ProgramForms forms;
  const struct {
    TUpDown* upDown;
    int min, max, start;
  } cases[] = {{PSetForm->UpDown1, 60, 200, 120},      {PSetForm->UpDown2, 10, 90, 40},
               {PSetForm->UpDown4, 30, 90, 65},        {PSetForm->UpDown5, 100, 200, 120},
               {PSetForm->SysMaxUpDown, 90, 250, 160}, {PSetForm->SysMinUpDown, 89, 149, 100},
               {PSetForm->DiaMaxUpDown, 60, 150, 100}, {PSetForm->DiaMinUpDown, 40, 99, 70},
               {PSetForm->HRMaxUpDown, 100, 300, 110}, {PSetForm->HRMinUpDown, 20, 100, 40},
               {PSetForm->SO2UpDown, 40, 100, 80},     {PSetForm->BRMaxUpDown, 20, 70, 40},
               {PSetForm->BRMinUpDown, 0, 30, 5}};
  // SetPosition 50 above the maximum clamps to the maximum, and an up click there stays. 50 below
  // the minimum, then a down click, ends at the minimum. For example, UpDown1 goes from 170 to 200
  // and from 10 to 60.
  for (const auto& c : cases) {
    EXPECT_EQ(c.upDown->Position(), c.start) << c.upDown->objectName().toStdString();
    c.upDown->SetPosition(c.max + 50);
    EXPECT_EQ(c.upDown->Position(), c.max);
    c.upDown->Click(true);
    EXPECT_EQ(c.upDown->Position(), c.max);
    c.upDown->SetPosition(c.min - 50);
    c.upDown->Click(false);
    EXPECT_EQ(c.upDown->Position(), c.min);
  }
}
