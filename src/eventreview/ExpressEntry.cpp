// The "Arrow" button and "Express anlyse": the express analysis of the extracted ECG study.
#include "eventreview/EventReviewMainForm.h"

#include <QDir>
#include <QFile>

void EventReviewMainForm::SpeedButton8Click() {
  // The limits come from the settings file; the limits dialog shows the same values, and what the
  // file holds wins when the two differ.
  shell().SaveLoadConfig(1);
  const QDir watch(shell().watchFolder());
  if (!QFile::exists(watch.filePath("ECG11.dat"))) return;
  if (QFile::exists(watch.filePath("ECG21.dat"))) report().ShowAnalysisWindow();
}
