/*
 * Implements the Dialogs seam by recording each request and answering from the front of its
 * queues. An empty queue gives IDOK for messages, an empty path for file dialogs and false for
 * printers.
 */
#include "support/ScriptedDialogs.h"

#include <QPrinter>

namespace zeph::test {

ScriptedDialogs::ScriptedDialogs() { zeph::platform::setDialogs(this); }

// Installs no dialogs at all rather than any seam installed earlier.
ScriptedDialogs::~ScriptedDialogs() { zeph::platform::setDialogs(nullptr); }

int ScriptedDialogs::message(const QString& text, const QString& caption, unsigned flags) {
  messages.push_back({text, caption, flags});
  if (messageAnswers.empty()) return zeph::platform::IDOK;
  const int answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

QString ScriptedDialogs::openFile(const zeph::platform::FileDialogRequest& request) {
  openRequests.push_back(request);
  if (openAnswers.empty()) return {};
  QString answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

QString ScriptedDialogs::saveFile(const zeph::platform::FileDialogRequest& request) {
  saveRequests.push_back(request);
  if (saveAnswers.empty()) return {};
  QString answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

// The colour dialog is always cancelled.
std::optional<QColor> ScriptedDialogs::chooseColor(QColor) { return std::nullopt; }

bool ScriptedDialogs::setUpPrinter(QPrinter& printer) {
  printerFilesProposed << printer.outputFileName();
  if (printerAnswers.empty()) return false;
  const bool answer = printerAnswers.front();
  printerAnswers.pop_front();
  // Only an accepted dialog with printToFile set switches the printer to a PDF at that path.
  if (answer && !printToFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToFile);
  }
  return answer;
}

void ScriptedDialogs::showError(const QString& text) { errors << text; }

}  // namespace zeph::test
