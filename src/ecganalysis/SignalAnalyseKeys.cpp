// The analysis window's event filter: its keys and the commands they run, whichever control has the
// focus, and the clicks on the overview rows' labels and on the template panel.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/review/OverviewRows.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

using namespace zeph::ecganalysis;

bool TSigAnalyse::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Panel9) Panel9->hide();
    if (watched == EventRows[kRowSves].NameLabel) Label27DblClick();
    return watched == Panel9 || watched == EventRows[kRowSves].NameLabel;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int row = 0; row < kEventRowCount; ++row) {
      if (watched != EventRows[static_cast<std::size_t>(row)].NameLabel) continue;
      // The last row's label carries the menu that deletes every print mark.
      if (row == kRowFound && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopupMenu5->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
      }
      SelectRowLabel(row);
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !isVisible()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (widget != this && !isAncestorOf(widget)) || widget == Edit1) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  return FormKeyDown(key->key(), key->modifiers());
}

// The window's keys, by their virtual-key codes: the event steps, the class commands, the searches,
// the print marks, the restore and the recount.
bool TSigAnalyse::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const AnalysisCommand command = CommandOfKey(key, modifiers);
  if (command == AnalysisCommand::None) return false;
  RunKeyCommand(command);
  return true;
}

void TSigAnalyse::RunKeyCommand(AnalysisCommand command) {
  switch (command) {
    case AnalysisCommand::Recount: RecountEvents(); break;
    case AnalysisCommand::Restore: NewAnalyse1Click(); break;
    case AnalysisCommand::PreviousEvent: SpeedButton5Click(); break;
    case AnalysisCommand::NextEvent: SpeedButton3Click(); break;
    case AnalysisCommand::Delete: Delete1Click(); break;
    case AnalysisCommand::Artefact: ARTEFACT2Click(); break;
    case AnalysisCommand::ToNn: NN1Click(); break;
    case AnalysisCommand::ToPm: PM1Click(); break;
    case AnalysisCommand::ToVes: VES1Click(); break;
    case AnalysisCommand::SearchRobust: Search1Click(SearchMode::Robust); break;
    case AnalysisCommand::SearchNormal: Search1Click(SearchMode::Normal); break;
    case AnalysisCommand::SearchPrecise: Search1Click(SearchMode::Precise); break;
    case AnalysisCommand::ChooseForPrint: SelectforPrint1Click(); break;
    case AnalysisCommand::DeleteAllOfClass: DeleteAll1Click(); break;
    case AnalysisCommand::None: break;
  }
}
