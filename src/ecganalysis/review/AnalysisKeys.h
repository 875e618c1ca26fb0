#pragma once
// The keyboard commands of the analysis window: every key the window sees first (before the strip's
// scroll bar or the desktop) is named by its Windows virtual-key code, and the code picks the command.
#include <Qt>

namespace zeph::ecganalysis {

enum class AnalysisCommand {
  None,
  Recount,           // Enter
  Restore,           // Esc: "Възстанови"
  PreviousEvent,     // Left arrow, numeric 4
  NextEvent,         // Right arrow, numeric 6
  Delete,            // Del: "Изтрий"
  Artefact,          // A: "Артефакт"
  ToNn,              // N: "&NN"
  ToPm,              // P: "&PM"
  ToVes,             // V: "&VES"
  SearchRobust,      // F1: "Търсене Грубо"
  SearchNormal,      // F2: "Търсене Нормално"
  SearchPrecise,     // F3: "Търсене Прецизно"
  ChooseForPrint,    // F5: "Печат Избери/Откажи"
  DeleteAllOfClass,  // F10: "Изтрий всички"
};

// The virtual-key code of a key; the keys of the numeric pad carry the keypad modifier (numeric 4 is
// 100, the digit 4 above the letters 52). 0 for a key without a code here.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
AnalysisCommand CommandOfVirtualKey(int virtualKey);
inline AnalysisCommand CommandOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  return CommandOfVirtualKey(VirtualKeyOf(qtKey, modifiers));
}

}  // namespace zeph::ecganalysis
