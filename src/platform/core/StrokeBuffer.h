#pragma once
// The pixels of one stroke of a canvas, kept as runs of rows per column with the bits each flips, so
// that a pixel the stroke covers several times is flipped once, with every bit any of its runs flips.
#include <QImage>
#include <QRgb>

#include <vector>

namespace zeph::platform {

class StrokeBuffer {
 public:
  // Fits the buffer to a picture of `size`; keeps no runs.
  void Fit(QSize size);
  // Rows first .. last - 1 of column x, all inside the picture, flipping `flip`.
  void Add(int x, int first, int last, QRgb flip);
  // Flips each covered pixel of `image` once and empties the buffer.
  void FlipInto(QImage& image);

 private:
  struct Run {
    int first, last;
    QRgb flip;
  };
  void flipColumn(QImage& image, int x, std::vector<Run>& runs);

  std::vector<std::vector<Run>> columns_;
  std::vector<int> used_;      // the columns that have runs
  std::vector<QRgb> rowBits_;  // a column's bits per row while it is flipped; all 0 between columns
};

}  // namespace zeph::platform
