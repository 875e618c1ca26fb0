/*
 * Records the pixels of one stroke as runs of rows in each column, then XOR-flips them into a
 * 32-bit image. Fit must come first, because it sizes the column and row tables that Add and
 * flipColumn index without checks. Add lists each newly touched column in used_, so FlipInto
 * visits only those columns. When a column has several runs, flipColumn first ORs their bits per
 * row into rowBits_, so a pixel that several runs cover is flipped once.
 */
#include "platform/core/StrokeBuffer.h"

#include <algorithm>

namespace zeph::platform {

void StrokeBuffer::Fit(QSize size) {
  // Clearing only the used columns before resizing is enough: no other column holds runs, and the
  // columns that resize keeps start the next stroke empty.
  for (const int x : used_) columns_[static_cast<std::size_t>(x)].clear();
  used_.clear();
  columns_.resize(static_cast<std::size_t>(std::max(size.width(), 0)));
  rowBits_.assign(static_cast<std::size_t>(std::max(size.height(), 0)), 0);
}

void StrokeBuffer::Add(int x, int first, int last, QRgb flip) {
  // An empty range or zero bits would flip nothing; returning here also keeps the column out of
  // used_.
  if (first >= last || flip == 0) return;
  std::vector<Run>& runs = columns_[static_cast<std::size_t>(x)];
  if (runs.empty()) used_.push_back(x);
  // A line's pixels in one column come one after another: they grow the column's last run.
  if (!runs.empty() && runs.back().flip == flip && first <= runs.back().last && last >= runs.back().first) {
    // The runs must carry the same bits and overlap or touch: with [3,5) held, adding [5,8) gives
    // [3,8).
    runs.back().first = std::min(runs.back().first, first);
    runs.back().last = std::max(runs.back().last, last);
    return;
  }
  runs.push_back({first, last, flip});
}

void StrokeBuffer::FlipInto(QImage& image) {
  for (const int x : used_) flipColumn(image, x, columns_[static_cast<std::size_t>(x)]);
  used_.clear();
}

void StrokeBuffer::flipColumn(QImage& image, int x, std::vector<Run>& runs) {
  auto* bits = reinterpret_cast<QRgb*>(image.bits()) + x;
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  auto flip = [&](int row, QRgb with) {
    QRgb& pixel = bits[row * stride];
    // XOR with the bits and force alpha to opaque. For example, 0xFF102030 flipped with 0x00FFFFFF
    // becomes 0xFFEFDFCF.
    pixel = 0xFF000000u | (pixel ^ with);
  };
  if (runs.size() == 1) {
    for (int row = runs[0].first; row < runs[0].last; ++row) flip(row, runs[0].flip);
  } else {
    // The scan covers only the rows between the lowest first and the highest last, and zeroes each
    // entry as it reads it. That keeps rowBits_ all 0 for the next column.
    int top = runs[0].first, bottom = runs[0].last;
    for (const Run& run : runs) {
      top = std::min(top, run.first);
      bottom = std::max(bottom, run.last);
      for (int row = run.first; row < run.last; ++row) rowBits_[static_cast<std::size_t>(row)] |= run.flip;
    }
    for (int row = top; row < bottom; ++row) {
      QRgb& with = rowBits_[static_cast<std::size_t>(row)];
      if (with != 0) flip(row, with);
      with = 0;
    }
  }
  runs.clear();
}

}  // namespace zeph::platform
