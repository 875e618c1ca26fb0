#pragma once
// DrawPageHeader: the block that starts every printed analysis page (system title, clinic, patient,
// study file, page title, reviewer and print date) and sets the printer scale of the page.
#include "diagrams/core/DiagramFrame.h"
#include "diagrams/core/DiagramSurface.h"

#include <QString>

namespace zeph::diagrams {

struct PageHeaderTexts {
  int languageIndex = 1;  // 0 Bulgarian, 1 English
  QString clinicName, patientId, studyFileName, reviewer;
  QString patientName, birthDate, weight, sex, height;
  int recordDay = 0, recordMonth = 0, recordYear = 0, recordHour = 0, recordMinute = 0;
  QString clockText;  // the current date and time in the C library's form, its names in the page's language
};

struct PageHeaderPlace {
  int printRight = 0;  // PrintRight: the page width
  int ruleY = 0;       // y of the rule under the header
};

// Draws the header on a page of `surface` (its size is the page, its resolution the printer's);
// sets frame.PrintScale and frame.PageLeftMargin and prints frame.PrintPageTitle.
PageHeaderPlace DrawPageHeader(DiagramSurface& surface, DiagramFrame& frame, const PageHeaderTexts& texts,
                               bool landscape);

}  // namespace zeph::diagrams
