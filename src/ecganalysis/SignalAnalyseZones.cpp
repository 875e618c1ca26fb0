// The analysis window's zone editing, bulk deletions and measuring: the page zone's menu, the artefact
// span of two picks, the deletion of a class, of all events and of too small QRS, the SVES split
// anew, and the calipers of the measuring mode.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/review/ZoneEditing.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

using namespace zeph::ecganalysis;

void TSigAnalyse::BuildZoneTools() {
  DeleteAll1 = PopupMenu1->addAction(QString::fromUtf8("Изтрий всички"));
  DeleteAll1->setObjectName("DeleteAll1");
  DeleteAll1->setShortcut(Qt::Key_F10);
  DeleteAll1->setShortcutContext(Qt::WidgetShortcut);
  connect(DeleteAll1, &QAction::triggered, this, &TSigAnalyse::DeleteAll1Click);
  ARTEFACT2->setShortcut(Qt::Key_A);
  ARTEFACT2->setShortcutContext(Qt::WidgetShortcut);
  connect(ARTEFACT2, &QAction::triggered, this, &TSigAnalyse::ARTEFACT2Click);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TSigAnalyse::PopupMenu1Popup);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  struct Item {
    QAction** action;
    const char* name;
    const char* text;
    std::uint8_t code;
  };
  const Item classes[] = {{&Normal1, "Normal1", "Normal", kCodeNn}, {&PM2, "PM2", "PM", kCodePm},
                          {&VES2, "VES2", "VES", kCodeVes}, {&Delete2, "Delete2", "Delete", 0}};
  for (const Item& item : classes) {
    *item.action = PopupMenu2->addAction(QString::fromUtf8(item.text));
    (*item.action)->setObjectName(item.name);
    const std::uint8_t code = item.code;
    connect(*item.action, &QAction::triggered, this, [this, code] { ZoneClass(code); });
  }
  Artefact1 = PopupMenu2->addAction(QStringLiteral("Artefact"));
  Artefact1->setObjectName("Artefact1");
  connect(Artefact1, &QAction::triggered, this, &TSigAnalyse::Artefact1Click);
  Cancel1 = PopupMenu2->addAction(QStringLiteral("Cancel"));
  Cancel1->setObjectName("Cancel1");
  connect(Cancel1, &QAction::triggered, this, &TSigAnalyse::Cancel1Click);

  SpeedButton22 = AddToolButton("SpeedButton22", "Изтр.", "Изтриване на всички събития");
  connect(SpeedButton22, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton22Click);
  SpeedButton26 = AddToolButton("SpeedButton26", "QRS", "Изтриване на грешно маркирани QRS");
  connect(SpeedButton26, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton26Click);
  SpeedButton13 = AddToolButton("SpeedButton13", "Изм.", "Измерване");
  connect(SpeedButton13, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton13Click);

  // The caliper buttons beside the strip, shown in measuring mode only.
  auto caliperButton = [&](QToolButton*& button, const char* name, const char* text, const char* hint) {
    button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(true);
    button->hide();
    connect(button, &QToolButton::toggled, this,
            [this] { Review.CaliperKind = CaliperKindOf(SpeedButton15->isChecked(), SpeedButton14->isChecked()); });
    stripRow_->addWidget(button);
  };
  caliperButton(SpeedButton15, "SpeedButton15", "↔ ms", "Време");
  caliperButton(SpeedButton14, "SpeedButton14", "↕ uV", "Амплитуда");
}

// "Normal", "PM", "VES", "Delete" of the page zone's menu.
void TSigAnalyse::ZoneClass(std::uint8_t code) {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  ReclassifyZone(engine, Review.ZoneStart, Review.ZoneEnd, code,
                 [this](std::int32_t start) { analysis_.viewer().UpdatePrintSelections(start, 0, 2); });
  Cancel1Click();
  RepaintAfterEdit();
}

// "Artefact" of the page zone's menu: the zone becomes an artefact zone.
void TSigAnalyse::Artefact1Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  MarkArtefactZone(s, Review.ZoneStart, Review.ZoneEnd);
  Cancel1Click();
  RepaintAfterEdit();
}

void TSigAnalyse::Cancel1Click() {
  DropZone(Pages);
  if (Pages.PageViewActive) DrawPageView();
}

// "Артефакт" (A): the span of two picks becomes an artefact zone; only while the item is enabled.
void TSigAnalyse::ARTEFACT2Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_ || !ARTEFACT2->isEnabled()) return;
  MarkArtefactZone(s, Review.ArtefactSpanStart, Review.ArtefactSpanEnd);
  Review.SelectionSpans[0] = Review.SelectionSpans[1] = SelectionSpan{};
  Review.SelectionCount = 0;
  Review.ArtefactItemEnabled = false;
  ARTEFACT2->setEnabled(false);
  RepaintAfterEdit();
}

// The editing menu opens: the last row means the found beats again, and "Изтрий всички" names the
// picked class.
void TSigAnalyse::PopupMenu1Popup() {
  Review.PrintMarkMode = false;
  if (Review.VesGroupStepping) SelectRowLabel(kRowVes);
  if (const auto caption = DeleteAllCaption(Review.SelectedBeatCode)) DeleteAll1->setText(*caption);
}

// "Изтрий всички" (F10): the picked beat and every beat of its class.
void TSigAnalyse::DeleteAll1Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  PopupMenu1Popup();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  DeleteBeatsOfClass(engine, Review.SelectedBeatCode);
  Review.ClearSelection();
  QApplication::restoreOverrideCursor();
  RepaintAfterEdit();
}

// "Изтриване на всички събития", after a confirmation.
void TSigAnalyse::SpeedButton22Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  const int answer = zeph::platform::MessageBoxA(
      byLanguage(kDeleteAllEventsQuestion, kDeleteAllEventsQuestionEnglish), byLanguage("Внимание!", "Attention!"),
      zeph::platform::MB_OKCANCEL | zeph::platform::MB_ICONWARNING | zeph::platform::MB_TOPMOST |
          zeph::platform::MB_DEFBUTTON2);
  if (answer != zeph::platform::IDOK) return;
  DeleteAllEvents(s);
  Review.ClearSelection();
  SpeedButton24->setEnabled(true);
  Chart1->Clear();
  PaintEventRows();
  ScrollBar1Change();
}

// "Изтриване на грешно маркирани QRS": on the channel of the last pick (channel 1 before any).
void TSigAnalyse::SpeedButton26Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  DeleteWrongQrs(engine, Review.SelectedChannel == 2 ? 2 : 1, Review.SelectedBeatCode);
  Review.SelectionSpans[0] = SelectionSpan{};
  Review.SelectionCount = 0;
  QApplication::restoreOverrideCursor();
  RepaintAfterEdit();
}

// A double click on the "SVES" label splits NN and SVES anew over the whole record.
void TSigAnalyse::Label27DblClick() {
  AnalysisEngineState& s = analysis_.Analysis;
  if (!s.RecordLoaded || !recordShown_) return;
  AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
  engine.ClassifySves(0, s.N);
  PaintEventRows();
  ScrollBar1Change();
}

// "Измерване": the measuring mode on (time caliper) or off.
void TSigAnalyse::SpeedButton13Click() {
  const bool on = !Review.MeasureMode;
  SetMeasureMode(Review, Caliper, on);
  StatusPanel0->setText(QString::fromUtf8(on ? kMeasureModeText : kAnalyseModeText));
  for (QToolButton* b : {SpeedButton14, SpeedButton15}) b->setVisible(on);
  SpeedButton14->setChecked(false);
  SpeedButton15->setChecked(on);
  Review.CaliperKind = kTimeCaliper;
  ScrollBar1Change();
}
