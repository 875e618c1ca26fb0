/*
 * Creates every form and the data module in a fixed order, handing each the part of Form1 it
 * needs, and destroys them in the reverse order. It also finds a few forms by the name of their
 * global pointer, opens a study named at start, and runs the program. RunApplication keeps the
 * attended dialogs while the program runs. Once a termination signal or the session manager asks
 * the program to end, it swaps in unattended dialogs that note their text in Form1 instead of
 * waiting for an answer. After the loop, or on an exception, it clears both handlers and puts the
 * attended dialogs back.
 */
#include "shell/Forms.h"

#include "diagrams/ChartForm.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/SignalAnalyse.h"
#include "online/OnLineControl.h"
#include "online/ShowProgress.h"
#include "online/StressTest.h"
#include "recorder/ConfigDev.h"
#include "recorder/RS232.h"
#include "recorder/TestForm.h"
#include "shell/CaptionTargets.h"
#include "shell/DBPatient.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "shell/ParamSet.h"
#include "shell/Progress.h"
#include "viewer/GraphicSelect.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"
#include "viewer/gr3_pvn.h"
#include "viewer/gr4_pvn.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SessionEnd.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

#include <cstring>
#include <exception>

namespace {

// Each form gets the main-form code of its own subsystem (a part of Form1) where it needs it.
template <class Form, class... Parts>
void create(Form*& pointer, const char* pointerName, const FormCreated& created, Parts&... parts) {
  // The parts are passed on as the lvalues the caller gave, so a form's constructor can bind them
  // to references into Form1. The callback runs only after the pointer is assigned, so it can
  // already reach the new form through its global.
  pointer = new Form(parts...);
  if (created) created(pointerName);
}

template <class Form>
void destroy(Form*& pointer) {
  delete pointer;
  pointer = nullptr;
}

}  // namespace

void CreateForms(const FormCreated& created) {
  // Form1 must come first: the two references below and the casts further down all point into it.
  create(Form1, "Form1", created);
  ViewerWindowsMainForm& viewer = *Form1;
  RecorderServiceMainForm& recorder = *Form1;
  create(Form2, "Form2", created, viewer);
  create(Form3, "Form3", created, viewer);
  create(Form4, "Form4", created, viewer);
  create(Form5, "Form5", created, viewer);
  create(GSelect, "GSelect", created, viewer);
  // The casts pick out Form1's online and analysis bases where no local reference is kept for
  // them.
  create(ControlForm, "ControlForm", created, static_cast<OnlineMainForm&>(*Form1));
  create(MessageForm, "MessageForm", created);
  create(PSetForm, "PSetForm", created);
  create(Form6, "Form6", created, static_cast<AnalysisMainForm&>(*Form1));
  create(DataModule1, "DataModule1", created);
  create(RS232SET, "RS232SET", created, recorder);
  create(ProgressForm, "ProgressForm", created, static_cast<OnlineMainForm&>(*Form1));
  create(Charts, "Charts", created);
  create(DBForm, "DBForm", created);
  create(StressTestForm, "StressTestForm", created, static_cast<OnlineMainForm&>(*Form1));
  create(Config, "Config", created, recorder);
  create(Form7, "Form7", created, recorder);
  create(SigAnalyse, "SigAnalyse", created, static_cast<AnalysisMainForm&>(*Form1));
}

// Form1 is destroyed last because the other forms were given references into it. destroy nulls
// each pointer, so a second call deletes nothing.
void DestroyForms() {
  destroy(SigAnalyse);
  destroy(Form7);
  destroy(Config);
  destroy(StressTestForm);
  destroy(DBForm);
  destroy(Charts);
  destroy(ProgressForm);
  destroy(RS232SET);
  destroy(DataModule1);
  destroy(Form6);
  destroy(PSetForm);
  destroy(MessageForm);
  destroy(ControlForm);
  destroy(GSelect);
  destroy(Form5);
  destroy(Form4);
  destroy(Form3);
  destroy(Form2);
  destroy(Form1);
}

// Only the nine listed names are found. Any other name gives nullptr, even one that CreateForms
// creates. Each lambda reads its pointer at the time of the call, so a form not yet created or
// already destroyed also gives nullptr.
QWidget* zeph::shell::formByName(const char* name) {
  struct Entry {
    const char* name;
    QWidget* (*pointer)();
  };
  static const Entry forms[] = {
      {"Form1", []() -> QWidget* { return Form1; }},
      {"DBForm", []() -> QWidget* { return DBForm; }},
      {"ProgressForm", []() -> QWidget* { return ProgressForm; }},
      {"RS232SET", []() -> QWidget* { return RS232SET; }},
      {"PSetForm", []() -> QWidget* { return PSetForm; }},
      {"Form6", []() -> QWidget* { return Form6; }},
      {"Config", []() -> QWidget* { return Config; }},
      {"MessageForm", []() -> QWidget* { return MessageForm; }},
      {"ControlForm", []() -> QWidget* { return ControlForm; }},
  };
  for (const Entry& entry : forms) {
    if (std::strcmp(entry.name, name) == 0) return entry.pointer();
  }
  return nullptr;
}

void OpenStartStudy(const zeph::shell::StartOptions& options) {
  // Nothing happens before Form1 exists or when the command line named no multi-channel study.
  if (Form1 && !options.multiChannelStudy.isEmpty()) Form1->OpenMultiChannelStudy(options.multiChannelStudy);
}

int RunApplication(const std::function<void()>& createForms) {
  // The dialogs current on entry, which endAttendedDialogs puts back.
  zeph::platform::Dialogs& attended = zeph::platform::dialogs();
  // Once a signal or the session manager asks the program to end, nobody is there to answer: what the
  // close would ask or report is noted for the next start, and nothing waits.
  zeph::platform::UnattendedDialogs unattended([](const QString& text) {
    if (Form1) Form1->NoteAtExit(text);
  });
  // Both handlers are cleared before the attended dialogs return, so neither can switch to
  // unattended dialogs afterwards.
  const auto endAttendedDialogs = [&attended] {
    zeph::platform::onTerminationSignal({});
    zeph::platform::onSessionEnd({});
    zeph::platform::setDialogs(&attended);
  };
  const auto endUnattended = [&unattended] {
    zeph::platform::setDialogs(&unattended);
    // A question still waiting (the close's own among them) is closed: it takes the answer for
    // nobody at the screen, and the close goes on.
    if (QWidget* question = QApplication::activeModalWidget()) question->close();
    // Form1 is closed only after the waiting question is gone, so its close meets the unattended
    // dialogs.
    if (Form1) Form1->close();
  };
  try {
    createForms();
    // The termination handler is installed only once every form exists.
    zeph::platform::onTerminationSignal(endUnattended);
    // A quit that does not come from the program's own close is the session manager's.
    zeph::platform::onSessionEnd({[] {
                                    if (Form1) Form1->SaveForSessionEnd();
                                  },
                                  [&endUnattended] {
                                    // When Form1 is already closing through its own close, nothing
                                    // is switched: that quit is the program's own.
                                    if (Form1 && !Form1->closing()) endUnattended();
                                  }});
    Form1->showMaximized();
    const int result = QApplication::exec();
    // The forms are destroyed before the handlers are cleared, so a signal during teardown still
    // finds unattended dialogs.
    DestroyForms();
    endAttendedDialogs();
    return result;
  } catch (...) {
    // On an exception the attended dialogs come back first, so that the exception is shown to the
    // user. The forms that exist are destroyed after that, and the result is 0.
    endAttendedDialogs();
    zeph::platform::ShowException(std::current_exception());
    DestroyForms();
    return 0;
  }
}
