// The report form's grid contrast panel: the grey levels of the printed grid's 1 mm, 5 mm and 10 mm
// lines on three scroll bars, their preview, the printed test page of grey levels and "grid_set.dat".
#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/PrintReport.h"
#include "ecganalysis/report/ReportGrid.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"
#include "platform/PrinterPageSink.h"
#include "shell/core/Language.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>

using namespace zeph::ecganalysis;

namespace {

// Only the low eight bits are kept; within the bars' 0 to 255 range the value is unchanged, e.g.
// 200 stays 200.
std::uint8_t LowByte(const QScrollBar* bar) { return static_cast<std::uint8_t>(bar->value() & 0xFF); }

}  // namespace

void TForm6::LoadGridSettings() {
  // On a failed read the error is shown, and the bars are still set from whatever GridGreyLevels
  // holds.
  if (!zeph::ecganalysis::LoadGridSettings(ArchiveFolder(), GridGreyLevels))
    zeph::platform::MessageBoxA(byLanguage("Файлът grid_set.dat не може да бъде прочетен.", "grid_set.dat cannot be read."),
                                windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
  ScrollBar1->setValue(GridGreyLevels.level[0]);
  ScrollBar2->setValue(GridGreyLevels.level[1]);
  ScrollBar3->setValue(GridGreyLevels.level[2]);
}

void TForm6::SaveGridSettings() {
  // The levels saved are the bars' current values, so moves made in the panel are what is written.
  GridGreyLevels.level = {LowByte(ScrollBar1), LowByte(ScrollBar2), LowByte(ScrollBar3)};
  QString error;
  if (!zeph::ecganalysis::SaveGridSettings(ArchiveFolder(), GridGreyLevels, &error))
    zeph::platform::MessageBoxA(
        byLanguage("Файлът grid_set.dat не може да бъде записан: ", "grid_set.dat cannot be written: ") + error,
        windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
}

void TForm6::SpeedButton1Click() {
  // The same button opens the panel and, pressed again, saves and closes it. "PRINT" and "SetUp"
  // stay disabled while it is open.
  const bool opening = panelPages_->currentWidget() != Panel9;
  if (opening) {
    BitBtn1->setEnabled(false);
    SpeedButton3->setEnabled(false);
    SpeedButton1->setText(byLanguage("Запиши настр.", "Save settings"));
    panelPages_->setCurrentWidget(Panel9);
    Edit3->setText(QString::number(ScrollBar1->value()));
    Edit4->setText(QString::number(ScrollBar2->value()));
    Edit5->setText(QString::number(ScrollBar3->value()));
    // The preview rectangle is taken when the panel opens; before that it is all zeros.
    GridPreviewRect = {PaintBox1->x(), PaintBox1->y(), PaintBox1->width(), PaintBox1->height()};
    PaintBox1Paint();
  } else {
    panelPages_->setCurrentIndex(0);
    SpeedButton1->setText(byLanguage("Контраст мрежа", "Grid contrast"));
    SaveGridSettings();
    BitBtn1->setEnabled(true);
    SpeedButton3->setEnabled(true);
  }
  // Runs on both paths: after saving it rereads the file, and on opening the bars return to the
  // stored levels, each setValue repainting the preview.
  LoadGridSettings();
}

void TForm6::ScrollBarChange(int bar) {
  QLineEdit* edits[] = {Edit3, Edit4, Edit5};
  QScrollBar* bars[] = {ScrollBar1, ScrollBar2, ScrollBar3};
  edits[bar - 1]->setText(QString::number(bars[bar - 1]->value()));
  PaintBox1Paint();
}

void TForm6::PaintBox1Paint() {
  zeph::ecganalysis::GridGreyLevels shown;
  shown.level = {LowByte(ScrollBar1), LowByte(ScrollBar2), LowByte(ScrollBar3)};
  // At 96 pixels per inch one millimetre is 96 / 25.4, about 3.78 pixels.
  const float pixelsPerMm = static_cast<float>(analysis_.shell().screenPixelsPerInch() / 25.4);
  const auto& [left, top, width, height] = GridPreviewRect;
  DrawGridPreview(PaintBox1->Canvas, shown, pixelsPerMm, true, left, top, width, height);
  PaintBox1->update();
}

void TForm6::SpeedButton2Click() {
  if (!ChoosePrinter()) return;
  zeph::platform::PrinterPageSink sink(Printer());
  zeph::platform::PageCanvas* page = sink.BeginPage();
  // When the page cannot begin, nothing is drawn, but Finish still runs and its error is shown if
  // it fails.
  if (page) {
    PrintGreyTestPage(*page, zeph::ecganalysis::SetupPrinterMetrics(sink.Metrics()));
    sink.EndPage();
  }
  if (!sink.Finish())
    zeph::platform::MessageBoxA(byLanguage("Печатът не завърши: ", "Printing did not complete: ") + sink.Error(),
                                windowTitle(), zeph::platform::MB_OK | zeph::platform::MB_ICONERROR);
}
