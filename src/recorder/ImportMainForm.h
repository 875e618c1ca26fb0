#pragma once
// The main-form code of the study import: "Download from &SMC" with its record-length panel, and
// "Extract Data File". It builds on the recorder link's main-form code; the service commands build on
// it, and TForm1 inherits them.
#include "recorder/ImportState.h"
#include "recorder/RecorderMainForm.h"
#include "recorder/core/ChannelFolder.h"
#include "recorder/core/StudyExtraction.h"

class QFile;

class ImportMainForm : public RecorderMainForm, public ImportState {
 public:
  void ConnectImportHandlers();
  // The patient's fields as with no study: empty, no pacemaker.
  void ClearPatient();

  QString studyFileName() const override { return StudyFileName; }
  QString studyFilePath() const override;
  void CloseStudy() override;
  void ExtractDataFile() override { BitBtn5Click(); }
  void OpenMultiChannelStudy(const QString& folder) override;
  void ShowProgressBarOnMessagePanel() override;

  // The import's side of the patient-data page (see PatientPageHost).
  int studyImageKind() const override { return StudyImageKind; }
  int cardLayout() const override { return CardLayout; }
  bool sendingPatientToRecorder() const override { return SendPatientToRecorder == 1; }
  void setSendPatientToRecorder(bool send) override { SendPatientToRecorder = send ? 1 : 0; }
  void PatientConfirmed(const zeph::recorder::StudyHeaderBytes& header) override;
  void PatientPageClosed() override { SendPatientToRecorder = 0; }
  QString StudyFileSaved(const QString& studyPath) override;
  void CardImageDone() override { StudyImageKind = 0; }

  // "Download from &SMC": copies the record from the card file "ECG1.DAT" into data/VK17.dat and
  // opens the patient-data page.
  void Action1Execute();
  // OK of the record-length panel.
  void SpeedButton20Click();
  // "Extract Data File".
  void BitBtn5Click();
  // askForFile 1: the study file is chosen in the open dialog; 0: it is the patient register's. The
  // file is checked before the study before is closed: false when none was chosen or it was refused,
  // and nothing changed; true when the study before was closed (the new one is then shown, or the
  // reason it could not be extracted).
  bool ExtractStudyFile(std::uint8_t askForFile);
  zeph::recorder::SplitResult SplitEcgStudy(const QString& studyPath);
  // The ID number that follows the settings' patient counter; nothing, with the user told which line
  // of Config.TXT holds the counter, when it is negative or the next number does not fit the page's
  // ID field.
  std::optional<int> NextPatientNumber();

 private:
  void BuildImportControls();
  void ClearStudyTools();
  void CloseViewsForNewStudy();
  void ShowNewStudy();
  static QString ChannelFolderProblem(const zeph::recorder::ChannelFolderCopy& copy);
  void ShowProgressBarOverPanel1(int maximum);
  void ShowPanel1Again();
  bool CopyCardRecord(QFile& card);
  bool KeepCutCardRecord(qint64 cardSize);
  void FillPatientPage(const QByteArray& cardHeader);
  void OpenPatientPage();
  QString ChooseStudyFile(std::uint8_t askForFile);
  // Tells the user why the study file is not extracted: false when `result` is no refusal or failure.
  bool TellStudyNotExtracted(const zeph::recorder::SplitResult& result, const QString& studyPath);
  void EnableStudyTools();
  void DisableStudyTools();
  void ShowMenusWithoutStudy();
  void ClearStudyAndPatient();
  void UpdateMenusForChannels();
  void PublishPatient();
  void DeriveStudyRates();
};
