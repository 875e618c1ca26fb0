// The analysis window's dominant templates: the floating panel with the two channels' template
// pictures, its "sinQRS" command and its repaint.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/review/DominantPanel.h"
#include "ecganalysis/review/TemplatePicture.h"
#include "platform/PaintBox.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace zeph::ecganalysis;

// The floating panel holds two template boxes, PaintBox4 for channel 1 and PaintBox7 for channel
// 2, and starts hidden; a double click on either box hides it again.
void TSigAnalyse::BuildTemplatePanel() {
  Panel9 = new QFrame(this);
  Panel9->setObjectName("Panel9");
  Panel9->setFrameShape(QFrame::Panel);
  Panel9->setAutoFillBackground(true);
  auto* templates = new QVBoxLayout(Panel9);
  PaintBox4 = new zeph::platform::PaintBox(Panel9, "PaintBox4");
  PaintBox7 = new zeph::platform::PaintBox(Panel9, "PaintBox7");
  for (auto* box : {PaintBox4, PaintBox7}) {
    box->setFixedSize(kTemplateBoxWidth, kTemplateBoxHeight);
    box->OnDblClick = [this] { Panel9->hide(); };
    templates->addWidget(box);
  }
  Panel9->installEventFilter(this);
  Panel9->adjustSize();
  Panel9->hide();
}

// Opens the panel for the sinus template kind.
void TSigAnalyse::SpeedButton6Click() { ShowDominantPanel(kTemplateKindSinus); }

// Draws each channel's dominant template into its box's canvas, then schedules both boxes to
// repaint.
void TSigAnalyse::PaintTemplates() {
  PaintDominantBox(PaintBox4->Canvas, analysis_.Analysis, 1);
  PaintDominantBox(PaintBox7->Canvas, analysis_.Analysis, 2);
  PaintBox4->update();
  PaintBox7->update();
}
