/*
 * Lays out and prints the report's first page: the patient head, the anamnesis and diagnosis
 * boxes, and the results table. ResultsTable turns ReportStatistics into text cells placed in
 * millimetres through TableBuilder. Each row gives one entry per column of kColumnsMm, and an
 * empty entry just holds its column. PrintResultsPage draws the head and the two memo boxes, fills
 * stats.StartTime, then prints each cell in a font style chosen by its kind and closes with the
 * footer. StartTime has to be set before ResultsTable runs, because the table's second row reads
 * it.
 */
#include "ecganalysis/report/ResultsPage.h"

#include "ecganalysis/report/ReportMemo.h"

#include <array>
#include <initializer_list>

namespace zeph::ecganalysis {
namespace {

using platform::PageCanvas;

// The right block's last two columns stand at 150 and 170 mm, so that its widest cells (the bold
// "Макс.бр./h|СЧ", some 18 mm at 8 points) end inside the right rule of a page 200 mm wide.
constexpr int kColumnsMm[8] = {25, 50, 65, 80, 105, 135, 150, 170};

// Cells carry no position until Row assigns one; H and L look up label slots in the builder's
// language, and V takes text or a number.
struct TableBuilder {
  ReportLanguage language;
  std::vector<ResultCell> cells;

  ResultCell H(int slot) const { return {0, 0, ReportLabel(language, slot), CellStyle::Heading}; }
  ResultCell L(int slot) const { return {0, 0, ReportLabel(language, slot), CellStyle::Label}; }
  static ResultCell V(const QString& text) { return {0, 0, text, CellStyle::Value}; }
  static ResultCell V(std::int64_t number) { return V(QString::number(number)); }
  static ResultCell None() { return {}; }

  // The column advances for every entry, empty ones included, so a None keeps the cells after it
  // in their own columns; every row here passes eight entries.
  void Row(int yMm, std::initializer_list<ResultCell> row) {
    int column = 0;
    for (ResultCell cell : row) {
      // Any cell with empty text is dropped, not only None; an empty pacemakerText, for example,
      // prints nothing in its place.
      if (!cell.text.isEmpty()) {
        cell.xMm = kColumnsMm[column];
        cell.yMm = yMm;
        cells.push_back(cell);
      }
      ++column;
    }
  }
};

}  // namespace

QString PerHourText(std::int64_t perHour, ReportLanguage language) {
  return words::kAverage.In(language) + QString::number(perHour) + words::kPerHour.In(language);
}

// For example, MaxPerHour 7 in clock hour 14 gives "7/14" followed by the clock-hour word; zero or
// less gives "-".
QString MaxPerHourText(const EpisodeStatistics& e, ReportLanguage language) {
  if (e.MaxPerHour <= 0) return QStringLiteral("-");
  return QString::number(e.MaxPerHour) + "/" + QString::number(e.MaxPerHourClockHour) + words::kClockHour.In(language);
}

std::vector<ResultCell> ResultsTable(const ReportStatistics& s, ReportLanguage language, std::int64_t recordSamples,
                                     const QString& pacemakerText) {
  TableBuilder t{language, {}};
  auto H = [&](int slot) { return t.H(slot); };
  auto L = [&](int slot) { return t.L(slot); };
  auto V = [](auto value) { return TableBuilder::V(value); };
  const ResultCell none = TableBuilder::None();
  const QString dash = QStringLiteral("-");
  // Widened to 64 bits so the product by 100 below cannot overflow. For example, 900 NN beats and
  // 100 paced beats give 100*100/1000 = 10, shown as "10%", truncated toward zero.
  const std::int64_t beats = std::int64_t{s.NnCount} + s.PmCount;
  const QString pacedShare = beats == 0 ? dash : QString::number(std::int64_t{s.PmCount} * 100 / beats) + "%";
  const QString pauseAverage = PerHourText(PerHourAverage(s.Pause.Count, recordSamples), language);
  // A mean heart rate of zero or below prints as a dash instead of 0.
  const ResultCell meanHr = s.MeanHr > 0 ? V(s.MeanHr) : V(dash);
  // The longest episode in the right block: its time, length and heart rate under "Num/Time",
  // "Event/h.|Len" and "Max No/h|HR", as the highest rate's episode below it; three dashes without one.
  const std::array<ResultCell, 3> noEpisode{V(dash), V(dash), V(dash)};
  // An episode kind with no episodes (Count 0 or less) fills all three columns with dashes.
  auto timed = [&](const EpisodeStatistics& e) {
    if (e.Count <= 0) return noEpisode;
    return std::array<ResultCell, 3>{V(e.LongestTime), V(e.LongestSeconds), V(e.LongestHr)};
  };
  auto extreme = [&](const EpisodeStatistics& e) {
    if (e.Count <= 0) return noEpisode;
    return std::array<ResultCell, 3>{V(e.ExtremeTime), V(e.ExtremeSeconds), V(e.ExtremeHr)};
  };
  // The longest episode in the left block: its heart rate, time and length under "No|HR", "Time" and
  // "Period", as the extreme rate's episode below it.
  auto leftTimed = [&](const std::array<ResultCell, 3>& right) {
    // Right-block order (time, length, rate) becomes left-block order (rate, time, length).
    return std::array<ResultCell, 3>{right[2], right[0], right[1]};
  };
  auto counts = [&](const EpisodeStatistics& e) {
    return std::array<ResultCell, 3>{V(e.Count), V(PerHourText(e.PerHour, language)), V(MaxPerHourText(e, language))};
  };
  const auto st = timed(s.STachycardia), stx = extreme(s.STachycardia);
  const auto vt = timed(s.VTachycardia), vtx = extreme(s.VTachycardia);
  const auto vb = timed(s.VBigeminy), vbx = extreme(s.VBigeminy);
  const auto vg = timed(s.VTrigeminy), vgx = extreme(s.VTrigeminy);
  const auto sv = counts(s.Sves), stc = counts(s.STachycardia);
  const auto ves = counts(s.Ves), vc = counts(s.VCouplet), vtr = counts(s.VTriplet);
  const auto vtc = counts(s.VTachycardia), vbc = counts(s.VBigeminy), vgc = counts(s.VTrigeminy);
  const auto br = counts(s.Bradycardia), tc = counts(s.Tachycardia);
  // Bradycardia and tachycardia sit in the left block, so their longest and extreme episodes are
  // reordered there.
  const auto bl = leftTimed(timed(s.Bradycardia)), bx = leftTimed(extreme(s.Bradycardia));
  const auto tl = leftTimed(timed(s.Tachycardia)), tx = leftTimed(extreme(s.Tachycardia));

  // Blocks start at 130, 155 and 185 mm, with rows 5 mm apart and an extra 5 mm gap before each
  // heading row.
  t.Row(130, {H(10), H(11), none, none, H(12), V(pacemakerText), none, none});
  t.Row(135, {L(16), V(s.StartTime), none, none, L(13), V(pacedShare), none, none});
  t.Row(140, {L(17), V(s.EndTime), none, none, L(14), V(s.PmCount), none, none});
  t.Row(145, {L(15), V(s.Duration), none, none, L(15), V(s.PacedTime), none, none});
  t.Row(155, {H(18), H(19), H(20), none, H(50), H(42), H(27), H(53)});
  t.Row(160, {L(21), V(s.MinSinusHr.Value), V(s.MinSinusHr.Time), none, L(44), sv[0], sv[1], sv[2]});
  t.Row(165, {L(22), V(s.MaxSinusHr.Value), V(s.MaxSinusHr.Time), none, L(51), stc[0], stc[1], stc[2]});
  t.Row(170, {L(23), V(s.MinSinusRr.Value), V(s.MinSinusRr.Time), none, L(33), st[0], st[1], st[2]});
  t.Row(175, {L(24), V(s.MaxSinusRr.Value), V(s.MaxSinusRr.Time), none, L(37), stx[0], stx[1], stx[2]});
  t.Row(185, {H(28), H(54), H(20), H(55), H(41), H(42), H(27), H(53)});
  t.Row(190, {L(56), V(s.NnCount), V(dash), V(dash), L(44), ves[0], ves[1], ves[2]});
  t.Row(195, {L(34), V(s.MinHr.Value), V(s.MinHr.Time), V(dash), L(45), vc[0], vc[1], vc[2]});
  t.Row(200, {L(30), meanHr, V(dash), V(dash), L(46), vtr[0], vtr[1], vtr[2]});
  t.Row(205, {L(37), V(s.MaxHr.Value), V(s.MaxHr.Time), V(dash), L(47), vtc[0], vtc[1], vtc[2]});
  t.Row(210, {L(32), br[0], br[1], br[2], L(33), vt[0], vt[1], vt[2]});
  t.Row(215, {L(33), bl[0], bl[1], bl[2], L(31), vtx[0], vtx[1], vtx[2]});
  t.Row(220, {L(34), bx[0], bx[1], bx[2], L(48), vbc[0], vbc[1], vbc[2]});
  t.Row(225, {L(35), tc[0], tc[1], tc[2], L(33), vb[0], vb[1], vb[2]});
  t.Row(230, {L(33), tl[0], tl[1], tl[2], L(31), vbx[0], vbx[1], vbx[2]});
  t.Row(235, {L(37), tx[0], tx[1], tx[2], L(49), vgc[0], vgc[1], vgc[2]});
  // The pause row gives the count, an hourly average worked out from the record's length in
  // samples, and the statistics' own per-hour figure.
  t.Row(240, {L(38), V(s.Pause.Count), V(pauseAverage), V(PerHourText(s.Pause.PerHour, language)), L(33), vg[0], vg[1], vg[2]});
  t.Row(245, {L(39), V(s.MinRr.Value), V(s.MinRr.Time), V(dash), L(31), vgx[0], vgx[1], vgx[2]});
  t.Row(250, {L(40), V(s.MaxRr.Value), V(s.MaxRr.Time), V(dash), none, none, none, none});
  return t.cells;
}

// Returns the y below the head: the second data line plus 5 dots and two line heights, which
// leaves a blank line.
int DrawPatientHead(PageCanvas& canvas, const ReportContext& c, const ReportPatient& patient, int clinicSize) {
  const ReportGeometry& g = c.geometry;
  const double dY = g.PrintDotsPerMmY;
  const int left = g.ReportLeftMargin, right = g.Right();
  DrawReportTitleLine(canvas, c, 23, clinicSize);
  const int nameY = static_cast<int>(23 * dY + 5);
  TextRightAligned(canvas, right, nameY, c.Label(1));
  canvas.TextOut(left, nameY, c.header.PatientNameText);
  SetReportFontStyle(canvas, 'n');

  int y = static_cast<int>(23 * dY + 5 + canvas.FontHeight());
  // h is measured after the switch to 10 points, so both data lines are spaced by the 10-point
  // height.
  canvas.font.size = 10;
  const int h = canvas.FontHeight();
  canvas.TextOut(left, y, c.Label(2) + c.header.IdNumberText);
  canvas.TextOut(g.MmX(100), y, c.Label(3) + patient.BirthDate);
  canvas.TextOut(g.MmX(150), y, c.Label(7) + patient.Weight);
  y += 5 + h;
  canvas.TextOut(left, y, c.Label(4) + patient.FileName);
  canvas.TextOut(g.MmX(100), y, c.Label(5) + patient.SexText);
  canvas.TextOut(g.MmX(150), y, c.Label(6) + patient.Height);
  return y + 5 + 2 * h;
}

// h is the height of the font current on entry, taken before the style changes. With 10 lines and
// h = 40 dots the box is 400 dots tall, and the call returns one line below it (y + 440).
int DrawMemoBox(PageCanvas& canvas, const ReportContext& c, int headingSlot, const QString& memo, int y, int lines) {
  const int left = c.geometry.ReportLeftMargin;
  const int h = canvas.FontHeight();
  SetReportFontStyle(canvas, 'b');
  canvas.TextOut(left, y, c.Label(headingSlot));
  SetReportFontStyle(canvas, 'n');
  y += 5 + h;
  canvas.Rectangle(left, y, c.geometry.Right(), y + lines * h);
  PrintMemoJustified(canvas, c, memo, left, y);
  return y + (lines + 1) * h;
}

bool PrintResultsPage(platform::PageSink& sink, ReportContext& c, const ReportPatient& patient,
                      const ReportMemos& memos, ReportStatistics& stats, std::int64_t recordSamples) {
  // The counter advances even when BeginPage fails just below.
  ++c.pageCounter;  // the results page keeps the page number 1 of the header
  platform::PageCanvas* canvas = sink.BeginPage();
  if (!canvas) return false;
  UseReportStartFont(*canvas);
  int y = DrawPatientHead(*canvas, c, patient, 16);
  y = DrawMemoBox(*canvas, c, 8, memos.Anamnesis, y, 10);
  DrawMemoBox(*canvas, c, 9, memos.Diagnosis, y, 10);
  // QString::number pads nothing: hour 14 and minute 30 give "14:30".
  stats.StartTime = QString::number(c.start.Hour) + ":" + QString::number(c.start.Minute);

  canvas->font.size = 8;
  for (const ResultCell& cell : ResultsTable(stats, c.language, recordSamples, patient.PacemakerText)) {
    // Headings print bold, labels italic and values in the normal style.
    SetReportFontStyle(*canvas, cell.style == CellStyle::Heading ? 'b' : cell.style == CellStyle::Label ? 'i' : 'n');
    canvas->TextOut(c.geometry.MmX(cell.xMm), c.geometry.MmY(cell.yMm), cell.text);
  }
  // The normal style is restored so the footer does not inherit the last cell's style.
  SetReportFontStyle(*canvas, 'n');
  DrawReportFooter(*canvas, c, c.Text(words::kResultsPage));
  return sink.EndPage();
}

}  // namespace zeph::ecganalysis
