// The event navigator: the "Arrow" entry that puts the tool bar into navigator mode, and the steps to
// the next or previous event of the chosen class, by the held speed buttons.
#include "eventreview/EventReviewMainForm.h"
#include "eventreview/core/EventNavigator.h"
#include "eventreview/core/ExpressEntry.h"
#include "platform/Dialogs.h"
#include "shell/core/Language.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The R-peak pass's histogram cell when the navigator itself runs the pass (nothing is drawn).
constexpr std::int32_t kNoDiagramCell = 0;

}  // namespace

void EventReviewMainForm::BuildClassBox() {
  ComboBox1 = new QComboBox(mainWindow().Client);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->hide();
  QObject::connect(ComboBox1, &QComboBox::activated, mainWindow().Window, [this] { ComboBox1Change(); });
}

void EventReviewMainForm::FillClassBox(int languageIndex) {
  ComboBox1->clear();
  ComboBox1->addItems(zeph::eventreview::NavigatorItems(languageIndex));
  ComboBox1->view()->setMinimumWidth(ComboBox1->view()->sizeHintForColumn(0) + 24);
}

// Both languages list the classes in one order, so the chosen class keeps its place.
void EventReviewMainForm::ShowLanguage(int languageIndex) {
  if (!navigatorShown() || (languageIndex != 0 && languageIndex != 1)) return;
  const int chosen = ComboBox1->findText(ComboBox1->currentText());
  FillClassBox(languageIndex);
  if (chosen >= 0) ComboBox1->setCurrentIndex(chosen);
  else ComboBox1->setEditText(QString::fromUtf8(languageIndex == 0 ? "Събития" : "Events"));
}

bool EventReviewMainForm::navigatorShown() const { return ComboBox1 && !ComboBox1->isHidden(); }

void EventReviewMainForm::SpeedButton8Click() {
  zeph::services::MainWindowControls& w = mainWindow();
  zeph::shell::EventLimitsRecord& limits = shell().settings().EventLimits;
  shell().SaveLoadConfig(1);
  const zeph::services::ShellService::LimitsDialogValues dialog = shell().limitsDialogValues();
  // A pause limit that is no number stops the entry, as the number parser's error always has.
  const std::optional<float> pause = zeph::eventreview::ParsePauseLimit(dialog.pauseText);
  if (!pause) {
    zeph::platform::dialogs().showError(zeph::eventreview::PauseLimitError(dialog.pauseText));
    return;
  }
  limits.SveLimit.value = dialog.sve / 100;
  limits.TachycardiaLimit.value = dialog.tachycardia;
  limits.BradycardiaLimit.value = dialog.bradycardia;
  limits.PauseLimit.value = *pause;
  shell().SaveLoadConfig(1);

  w.Edit1->hide();
  w.BitBtn1->hide();
  w.BitBtn2->hide();
  MarkedEventCount = 0;
  FillClassBox(LanguageIndex);
  ComboBox1->setGeometry(w.Edit1->geometry());
  ComboBox1->setEditText(byLanguage("Събития", "Events"));
  ComboBox1->show();
  // The keep and discard buttons of the map's edits take the places of the on-line monitor's sound
  // and pressure buttons while the navigator is shown.
  w.SpeedButton9->hide();
  w.SpeedButton10->hide();
  w.SpeedButton26->show();
  w.SpeedButton27->show();

  EventPosition = 0;
  viewer().setReviewOverlayMode(0);
  if (SearchPanel.ScrollBar2) {
    SearchPanel.LabeledEdit1->setText(QString::number(SearchPanel.ScrollBar2->value()));
    SimilarityFactor = static_cast<std::uint8_t>(SearchPanel.ScrollBar2->value());
  }
  // A navigator over no map would find nothing: GR1's ECG channel gets its event map here when the
  // map does not cover GR1's record yet.
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  if (static_cast<std::int64_t>(EventMarks.size()) != view.GrBufferSize[1]) ComputeRrSeries(1, kNoDiagramCell);

  const QDir watch(shell().watchFolder());
  if (!QFile::exists(watch.filePath("ECG11.dat"))) return;
  if (QFile::exists(watch.filePath("ECG21.dat"))) report().ShowAnalysisWindow();
}

void EventReviewMainForm::FindEvent(int forward) {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  for (int n = 1; n <= 4; ++n)
    if (view.GrActive[n] == 1) EventPosition = viewer().eventSearchStart(n);
  zeph::eventreview::NavigatorQuery q;
  q.marks = EventMarks;
  q.gr1Size = view.GrBufferSize[1];
  q.eventPosition = EventPosition;
  q.forward = forward == 1;
  q.classText = ComboBox1 ? ComboBox1->currentText() : QString();
  q.languageIndex = LanguageIndex;
  q.extremes = extremeValues();
  const zeph::eventreview::NavigatorStep step = zeph::eventreview::FindEvent(q);
  if (step.panelText) {
    mainWindow().Panel1->setText(*step.panelText);
    mainWindow().Panel1->repaint();
  }
  EventPosition = step.eventPosition;
  if (step.scrollTo) {
    for (int n = 1; n <= 4; ++n) {
      if (view.GrActive[n] != 1) continue;
      viewer().setScrollPosition(n, *step.scrollTo);
      if (n == 1) Gr1Scrolled(viewer().scrollPosition(1));
    }
  }
  for (int n = 1; n <= 4; ++n)
    if (view.GrActive[n] == 1) viewer().setEventSearchStart(n, EventPosition);
}

void EventReviewMainForm::RepeatNavigatorStep(int direction) {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  const bool forward = direction > 0;
  if (forward) {
    for (int n = 1; n <= 4; ++n) {
      if (view.GrActive[n] == 1 && viewer().eventSearchStart(n) < view.GrBufferSize[1] - 300)
        viewer().setEventSearchStart(n, viewer().scrollPosition(n) + 301);
    }
  }
  FindEvent(forward ? 1 : 0);
}
