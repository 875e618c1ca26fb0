// The analysis window's time bar under the overview rows: the record's length, the pictures of the
// day, the night band and the morning, and the hour ruler.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/ReviewWidgets.h"
#include "ecganalysis/review/TimeBar.h"
#include "platform/PaintBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace zeph::ecganalysis;

namespace {
constexpr int kPictureHeight = 8;
constexpr int kMorningWidth = 40;  // Image3 keeps its width; the night's end is moved back by it
}  // namespace

void TSigAnalyse::BuildTimeBar() {
  Panel2 = new QFrame(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedHeight(32);
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(3, 0, 3, 0);
  row->setSpacing(2);
  auto* labels = new QVBoxLayout();
  Label2 = new QLabel(QStringLiteral("Time"), Panel2);
  Label2->setObjectName("Label2");
  Label1 = new QLabel(Panel2);
  Label1->setObjectName("Label1");
  labels->addWidget(Label2);
  labels->addWidget(Label1);
  auto* name = new QWidget(Panel2);
  name->setLayout(labels);
  labels->setContentsMargins(0, 0, 0, 0);
  labels->setSpacing(0);
  name->setFixedWidth(93);
  row->addWidget(name);
  auto* bar = new QWidget(Panel2);
  auto* stack = new QVBoxLayout(bar);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  auto* pictures = new QWidget(bar);
  pictures->setFixedHeight(kPictureHeight);
  for (int i = 0; i < 4; ++i) {
    TimeBarImages[static_cast<std::size_t>(i)] = new QLabel(pictures);
    TimeBarImages[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    TimeBarImages[static_cast<std::size_t>(i)]->hide();
  }
  PaintBox3 = new zeph::platform::PaintBox(bar, "PaintBox3");
  PaintBox3->OnPaint = [this] { PaintHourRuler(); };
  stack->addWidget(pictures);
  stack->addWidget(PaintBox3, 1);
  row->addWidget(bar, 1);
  auto* spare = new QWidget(Panel2);
  spare->setFixedWidth(70);
  row->addWidget(spare);
}

// The pictures of the night band laid side by side; the stored start of the night stays as it is,
// even before the record's start, and only the pictures clip it.
void TSigAnalyse::ShowNightBand() {
  AnalysisEngineState& s = analysis_.Analysis;
  const NightBandLayout layout =
      LayoutNightBand(s.N, s.SamplesPerRowPixel, s.NightStartSample, s.NightEndSample, kMorningWidth);
  s.NightEndSample = layout.nightEndSample;
  for (int i = 0; i < 4; ++i) {
    QLabel* image = TimeBarImages[static_cast<std::size_t>(i)];
    const int width = layout.widths[static_cast<std::size_t>(i)];
    image->setGeometry(layout.lefts[static_cast<std::size_t>(i)], 0, std::max(width, 1), kPictureHeight);
    image->setPixmap(QPixmap::fromImage(TimeBarPicture(i == 3 ? 0 : i, QSize(std::max(width, 1), kPictureHeight))));
    image->setVisible(layout.shown[static_cast<std::size_t>(i)] && width > 0);
  }
  Label1->setText(DurationLabel(s.RecordHoursForReport, s.RecordMinutes));
}

void TSigAnalyse::PaintHourRuler() {
  const AnalysisEngineState& s = analysis_.Analysis;
  QImage& image = PaintBox3->Canvas.image();
  image.fill(palette().color(QPalette::Window));
  if (s.RecordLoaded && recordShown_) {
    QPainter painter(&image);
    ::zeph::ecganalysis::PaintHourRuler(
        painter, image.size(), HourTicks(s.N, s.SamplesPerRowPixel, s.RecordStartHour, s.RecordStartMinute));
  }
  PaintBox3->update();
}
