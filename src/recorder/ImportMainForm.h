#pragma once
// The main-form code of the study import: "Download from &SMC" with its record-length panel, and
// "Extract Data File". TForm1 inherits this class; the closed library's launch comes with it.
#include "ecganalysis/ClosedLibraryLaunch.h"
#include "recorder/ImportState.h"
#include "recorder/core/StudyExtraction.h"

class QFile;
class TForm1;

class ImportMainForm : public ImportState, public ClosedLibraryLaunch {
 public:
  void ConnectImportHandlers();

  // "Download from &SMC": copies the record from the card file "ECG1.DAT" into data/VK17.dat and
  // opens the patient-data page.
  void Action1Execute();
  // OK of the record-length panel.
  void SpeedButton20Click();
  // "Extract Data File".
  void BitBtn5Click();
  // askForFile 1: the study file is chosen in the open dialog; 0: it is the patient register's.
  void ExtractStudyFile(std::uint8_t askForFile);
  zeph::recorder::SplitResult SplitEcgStudy(const QString& studyPath);

 protected:
  TForm1& importForm();

 private:
  void BuildImportControls();
  void ShowProgressBarOverPanel1(int maximum);
  void ShowPanel1Again();
  bool CopyCardRecord(QFile& card);
  void FillPatientPage(const QByteArray& cardHeader);
  void OpenPatientPage();
  QString ChooseStudyFile(std::uint8_t askForFile);
  void EnableStudyTools();
  void UpdateMenusForChannels();
  void PublishPatient();
  void DeriveStudyRates();
};
