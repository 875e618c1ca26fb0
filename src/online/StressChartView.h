#pragma once
// A chart of the stress test on a form: it shows a ChartModel drawn by the shared chart drawing and
// reports a mouse press as the time-axis value under it.
#include "online/stress/StressCharts.h"

#include <QWidget>

#include <functional>

class TStressChart : public QWidget {
  Q_OBJECT
 public:
  explicit TStressChart(const QString& objectName, QWidget* parent = nullptr);

  void setChart(zeph::online::ChartModel chart);
  const zeph::online::ChartModel& chart() const { return chart_; }
  // The x value of the axis under a pixel column of the widget.
  double valueAt(int x) const;
  // A mouse press at an axis value.
  std::function<void(double value)> OnMouseDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  zeph::online::ChartModel chart_;
};
