#include "ecganalysis/report/ReportMemo.h"

#include <algorithm>

namespace zeph::ecganalysis {
namespace {

using Width = std::function<int(const QString&)>;

QString PrintableCharacters(const QString& text) {
  QString chars = text.left(kMemoPrintLimit);
  for (QChar& ch : chars)
    if (ch.unicode() < 32) ch = QLatin1Char(' ');
  return chars;
}

QString WithoutLeadingBlanks(const QString& line) {
  qsizetype first = 0;
  while (first < line.size() && line[first] == QLatin1Char(' ')) ++first;
  return line.mid(first);
}

// Widens the line gap by gap, one blank at a time, from its start and again from its second character,
// until it reaches the justified width (width + indent beyond W - 2 x indent, or W itself).
QString Justified(QString line, const Width& width, int w, int d) {
  line = WithoutLeadingBlanks(line);
  if (!line.contains(QLatin1Char(' '))) return line;
  int measured = width(line);
  qsizetype pos = 0;
  while (true) {
    qsizetype gap = line.indexOf(QLatin1Char(' '), pos);
    if (gap < 0) gap = line.indexOf(QLatin1Char(' '), 1);
    line.insert(gap, QLatin1Char(' '));
    const int wider = width(line);
    if (wider + d > w - 2 * d || wider >= w || wider <= measured) break;
    measured = wider;
    pos = gap;
    while (pos < line.size() && line[pos] == QLatin1Char(' ')) ++pos;
  }
  return line;
}

// Where a full line is cut: after the text before its last blank, or, without such a blank, before its
// last character (a word wider than the line), but never before its first character.
qsizetype CutOf(const QString& line, bool& atBlank) {
  const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
  atBlank = blank > 0 && !line.left(blank).trimmed().isEmpty();
  if (atBlank) return blank;
  return std::max<qsizetype>(1, line.size() - 1);
}

}  // namespace

std::vector<QString> JustifiedMemoLines(const QString& text, const Width& width, int w, int d) {
  const QString chars = PrintableCharacters(text);
  std::vector<QString> lines;
  qsizetype start = 0;
  QString line;
  for (qsizetype i = 0; i < chars.size();) {
    line += chars[i];
    if (width(line) <= w - 5 * d) {
      ++i;
      continue;
    }
    bool atBlank = false;
    const qsizetype cut = CutOf(line, atBlank);
    QString cutLine = line.left(cut);
    while (cutLine.endsWith(QLatin1Char(' '))) cutLine.chop(1);
    lines.push_back(atBlank ? Justified(cutLine, width, w, d) : WithoutLeadingBlanks(cutLine));
    start += cut + (atBlank ? 1 : 0);
    i = start;
    line.clear();
  }
  if (!line.isEmpty()) lines.push_back(WithoutLeadingBlanks(line));
  return lines;
}

void PrintMemoJustified(platform::PageCanvas& canvas, const ReportContext& c, const QString& text, int x0, int y0) {
  const int d = std::max(1, c.memoIndent);
  const auto lines = JustifiedMemoLines(
      text, [&](const QString& s) { return canvas.TextWidth(s); }, c.geometry.PrintableWidth(), d);
  const int h = canvas.FontHeight();
  int y = y0 + h;
  for (const QString& line : lines) {
    canvas.TextOut(x0 + d, y, line);
    y += h;
  }
}

}  // namespace zeph::ecganalysis
