#pragma once
// A pie chart of the apnoea summary on the main window ("Time Spent in Apnoea", "Events Allocation
// [s]"): its slices turn by a degree at a time.
#include "diagrams/core/PieDrawing.h"

#include <QWidget>

class PieChart : public QWidget {
  Q_OBJECT
 public:
  PieChart(const QString& objectName, const QString& title, zeph::diagrams::PieMarks marks, QWidget* parent);

  void setSlices(std::vector<zeph::diagrams::PieSlice> slices);
  const std::vector<zeph::diagrams::PieSlice>& slices() const { return slices_; }
  // Turns the pie by one degree (360 becomes 0).
  void turn();
  int rotation() const { return rotation_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  zeph::diagrams::PieMarks marks_;
  std::vector<zeph::diagrams::PieSlice> slices_;
  int rotation_ = 0;
};
