#pragma once
// A dialog seam for tests: records every message and answers from queues, never blocking.
// Installed for the lifetime of the object.
#include "platform/Dialogs.h"

#include <QStringList>

#include <deque>

namespace zeph::test {

struct ShownMessage {
  QString text;
  QString caption;
  unsigned flags;
};

class ScriptedDialogs final : public zeph::platform::Dialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Answers for the next message boxes (IDOK when the queue is empty).
  std::deque<int> messageAnswers;
  // Paths for the next open and save dialogs (an empty text cancels; cancel when the queue is empty).
  std::deque<QString> openAnswers, saveAnswers;
  std::deque<bool> printerAnswers;
  // When set, an accepted printer dialog chooses "print to file": a PDF at this path.
  QString printToFile;
  // The output file each printer dialog was opened with (empty: none proposed).
  QStringList printerFilesProposed;

  std::vector<ShownMessage> messages;
  std::vector<zeph::platform::FileDialogRequest> openRequests, saveRequests;
  QStringList errors;

  int message(const QString& text, const QString& caption, unsigned flags) override;
  QString openFile(const zeph::platform::FileDialogRequest& request) override;
  QString saveFile(const zeph::platform::FileDialogRequest& request) override;
  std::optional<QColor> chooseColor(QColor initial) override;
  bool setUpPrinter(QPrinter& printer) override;
  void showError(const QString& text) override;
};

}  // namespace zeph::test
