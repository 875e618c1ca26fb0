#pragma once
// The dominant beat panel: the density image and dominant template of the sinus beats or of the
// confirmed VES, for both channels, built by the two template buttons and repainted from what was
// built last.
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/TemplatePicture.h"

#include <QPoint>
#include <QSize>

namespace zeph::ecganalysis {

inline constexpr int kTemplateKindSinus = 0;
inline constexpr int kTemplateKindVes = 1;
// The display threshold up-down: intensities below it are drawn red.
inline constexpr int kRedLevelMin = 5, kRedLevelMax = 1000;

// "Доминантен sinQRS" (sinus) or "Доминантен VES" (the confirmed VES beats, code 67): clears the
// kind's templates and both density copies and builds both channels.
void BuildDominantPanel(AnalysisEngine& engine, int kind);

// Repaints one channel's box from the density copy and the template of the kind built last.
void PaintDominantBox(platform::Canvas& canvas, const AnalysisEngineState& s, int channel, int redLevel = kDefaultRedLevel);

// Where the panel opens: centred vertically, a quarter of the free width from the left.
QPoint DominantPanelPosition(QSize client, QSize panel);

}  // namespace zeph::ecganalysis
