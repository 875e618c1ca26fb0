#pragma once
// The bilingual captions of the program: one row per caption, hint, column title or status-bar
// panel, naming the form, the object on it and the Bulgarian and English texts. The language switch
// walks the rows in order.
#include <cstddef>
#include <span>

namespace zeph::shell {

enum class CaptionProperty {
  Caption,      // caption, text or window title
  Hint,         // tool tip
  ColumnTitle,  // a column title of a value list (index = column)
  StatusPanel,  // a panel of the status bar (index = panel)
};

struct CaptionRow {
  const char* form;    // global form name: "Form1", "PSetForm", ...
  const char* object;  // object name on that form; empty for the form itself
  CaptionProperty property;
  int index;              // column or panel number; 0 otherwise
  const char* bulgarian;
  const char* english;    // nullptr where the English list leaves the object as it is
};

std::span<const CaptionRow> captionTable();

// The text of a row in a language (0 Bulgarian, 1 English); nullptr when that language sets nothing.
const char* captionText(const CaptionRow& row, int languageIndex);

}  // namespace zeph::shell
