/*
 * A pie widget. setSlices and turn store new slices or a rotation stepped modulo 360, then request
 * a repaint. Each paint draws the title, slices, rotation and marks through DrawPie over the
 * widget's rectangle.
 */
#include "diagrams/ApnoeaControls.h"

#include <QPainter>

PieChart::PieChart(const QString& objectName, const QString& title, zeph::diagrams::PieMarks marks, QWidget* parent)
    : QWidget(parent), title_(title), marks_(marks) {
  setObjectName(objectName);
}

void PieChart::setSlices(std::vector<zeph::diagrams::PieSlice> slices) {
  slices_ = std::move(slices);
  update();
}

void PieChart::turn() {
  rotation_ = (rotation_ + 1) % 360;
  update();
}

void PieChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  zeph::diagrams::DrawPie(painter, rect(), title_, slices_, rotation_, marks_);
}
