/*
 * Checks the caption table behind the program's two interface languages, Bulgarian at index 0 and
 * English at index 1, against the live forms. captionNow reads what a row's control shows at this
 * moment and gives an empty optional when the row names no object. captionText gives the table's
 * text for a language, and ApplyLanguage or the EnglishLg and BulgarianLg menu items switch the
 * captions. The tests go from the table alone, to the table matched against forms built by
 * ProgramForms, to switches back and forth, to start-up from a settings file. They end with texts
 * built at run time: the status bar panels, the graphic buttons, the processing-mode panel and an
 * extracted patient's answers.
 */
#include "online/ShowProgress.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "shell/CaptionTargets.h"
#include "shell/ParamSet.h"
#include "shell/PVNMain.h"
#include "shell/core/CaptionTable.h"
#include "shell/core/Language.h"
#include "support/ImportWindow.h"
#include "support/ProgramForms.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace zeph::shell;
using zeph::test::ProgramForms;

namespace {

// Takes a snapshot of every row's current caption in table order, so two snapshots compare element
// by element. A row whose object is missing adds an empty optional.
std::vector<std::optional<QString>> captionsNow() {
  std::vector<std::optional<QString>> now;
  for (const CaptionRow& row : captionTable()) now.push_back(captionNow(row));
  return now;
}

// Builds a key of the form form.object#property/index, with the property enum printed as its
// number. Two rows with the same key would set the same caption.
std::string rowName(const CaptionRow& row) {
  return std::string(row.form) + "." + row.object + "#" + std::to_string(static_cast<int>(row.property)) + "/" +
         std::to_string(row.index);
}

}  // namespace

// Only the Bulgarian text is required of every row. The English one may be null, and the
// round-trip test below skips such rows for English.
TEST(Language, TheTwoListsHoldTheSameRowsAndEveryRowIsUnique) {
  std::set<std::string> seen;
  for (const CaptionRow& row : captionTable()) {
    // insert's second member is false for a key already seen, which flags the duplicate row.
    EXPECT_TRUE(seen.insert(rowName(row)).second) << rowName(row);
    ASSERT_NE(row.bulgarian, nullptr) << rowName(row);
    EXPECT_FALSE(QString::fromUtf8(row.bulgarian).isEmpty()) << rowName(row);
  }
}

TEST(Language, EveryRowNamesAnObjectThatExistsOnceAllFormsAreCreated) {
  ProgramForms forms;
  // An empty optional converts to false, so each row naming no object fails with its own key.
  for (const CaptionRow& row : captionTable()) EXPECT_TRUE(captionNow(row)) << rowName(row) << " names no object";
}

// The language menu re-captions the controls of every built dialog, the ones shown later included.
TEST(Language, TheLanguageMenuRecaptionsTheDialogs) {
  ProgramForms forms;
  TForm1& f = forms.form();
  const struct {
    QWidget* control;
    const char* bulgarian;
    const char* english;
  } cases[] = {
      {Config->BitBtn3, "Часовник", "Set Time"},
      {Config->RadioButton3, "2-канален ЕКГ Холтер", "2 channel ECG Holter"},
      {Config->CheckBox8, "ЕКГ3", "ECG3"},
      {Config->Label2, "минути", "minutes"},
      {ProgressForm->findChild<QLabel*>("Label1"), "Име на пациента", "Patient Name"},
      {ProgressForm->findChild<QLabel*>("Label6"), "Пол", "Sex"},
      {RS232SET->Label2, "Сериен порт:", "COM Port:"},
      {RS232SET->Label3, "Скорост:", "COM Speed:"},
  };
  // Reads a button's or a label's text; each control in the cases is one of the two.
  const auto text = [](QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return qobject_cast<QLabel*>(control)->text();
  };
  // English, then Bulgarian, then English again, so a one-way rewrite would fail on the third
  // pass. After each trigger, LanguageIndex chooses which of the two expected texts the control
  // must show.
  for (const char* item : {"EnglishLg", "BulgarianLg", "EnglishLg"}) {
    f.MenuItem(item)->trigger();
    for (const auto& c : cases) {
      ASSERT_NE(c.control, nullptr);
      EXPECT_EQ(text(c.control), QString::fromUtf8(LanguageIndex == 0 ? c.bulgarian : c.english)) << item;
    }
  }
  // Checked only after the last switch, when the language is English.
  EXPECT_EQ(Config->BitBtn3->toolTip(), "Set VK17 clock");
}

TEST(Language, BulgarianThenEnglishThenBulgarianRestoresEveryCaption) {
  ProgramForms forms;
  TForm1& f = forms.form();
  // Kept from before any ApplyLanguage call, so the Test1 item can be shown to end with the text
  // it started with.
  const QString testMenu = f.MenuItem("Test1")->text();
  f.ApplyLanguage(0);
  const auto bulgarian = captionsNow();
  f.ApplyLanguage(1);
  const auto english = captionsNow();
  std::size_t i = 0;
  for (const CaptionRow& row : captionTable()) {
    // For English, a row is skipped when it has no English text or its object is missing.
    // Bulgarian is compared whenever the object exists, since every row carries it.
    if (english[i] && row.english) {
      EXPECT_EQ(*english[i], QString::fromUtf8(row.english)) << rowName(row);
    }
    if (bulgarian[i]) {
      EXPECT_EQ(*bulgarian[i], QString::fromUtf8(row.bulgarian)) << rowName(row);
    }
    ++i;
  }
  // Switching back must give both snapshots again exactly, so no caption is lost or left in the
  // other language.
  f.ApplyLanguage(0);
  EXPECT_EQ(captionsNow(), bulgarian);
  f.ApplyLanguage(1);
  EXPECT_EQ(captionsNow(), english);
  EXPECT_EQ(f.MenuItem("Test1")->text(), testMenu);
  EXPECT_EQ(f.MenuItem("File1")->text(), "&File");
  // After ApplyLanguage(1) the dialog's title is "Parameter settings". At start-up it keeps
  // "Settings", as a test further below shows.
  EXPECT_EQ(PSetForm->windowTitle(), "Parameter settings");
}

TEST(Language, AnyOtherLanguageChangesNothing) {
  ProgramForms forms;
  forms.form().ApplyLanguage(0);
  const auto before = captionsNow();
  // Set directly so the check below also shows that indexes 2 and -1 leave LanguageIndex as it
  // was.
  LanguageIndex = 0;
  forms.form().ApplyLanguage(2);
  forms.form().ApplyLanguage(-1);
  EXPECT_EQ(captionsNow(), before);
  EXPECT_EQ(LanguageIndex, 0);
}

TEST(Language, TheMenuSwitchesRecaptionsAndSavesTheSettings) {
  ProgramForms forms;
  TForm1& f = forms.form();
  f.MenuItem("EnglishLg")->trigger();
  EXPECT_EQ(LanguageIndex, 1);
  EXPECT_EQ(f.LanguageName, "English");
  EXPECT_EQ(f.MenuItem("Options1")->text(), "&Options");
  // Each menu switch also rewrites the settings file, whose first line then names the chosen
  // language.
  EXPECT_TRUE(forms.folder.read("Config.TXT").startsWith("Language=English\r\n"));
  f.MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(LanguageIndex, 0);
  EXPECT_EQ(f.MenuItem("Options1")->text(), "&Опции");
  EXPECT_TRUE(forms.folder.read("Config.TXT").startsWith("Language=Bulgarian\r\n"));
}

TEST(Language, AtStartUpOnlyTheMainFormTakesTheLanguageOfTheSettings) {
  ProgramForms forms([](zeph::test::ProgramFolder& folder) { folder.write("Config.TXT", "Language=Bulgarian\r\n"); });
  EXPECT_EQ(LanguageIndex, 0);
  EXPECT_EQ(forms.form().MenuItem("Help1")->text(), "&Помощ");
  EXPECT_EQ(forms.form().StatusPanelText(6), "Звук изкл.");
  // Only the main form follows the settings at start-up, so PSetForm still carries "Settings", not
  // a Bulgarian title.
  EXPECT_EQ(PSetForm->windowTitle(), "Settings");
}

// The main form's controls built after the settings are read (the "Choose processing mode" panel among
// them) read, at the start, as the caption table gives them in the settings' language.
TEST(Language, AtStartUpEveryCaptionOfTheMainFormIsInTheLanguageOfTheSettings) {
  // Run once per language, each time with fresh forms built from that language's settings file.
  for (const char* language : {"Bulgarian", "English"}) {
    SCOPED_TRACE(language);
    ProgramForms forms([&](zeph::test::ProgramFolder& folder) {
      folder.write("Config.TXT", QByteArray("Language=") + language + "\r\n");
    });
    for (const CaptionRow& row : captionTable()) {
      const char* text = captionText(row, LanguageIndex);
      // Skips rows of other forms, rows with no text in this language, and status-bar panels,
      // whose texts are checked by their own tests.
      if (std::string(row.form) != "Form1" || !text || row.property == CaptionProperty::StatusPanel) continue;
      // value_or reports a missing object as "(none)" in the mismatch message instead of failing
      // on the empty optional.
      EXPECT_EQ(captionNow(row).value_or("(none)").toStdString(), text) << rowName(row);
    }
  }
}

// Started in Bulgarian, "Full Analyse" on an extracted study shows "Choose processing mode" in Bulgarian.
TEST(Language, TheProcessingModePanelReadsInTheLanguageOfTheSettings) {
  // The study is made in a separate ImportWindow whose scope ends with the block, so only the
  // bytes read are carried into the new program folder.
  QByteArray study;
  {
    zeph::test::ImportWindow window;
    window.ExtractRecord100Study();
    study = window.folder.read("data/MIT-BIH 100ID 1.dat");
  }
  ProgramForms forms([&](zeph::test::ProgramFolder& folder) {
    folder.write("Config.TXT", "Language=Bulgarian\r\n");
    folder.write("data/MIT-BIH 100ID 1.dat", study);
  });
  TForm1& f = forms.form();
  f.show();
  // The next file-open dialog is answered with the planted study, and the click on BitBtn5 takes
  // that answer.
  forms.dialogs.openAnswers.push_back(forms.folder.file("data/MIT-BIH 100ID 1.dat"));
  f.BitBtn5->click();  // "Extract Data File"
  // The test stops here unless the extraction wrote ECG21.dat to the watch folder.
  ASSERT_TRUE(forms.folder.exists("data/watch/ECG21.dat"));
  f.MenuItem("ECGAnalysis2")->trigger();  // "Full Analyse"
  ASSERT_TRUE(f.Panel3.frame->isVisible());
  const std::pair<QAbstractButton*, const char*> controls[] = {
      {f.Panel3.RadioButton1, "Автоматичен режим"},    {f.Panel3.RadioButton2, "Ръчен режим"},
      {f.Panel3.CheckBoxVESDetect, "Откриване на VES"}, {f.Panel3.CheckBox1, "Потр.VES библиотека"},
      {f.Panel3.SpeedButton19, "СТАРТ"},
  };
  // The two leading spaces are part of the expected caption.
  EXPECT_EQ(f.Panel3.Label2->text().toStdString(), "  Изберете режим на обработка");
  for (const auto& [control, text] : controls) EXPECT_EQ(control->text().toStdString(), text);
}

// The sound panel of the status bar tells the on-line monitor's sound as it is, from the start (muted)
// and after every language switch, with or without an open study.
TEST(Language, TheSoundPanelTellsTheSoundAsItIs) {
  ProgramForms forms([](zeph::test::ProgramFolder& folder) { folder.write("Config.TXT", "Language=English\r\n"); });
  TForm1& f = forms.form();
  EXPECT_EQ(f.StatusPanelText(6), "Sound OFF");
  f.MenuItem("BulgarianLg")->trigger();
  EXPECT_EQ(f.StatusPanelText(6), "Звук изкл.");
  f.SpeedButton9->setEnabled(true);  // as an on-line run leaves it
  // The click unmutes while the language is Bulgarian. The panel must read ON after the switch to
  // English, so the switch builds the text from the sound state, not from a fixed caption.
  f.SpeedButton9->click();
  f.MenuItem("EnglishLg")->trigger();
  EXPECT_EQ(f.StatusPanelText(6), "Sound ON");
}

// Started in Bulgarian, the GR buttons and their hints read as the caption table gives them, and follow
// every language switch.
TEST(Language, TheGraphicButtonsTakeTheirCaptionsInBothLanguages) {
  ProgramForms forms([](zeph::test::ProgramFolder& folder) { folder.write("Config.TXT", "Language=Bulgarian\r\n"); });
  TForm1& f = forms.form();
  QPushButton* const buttons[] = {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4};
  // Each caption and hint is a pattern whose %1 takes the button number 1 to 4; for example,
  // "GR%1" gives "GR3" for BitBtn3.
  const auto expectLanguage = [&](const char* caption, const char* hint, const char* when) {
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(buttons[n - 1]->text(), QString::fromUtf8(caption).arg(n)) << when;
      EXPECT_EQ(buttons[n - 1]->toolTip(), QString::fromUtf8(hint).arg(n)) << when;
    }
  };
  expectLanguage("ГР%1", "Отваряне на графика %1", "at the start");
  f.MenuItem("EnglishLg")->trigger();
  expectLanguage("GR%1", "Оpen Graphic %1", "after English");
  f.MenuItem("BulgarianLg")->trigger();
  expectLanguage("ГР%1", "Отваряне на графика %1", "after Bulgarian");
}

// The sex and pacemaker answers are published at the extraction; a language switch afterwards reaches
// the status bar and what the printouts read of the patient, not only the labels before them.
TEST(Language, ThePatientsAnswersFollowALanguageSwitchAfterTheExtraction) {
  zeph::test::ImportWindow window;
  TForm1& f = window.form();
  // The extraction fills in the patient's sex and pacemaker answers, which each case then expects
  // in its language.
  window.ExtractRecord100Study();
  struct Case {
    const char* item;
    const char *sex, *pacemaker, *sexPanel, *pacemakerPanel;
  } const cases[] = {
      {"BulgarianLg", "Мъж", "Не", "Пол: Мъж", "Стимулатор: Не"},
      {"EnglishLg", "Male", "No", "Sex: Male", "Pace Maker: No"},
  };
  for (const Case& c : cases) {
    f.MenuItem(c.item)->trigger();
    // patientTexts() holds what the printouts read of the patient, checked beside status panels 2
    // and 7.
    EXPECT_EQ(f.patientTexts().sexText, QString::fromUtf8(c.sex)) << c.item;
    EXPECT_EQ(f.patientTexts().pacemakerText, QString::fromUtf8(c.pacemaker)) << c.item;
    EXPECT_EQ(f.StatusPanelText(2), QString::fromUtf8(c.sexPanel)) << c.item;
    EXPECT_EQ(f.StatusPanelText(7), QString::fromUtf8(c.pacemakerPanel)) << c.item;
  }
}
