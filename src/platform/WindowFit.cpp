#include "platform/WindowFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace zeph::platform {
namespace {

// The window manager's icon, minimise, maximise and close buttons and their margins.
constexpr int kTitleBarDecoration = 110;
// Room between a group box's frame and its title.
constexpr int kGroupTitleMargin = 24;

// The layout or one of the layouts nested in it places `widget`.
bool layoutHolds(const QLayout* layout, const QWidget* widget) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) return true;
    if (const QLayout* nested = item->layout(); nested && layoutHolds(nested, widget)) return true;
  }
  return false;
}

bool placedByCoordinates(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return parent && (!parent->layout() || !layoutHolds(parent->layout(), widget));
}

QString withoutMnemonic(QString text) {
  static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
  return text.replace(mnemonic, QStringLiteral("\\1"));
}

// The width the widget's text needs, with the style's room around it; 0 for widgets without text.
// (A push button's own size hint is no measure: the style gives every push button at least 80
// pixels, which a tool-bar button of 27 pixels does not need for "GR1".)
int textWidth(const QWidget* widget) {
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    return group->title().isEmpty() ? 0 : QFontMetrics(group->font()).horizontalAdvance(withoutMnemonic(group->title())) + kGroupTitleMargin;
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    // Wrapped labels and pictures choose their own shape.
    if (label->wordWrap() || label->text().isEmpty()) return 0;
    return label->sizeHint().width();
  }
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!button || button->text().isEmpty()) return 0;
  if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
    return button->sizeHint().width();
  }
  // Push and tool buttons draw their text centred, a frame's width from each edge.
  const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
  return icon + QFontMetrics(button->font()).horizontalAdvance(withoutMnemonic(button->text())) + 6;
}

// Something else than the widget itself already standing in the strip it would grow into.
bool growthIsFree(const QWidget* widget, int width) {
  const QRect now = widget->geometry();
  const QRect grown(now.topLeft(), QSize(width, now.height()));
  for (const QObject* object : widget->parentWidget()->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(object);
    if (!sibling || sibling == widget || sibling->isWindow()) continue;
    // A sibling that shares the widget's place (two controls shown in turn) is not in the way.
    if (sibling->geometry().intersects(now)) continue;
    if (sibling->geometry().intersects(grown)) return false;
  }
  return true;
}

void growToWidth(QWidget* widget, int width) {
  if (widget->width() >= width) return;
  if (widget->minimumWidth() == widget->maximumWidth()) {
    widget->setFixedWidth(width);
  } else {
    widget->setMinimumWidth(std::max(widget->minimumWidth(), std::min(width, widget->maximumWidth())));
    widget->resize(width, widget->height());
  }
}

void fitControls(QWidget* container) {
  for (QObject* object : container->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    fitControls(child);
    const int needed = textWidth(child);
    if (needed > child->width() && placedByCoordinates(child) && growthIsFree(child, needed)) {
      child->resize(needed, child->height());
    }
  }
  // A container placed by coordinates (and a window that is not maximised) holds what was placed
  // in it.
  if (container->isWindow() ? container->isMaximized() || container->isFullScreen() : !placedByCoordinates(container)) {
    return;
  }
  int right = 0;
  for (QObject* object : container->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child && !child->isWindow() && !child->isHidden() && placedByCoordinates(child)) {
      right = std::max(right, child->geometry().right() + 1);
    }
  }
  if (right > container->width()) growToWidth(container, right);
}

}  // namespace

int titleBarWidth(const QString& title) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarDecoration;
}

void fitWindowToTexts(QWidget* window) {
  // A window that is not shown yet is fitted when it shows: a dialog that sets its title while it is
  // built has no size of its own yet, and a width given then would keep its layout from sizing it.
  if (!window || !window->isWindow() || !window->isVisible()) return;
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return;
  fitControls(window);
  // A window without a title bar shows no title: its width stays its own (the patient-data page
  // would otherwise keep the width of the longest title it ever had).
  const bool titleShown = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
  if (titleShown && !window->isMaximized() && !window->isFullScreen()) growToWidth(window, titleBarWidth(window->windowTitle()));
}

void fitAllWindowsToTexts() {
  for (QWidget* window : QApplication::topLevelWidgets()) fitWindowToTexts(window);
}

void adjustToLayout(QWidget& window) {
  // findChildren lists a parent before its children: backwards, every layout comes before the one
  // that holds its widget. What the window does not show takes no part in its size.
  const QList<QWidget*> widgets = window.findChildren<QWidget*>();
  for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
    QWidget* widget = *it;
    if (QLayout* layout = widget->layout(); layout && !widget->isWindow() && widget->isVisibleTo(&window)) {
      layout->activate();
    }
  }
  if (QLayout* layout = window.layout()) layout->activate();
  window.adjustSize();
}

}  // namespace zeph::platform
