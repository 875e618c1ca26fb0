/*
 * Turns Qt key codes into Windows virtual-key codes and these into analysis commands; CommandOfKey
 * chains the two. Keys not listed give code 0, and codes not listed give AnalysisCommand::None.
 */
#include "ecganalysis/review/AnalysisKeys.h"

namespace zeph::ecganalysis {

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Keypad digits start at 96 and top-row digits at 48: keypad 4 gives 100 (PreviousEvent), while
  // top-row 4 gives 52, which has no command.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  // F1 to F24 map to 112 to 135, so F10 gives 121.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

AnalysisCommand CommandOfVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case 13: return AnalysisCommand::Recount;
    case 27: return AnalysisCommand::Restore;
    case 37:
    // The arrow and its keypad digit give the same command.
    case 100: return AnalysisCommand::PreviousEvent;
    case 39:
    case 102: return AnalysisCommand::NextEvent;
    case 46: return AnalysisCommand::Delete;
    case 65: return AnalysisCommand::Artefact;
    case 78: return AnalysisCommand::ToNn;
    case 80: return AnalysisCommand::ToPm;
    case 86: return AnalysisCommand::ToVes;
    case 112: return AnalysisCommand::SearchRobust;
    case 113: return AnalysisCommand::SearchNormal;
    case 114: return AnalysisCommand::SearchPrecise;
    case 116: return AnalysisCommand::ChooseForPrint;
    case 121: return AnalysisCommand::DeleteAllOfClass;
    default: return AnalysisCommand::None;
  }
}

}  // namespace zeph::ecganalysis
