// Windows and controls grow to their texts when shown; what already fits, or has no room to grow,
// keeps its place.
#include "platform/WindowFit.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using zeph::platform::titleBarWidth;

namespace {

const QString kLong = QString::fromUtf8("Автоматичен режим на обработка");

template <class W>
W* placed(QWidget* parent, const QString& text, QRect at) {
  auto* widget = new W(text, parent);
  widget->setGeometry(at);
  return widget;
}

}  // namespace

TEST(WindowFit, AShownWindowGrowsUntilItsTitleAndItsControlsTextsFit) {
  QDialog window;
  window.setWindowTitle(QString::fromUtf8("КОНФИГУРИРАНЕ НА СЕРИЕН ИНТЕРФЕЙС RS232"));
  window.setFixedSize(150, 120);
  auto* group = placed<QGroupBox>(&window, "", QRect(4, 4, 140, 80));
  auto* radio = placed<QRadioButton>(group, kLong, QRect(8, 20, 60, 20));
  auto* label = placed<QLabel>(&window, kLong, QRect(4, 90, 40, 20));
  window.show();
  EXPECT_GE(radio->width(), radio->sizeHint().width());
  EXPECT_GE(label->width(), label->sizeHint().width());
  EXPECT_GE(group->width(), radio->geometry().right() + 1);
  EXPECT_GE(window.width(), titleBarWidth(window.windowTitle()));
  EXPECT_GE(window.width(), group->geometry().right() + 1);
  EXPECT_EQ(window.minimumWidth(), window.maximumWidth()) << "a fixed-size window stays fixed";
}

TEST(WindowFit, AControlWithANeighbourBesideItAndOneThatFitsKeepTheirPlaces) {
  QDialog window;
  window.setWindowTitle("Set");
  window.resize(400, 100);
  auto* blocked = placed<QRadioButton>(&window, kLong, QRect(8, 8, 60, 20));
  auto* neighbour = placed<QPushButton>(&window, "OK", QRect(72, 8, 60, 20));
  auto* fitting = placed<QPushButton>(&window, "GR1", QRect(8, 40, 60, 20));
  // Two controls shown in turn at one place do not block each other.
  auto* first = placed<QLabel>(&window, "ECG2", QRect(8, 70, 30, 20));
  auto* second = placed<QLabel>(&window, "Pulse Wave", QRect(8, 70, 30, 20));
  window.show();
  EXPECT_EQ(blocked->geometry(), QRect(8, 8, 60, 20));
  EXPECT_EQ(neighbour->geometry(), QRect(72, 8, 60, 20));
  EXPECT_EQ(fitting->geometry(), QRect(8, 40, 60, 20));
  EXPECT_GE(first->width(), first->sizeHint().width());
  EXPECT_GE(second->width(), second->sizeHint().width());
  EXPECT_EQ(window.width(), 400);
}

TEST(WindowFit, ALaidOutWindowTakesItsTitlesWidthAndANewTitleIsFittedAsWell) {
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QPushButton("OK"));
  window.setWindowTitle("Number of Graphics");
  window.show();
  EXPECT_GE(window.width(), titleBarWidth("Number of Graphics"));
  const QString longer = QString::fromUtf8("Брой графики в първия графичен прозорец");
  window.setWindowTitle(longer);
  EXPECT_GE(window.width(), titleBarWidth(longer));
}

TEST(WindowFit, AWindowWithoutATitleBarKeepsItsOwnWidth) {
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QPushButton("OK"));
  const QString title = QString::fromUtf8("Велоергометричен тест по ASTRAND");
  window.setWindowTitle(title);
  window.show();
  EXPECT_LT(window.width(), titleBarWidth(title));
  EXPECT_LT(window.minimumWidth(), titleBarWidth(title));
}

// Controls in a layout nested in their container's layout are the layout's to size: fitting leaves
// them and their container as the layout made them (a container given its children's right edge as
// its least width would keep a window from ever being narrower).
TEST(WindowFit, ControlsOfANestedLayoutAreLeftToTheirLayout) {
  QDialog window;
  window.setWindowTitle("Set");
  auto* outer = new QVBoxLayout(&window);
  auto* line = new QHBoxLayout;
  outer->addLayout(line);
  auto* container = new QWidget;
  line->addWidget(container);
  auto* lines = new QVBoxLayout(container);
  auto* row = new QHBoxLayout;
  lines->addLayout(row);
  auto* label = new QLabel(kLong);
  row->addWidget(label);
  row->addWidget(new QPushButton("OK"));
  window.resize(600, 100);
  window.show();
  label->resize(container->width() + 50, label->height());  // beyond its container, as no layout leaves it
  zeph::platform::fitWindowToTexts(&window);
  EXPECT_EQ(container->minimumWidth(), 0);
  EXPECT_EQ(window.minimumWidth(), window.layout()->totalMinimumSize().width());
}
