#pragma once
// The heading of a list of fixed-width columns (the blood-pressure list's " Sys    Dia      Mbp      Puls
// Time"): its text as it stands, each word drawn over the start of its column in the list's own font.
#include <QLabel>

class QListWidget;

class ListHeading : public QLabel {
 public:
  // Word k stands over character k x `columnChars` of the lines of `list`.
  ListHeading(const QString& text, QListWidget& list, int columnChars, QWidget* parent);

  // Where word k is drawn, in the heading's coordinates.
  int wordLeft(int k) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QListWidget& list_;
  int columnChars_;
};
