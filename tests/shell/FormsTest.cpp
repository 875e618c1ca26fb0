/*
 * Checks how the program's forms are built, torn down and run through CreateForms, DestroyForms
 * and RunApplication. The forms come into being in a fixed order, and each global pointer is
 * non-null only while its form exists. A run ends in one of three ways: an exception at start-up,
 * the main window closing, or a SIGTERM. The Forms fixture starts each test with the language
 * guard at index 0 and its own program folder, and scripts the dialogs so that error messages are
 * collected in dialogs.errors. TearDown destroys whatever forms a test left behind.
 */
#include "diagrams/ChartForm.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/StressTest.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "shell/DBPatient.h"
#include "shell/Forms.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/Progress.h"
#include "shell/core/Language.h"
#include "support/core/LanguageGuard.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The global form pointers in their order of creation.
std::vector<std::pair<std::string, std::function<const void*()>>> formPointers() {
  // Each entry pairs a name with a lambda rather than a pointer value, so the global is read anew
  // at every call. The list order is the expected order of creation, compared against the names
  // CreateForms reports.
  return {
      {"Form1", [] { return static_cast<const void*>(Form1); }},
      {"Form2", [] { return static_cast<const void*>(Form2); }},
      {"Form3", [] { return static_cast<const void*>(Form3); }},
      {"Form4", [] { return static_cast<const void*>(Form4); }},
      {"Form5", [] { return static_cast<const void*>(Form5); }},
      {"GSelect", [] { return static_cast<const void*>(GSelect); }},
      {"ControlForm", [] { return static_cast<const void*>(ControlForm); }},
      {"MessageForm", [] { return static_cast<const void*>(MessageForm); }},
      {"PSetForm", [] { return static_cast<const void*>(PSetForm); }},
      {"Form6", [] { return static_cast<const void*>(Form6); }},
      {"DataModule1", [] { return static_cast<const void*>(DataModule1); }},
      {"RS232SET", [] { return static_cast<const void*>(RS232SET); }},
      {"ProgressForm", [] { return static_cast<const void*>(ProgressForm); }},
      {"Charts", [] { return static_cast<const void*>(Charts); }},
      {"DBForm", [] { return static_cast<const void*>(DBForm); }},
      {"StressTestForm", [] { return static_cast<const void*>(StressTestForm); }},
      {"Config", [] { return static_cast<const void*>(Config); }},
      {"Form7", [] { return static_cast<const void*>(Form7); }},
      {"SigAnalyse", [] { return static_cast<const void*>(SigAnalyse); }},
  };
}

class Forms : public ::testing::Test {
 protected:
  // Destroys any forms a test left, so the next test starts with no form built.
  void TearDown() override { DestroyForms(); }
  // Index 0 is Bulgarian, so the first test's English settings show up as a change of
  // LanguageIndex to 1.
  zeph::test::LanguageGuard language{0};
  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
};

}  // namespace

// The main form switches the language while it is created: no other form may exist yet.
TEST_F(Forms, AreCreatedInTheirOrderAndEachPointerIsSetWhenItsFormExists) {
  // The settings ask for English, so LanguageIndex must read 1 once the forms are built.
  folder.write("Config.TXT", "Language=English\r\n");
  const auto pointers = formPointers();
  std::vector<std::string> order;
  // The callback runs after each form is created and gets its name. With n names reported so far,
  // exactly the first n pointers of the list must be non-null. For example, at the third call
  // (Form3), Form1 to Form3 are set and Form4 onward are still null.
  CreateForms([&](const char* name) {
    order.push_back(name);
    for (std::size_t i = 0; i < pointers.size(); ++i) {
      EXPECT_EQ(pointers[i].second() != nullptr, i < order.size()) << name << ": " << pointers[i].first;
    }
  });
  std::vector<std::string> expected;
  for (const auto& pointer : pointers) expected.push_back(pointer.first);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(LanguageIndex, 1);
  // Called here and not only in TearDown, so that every pointer can be checked for null
  // afterwards.
  DestroyForms();
  for (const auto& pointer : pointers) EXPECT_EQ(pointer.second(), nullptr) << pointer.first;
}

TEST_F(Forms, AnExceptionAtStartUpIsShownAndTheProgramEnds) {
  // The exception escapes the start-up callback, yet the result is 0 and one error dialog is
  // shown. So RunApplication turns it into a normal end rather than passing it on.
  const int result = RunApplication([] {
    CreateForms();
    throw std::runtime_error("Cannot open the patient table");
  });
  EXPECT_EQ(result, 0);
  // The user reads what stopped the start in the interface language, not the exception's own text.
  EXPECT_EQ(dialogs.errors, QStringList{byLanguage("Действието не можа да бъде завършено: неочаквана грешка в програмата.",
                                                   "The action could not be completed: an unexpected error in the program.")});
  // The forms built before the throw are all destroyed again on this path.
  for (const auto& pointer : formPointers()) EXPECT_EQ(pointer.second(), nullptr) << pointer.first;
}

TEST_F(Forms, TheProgramRunsUntilTheMainWindowClosesAndThenRunsItsShutdown) {
  // A watch channel file planted before the run; its deletion is the sign that the shutdown ran.
  folder.write("data/watch/ECG11.dat", "x");
  const int result = RunApplication([] {
    CreateForms();
    // Queued with a zero timer so the close happens only once the event loop is running.
    QTimer::singleShot(0, [] { Form1->close(); });
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_FALSE(folder.exists("data/watch/ECG11.dat"));
  EXPECT_EQ(Form1, nullptr);
}

TEST_F(Forms, ATerminationSignalEndsTheProgramThroughTheMainWindowsClose) {
  folder.write("data/watch/ECG21.dat", "x");
  const int result = RunApplication([] {
    CreateForms();
    // Raised from inside the event loop. The outcome expected is the same as closing the main
    // window: result 0, the watch file gone and Form1 cleared.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(folder.exists("data/watch/ECG21.dat"));
  EXPECT_EQ(Form1, nullptr);
}
