#pragma once
// The page of the printed stress-test summary: designed as a portrait page of 297 x 420 mm with
// 10 mm margins and drawn onto any paint device, scaled uniformly to the page given (by 210/297 onto
// an A4 page, which has the same proportions).
#include "online/stress/StressSummary.h"

#include <QDateTime>
#include <QRectF>

class QPagedPaintDevice;
class QPainter;

namespace zeph::online {

inline constexpr double kSummaryLayoutWidthMm = 297.0, kSummaryLayoutHeightMm = 420.0;

// Draws the summary into `page` (device coordinates of the painter).
void drawStressSummaryPage(QPainter& painter, const QRectF& page, const StressSummary& summary, const QDateTime& printed);

// The summary on one A4 portrait page of `device` (a printer or a PDF writer), which is set up for
// it; false when the device cannot be painted on.
bool printStressSummary(QPagedPaintDevice& device, const StressSummary& summary, const QDateTime& printed);

}  // namespace zeph::online
