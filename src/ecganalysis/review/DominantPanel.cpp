/*
 * Clears and rebuilds one kind of dominant template through the engine, then paints either
 * channel's box from the state that build left behind.
 */
#include "ecganalysis/review/DominantPanel.h"

namespace zeph::ecganalysis {

void BuildDominantPanel(AnalysisEngine& engine, int kind) {
  AnalysisEngineState& s = engine.state();
  const bool ves = kind == kTemplateKindVes;
  (ves ? s.VesTemplate1 : s.SinusTemplate1).fill(0);
  (ves ? s.VesTemplate2 : s.SinusTemplate2).fill(0);
  s.DensityCopy1.assign(kTemplateLags * kAmplitudes, 0);
  s.DensityCopy2.assign(kTemplateLags * kAmplitudes, 0);
  // VesTemplateView is true only while the VES kind is being built, and false after a build of
  // either kind.
  s.VesTemplateView = ves;
  engine.BuildDominantTemplates(kind);
  s.VesTemplateView = false;
}

void PaintDominantBox(platform::Canvas& canvas, const AnalysisEngineState& s, int channel, int redLevel) {
  const int kind = s.TemplateKind;
  // Channel 1 picks the first template and density copy; any other value picks the second.
  const bool first = channel == 1;
  const Template& t = kind == kTemplateKindVes ? (first ? s.VesTemplate1 : s.VesTemplate2)
                                               : (first ? s.SinusTemplate1 : s.SinusTemplate2);
  PaintDominantTemplate(canvas, first ? s.DensityCopy1 : s.DensityCopy2, t, kind, first ? 1 : 2, redLevel,
                        s.TemplateStep);
}

QPoint DominantPanelPosition(QSize client, QSize panel) {
  // Client 1200 x 800 and panel 400 x 300 give (200, 250).
  return QPoint((client.width() - panel.width()) / 4, (client.height() - panel.height()) / 2);
}

}  // namespace zeph::ecganalysis
