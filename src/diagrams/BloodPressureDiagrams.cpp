// "&BP Holter": "BPR1.dat" read, its trend with the measurement list on the main paint box, a click
// in the trend selecting a line of the list, and the eight histograms on the Charts window.
#include "diagrams/DiagramsMainForm.h"

#include "diagrams/ChartForm.h"
#include "platform/PaintBox.h"
#include "platform/WindowFrame.h"
#include "platform/WindowFront.h"
#include "shell/core/Language.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>

using namespace zeph::diagrams;

void DiagramsMainForm::BPHolter1Click() { monitor().CloseMonitorWindow(); }

void DiagramsMainForm::LoadBpFile() {
  viewer().ClearMainPaintBox(0);
  shell().setDiagramPaintEnabled(0);
  QFile file(QDir(shell().watchFolder()).filePath("BPR1.dat"));
  if (!file.exists()) {
    BpDiagramReady = 0;
    BpDataPresent = 0;
    shell().ShowNotice("BPressure not present in the report!");
    shell().setViewMode(0);
    return;
  }
  // The trend takes the main area on the screen; a printout reads the file and leaves the windows.
  if (PrintingReport == 0) viewer().HideGraphicWindows();
  if (!file.open(QIODevice::ReadOnly)) {
    BpDiagramReady = 0;
    BpDataPresent = 0;
    shell().ShowNotice("BPR1.dat: " + file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  BpFile = ReadBpData(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
  BpDataPresent = 1;
  if (!BpFile.present) {
    BpDataPresent = 0;
    shell().ShowNotice("NO DATA IN BLOOD PRESSURE FILE...!");
    return;
  }
  if (PrintingReport != 0) return;
  BpDiagramReady = 1;
  if (shell().viewMode() != 7) return;
  // The trend takes the place of the apnoea summary's panels, which would cover it.
  shell().HideAnalysisPanels();
  report().EnableReportCheckBox("CheckBox5");
  ShowNewDiagram(diagram_kind::BloodPressure);
}

BpDiagramOutcome DiagramsMainForm::drawBp(DiagramSurface& s, bool printing, std::function<DiagramSurface*()> nextPage) {
  if (!printing) viewer().HideGraphicWindows();
  BpDiagramInput in;
  in.data = &BpFile;
  in.languageIndex = LanguageIndex;
  in.printing = printing;
  in.printTable = DiagramToPrinter == 1;
  in.nextPage = std::move(nextPage);
  BpDiagramOutcome drawn = DrawBpDiagram(s, Frame, in);
  BpMeasurementX = drawn.positions;
  return drawn;
}

void DiagramsMainForm::showBpList(const BpDiagramOutcome& drawn) {
  mainWindow().PaintBox1->update();
  const int top = mainWindow().PaintBox1->y() + drawn.listTop;
  ListBox2->clear();
  for (const QString& line : drawn.listLines) ListBox2->addItem(line);
  const int width = std::max(ListBox2->fontMetrics().horizontalAdvance(QString(28, 'M')), Label11->sizeHint().width());
  ListBox2->setGeometry(drawn.listLeft, top, width, std::max(40, drawn.listHeight));
  const int labelHeight = Label11->sizeHint().height();
  Label11->setGeometry(drawn.listLeft, top - labelHeight, width, labelHeight);
  ListBox2->show();
  Label11->show();
  ListBox2->raise();
  Label11->raise();
}

void DiagramsMainForm::BPTrendDiagram2Click() {
  LoadBpFile();
  if (BpDiagramReady == 1) {
    report().EnableReportCheckBox("CheckBox5");
    ShowNewDiagram(diagram_kind::BloodPressure);
  }
  BpDiagramReady = 0;
}

void DiagramsMainForm::BPHistogram2Click() {
  LoadBpFile();
  if (BpDiagramReady == 1) report().EnableReportCheckBox("CheckBox5");
  if (BpDiagramReady == 1 && Charts) {
    Charts->SetHistograms(CountBpHistograms(BpFile));
    const QWidget* client = mainWindow().Client;
    const int top = int(mainWindow().Bevel1->height() * 2.1);
    const QPoint origin = client->mapToGlobal(QPoint(0, top));
    // The whole window, its frame included, over the client area below the tool bar.
    zeph::platform::PlaceFrame(*Charts, QRect(origin, QSize(client->width(), std::max(200, client->height() - top))),
                               *mainWindow().Window);
    zeph::platform::ShowInFront(*Charts);
  }
  BpDiagramReady = 0;
}

void DiagramsMainForm::PaintBox1MouseDown(int x, int y) {
  const auto click = BpClickLine(x, y, Frame, BpMeasurementX);
  if (!click) return;
  ListBox2->scrollToItem(ListBox2->item(std::min(click->topIndex, std::max(0, ListBox2->count() - 1))),
                         QAbstractItemView::PositionAtTop);
  ListBox2->setCurrentRow(click->selected);
}
