// The main form's results panel Panel6 and its two-column value list ValueListEditor1: a cell chosen
// in the value column moves the playback track bar.
#include "shell/ShellMainForm.h"

#include <QFrame>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 240, kPanelHeight = 160, kMargin = 4;
constexpr int kValueColumn = 1;
constexpr std::int32_t kStartOfRecord = 350;

}  // namespace

// As its designed list, the value list holds no rows: only its one empty line below the titles
// ("Results", "dim"), which the language switch re-captions. The panel stands at the right below the
// tool bar until a view clears the main paint box.
void ShellMainForm::BuildResultsPanel() {
  Panel6 = new QFrame(Client);
  Panel6->setObjectName("Panel6");
  Panel6->setFrameShape(QFrame::Panel);
  Panel6->setFrameShadow(QFrame::Raised);
  ValueListEditor1 = new QTableWidget(1, 2, Panel6);
  ValueListEditor1->setObjectName("ValueListEditor1");
  ValueListEditor1->setHorizontalHeaderLabels({"Results", "dim"});
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(Panel6);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(ValueListEditor1);
  QObject::connect(ValueListEditor1, &QTableWidget::currentCellChanged, Window,
                   [this](int row, int column) { ValueListEditor1SelectCell(column, row + 1); });
  LayOutResultsPanel();
}

void ShellMainForm::LayOutResultsPanel() {
  if (!Panel6) return;
  Panel6->setGeometry(std::max(0, Client->width() - kPanelWidth - kMargin), Bevel1->height() + kMargin, kPanelWidth,
                      kPanelHeight);
  Panel6->raise();
}

// Rows are counted as the list counts them, the title row being row 0.
void ShellMainForm::ValueListEditor1SelectCell(int column, int row) {
  if (column != kValueColumn) return;
  if (row == 1) viewer().setTrackBarPosition(kStartOfRecord);
  else if (row == 2 || row == 4) viewer().setTrackBarPosition(0);
}
