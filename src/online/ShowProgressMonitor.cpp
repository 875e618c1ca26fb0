// The monitor's parts of the progress window: the bands' paint box and its "Patient Data Panel " menu,
// the value boxes, the heart, breath and SpO2 pictures, the filter box and the stress test's clocks.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "platform/PaintBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <functional>

namespace {

// The monitor's small pictures, drawn here on black: a red heart, lime breath waves, a fuchsia ring.
QPixmap picture(int size, const std::function<void(QPainter&, double)>& draw) {
  // The whole square is black before the shape is drawn, so the antialiased edges blend into
  // black.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::black);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, size);
  return pixmap;
}

QPixmap heartPicture(int size) {
  // Both curves start or end at the bottom tip (s/2, 0.85s) and meet at the top notch (s/2, 0.3s);
  // at size 32 the tip is at (16, 27.2) and the notch at (16, 9.6).
  return picture(size, [](QPainter& p, double s) {
    QPainterPath heart;
    heart.moveTo(s / 2, s * 0.85);
    heart.cubicTo(s * 0.05, s * 0.55, s * 0.1, s * 0.12, s / 2, s * 0.3);
    heart.cubicTo(s * 0.9, s * 0.12, s * 0.95, s * 0.55, s / 2, s * 0.85);
    p.fillPath(heart, QColor(220, 0, 0));
  });
}

QPixmap breathPicture(int size) {
  return picture(size, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(0, 255, 0), 2));
    // Three waves at y = 0.3s, 0.5s and 0.7s, which is 9.6, 16 and 22.4 at size 32; each one runs
    // from x = 2 to s - 2, first rising and then falling.
    for (int row = 0; row < 3; ++row) {
      QPainterPath wave;
      const double y = s * (0.3 + 0.2 * row);
      wave.moveTo(2, y);
      wave.cubicTo(s * 0.3, y - s * 0.15, s * 0.6, y + s * 0.15, s - 2, y);
      p.drawPath(wave);
    }
  });
}

QPixmap ringPicture(int size) {
  return picture(size, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(255, 0, 255), 3));
    // The 3 px pen is centred on the ellipse's edge, so a 3 px inset keeps it inside the pixmap;
    // at size 16 the ring is 10 by 10 at (3, 3).
    p.drawEllipse(QRectF(3, 3, s - 6, s - 6));
  });
}

constexpr int kPictureSize = 32;

}  // namespace

void TProgressForm::BuildMonitor() {
  using zeph::platform::PaintBox;
  PaintBox1 = new PaintBox(this, "PaintBox1");
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PatientDataPanel1 = PopupMenu1->addAction(QString::fromUtf8("Patient Data Panel "));
  PatientDataPanel1->setObjectName("PatientDataPanel1");
  connect(PatientDataPanel1, &QAction::triggered, this, [this] { PatientDataPanel1Click(); });
  // The request gives a position in the box's own coordinates, but popup needs screen coordinates.
  connect(PaintBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(PaintBox1->mapToGlobal(at)); });
  // Only slots 1 to 6 are filled here; slot 0 is left as it was.
  for (int n = 1; n <= 6; ++n) ListBoxes[static_cast<std::size_t>(n)] = new PaintBox(this, QString("ListBox%1").arg(n));
  auto label = [this](const char* name, const QPixmap& pixmap) {
    auto* image = new QLabel(this);
    image->setObjectName(name);
    image->setPixmap(pixmap);
    image->resize(pixmap.size());
    return image;
  };
  Image1 = label("Image1", heartPicture(kPictureSize));
  Image2 = label("Image2", breathPicture(kPictureSize));
  Shape1 = label("Shape1", ringPicture(kPictureSize / 2));
  CheckBox8 = new QCheckBox(QString::fromUtf8("Филтър"), this);
  CheckBox8->setObjectName("CheckBox8");
  CheckBox8->setStyleSheet("QCheckBox { color: white; background: black; }");
  CheckBox8->adjustSize();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Neither timer is started here.
  Timer1->setInterval(1000);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(1500);
  // Every part built here starts hidden.
  for (QWidget* part : std::initializer_list<QWidget*>{PaintBox1, Image1, Image2, Shape1, CheckBox8}) part->hide();
  for (int n = 1; n <= 6; ++n) ListBox(n)->hide();
}

void TProgressForm::PaintBox1Paint() {
  online_.monitorEngine().Repaint();
  PaintBox1->update();
}

void TProgressForm::PatientDataPanel1Click() {
  online_.recorder().setRecordStarted(false);
  TimeEdit->hide();
  TimeLabel->hide();
  // The ID number field can only be edited when a stress run is chosen.
  Edit5->setEnabled(StressRunChosen());
  // With this flag set to 1, the page's OK sends the patient block through SendPatientBlockOnLine,
  // which pauses the stream while it sends.
  online_.PatientPanelOnLine = 1;
  // Confirming the page sends the patient block to the recorder again.
  online_.import().setSendPatientToRecorder(true);
  ShowPageOverMonitor(0);
}
