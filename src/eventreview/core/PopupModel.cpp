/*
 * Builds the state of GR1's beat popup from one input. OpenPopup first enables all top items only
 * when beats are selected and sets the area captions. It then looks at the marks near the clicked
 * sample: the first nonzero one enables the edit items and, for codes NN to ART, switches to
 * captions naming that class. A strip click lets the class box override the class, enables the
 * conversion items, moves the scroll to the range start and uses the interval wording. Language
 * indices other than 0 and 1 leave every caption as it was, and change only enabled states. The
 * parent items' source classes come from LastMark, which keeps the last matching mark instead of
 * the first.
 */
#include "eventreview/core/PopupModel.h"

#include "eventreview/core/EventCodes.h"
#include "eventreview/core/EventNavigator.h"

#include <algorithm>

namespace zeph::eventreview {

namespace {

// Half-widths of the look-around window: beatSample 100 covers samples 90 to 109.
constexpr std::int64_t kLookBefore = 10, kLookAfter = 10;

// The Bulgarian literals go through UTF-8, so the source must be saved as UTF-8.
QString Bg(const char* text) { return QString::fromUtf8(text); }

QString ClassWord(std::uint8_t code) {
  static const char* const words[] = {"", "NN", "SVES", "VES", "PM", "ART"};
  return words[code];
}

using Captions = std::map<QString, QString>;

// The captions with no beat under the cursor.
Captions AreaCaptions(int language, int band, int similarity) {
  // Band and similarity are spliced between '|' marks: band 2 and similarity 95 give "All areas
  // from channel |2| with  95% similarity in:".
  const QString b = QString::number(band), s = QString::number(similarity);
  if (language == 0) {
    return {{"NormalQRS1", Bg("Област в NN")},
            {"SVES1", Bg("Област в SVES")},
            {"VES1", Bg("Област в VES")},
            {"PM1", Bg("Област в PM")},
            {"ART1", Bg("Област в ART")},
            {"DeleteQRS1", Bg("Изтриване")},
            {"N7", Bg("Всички области в зоната от канал |") + b + Bg("| в:  ")},
            {"ConvertALLsimilarto1", Bg("Всички области от канал |") + b + Bg("| с  ") + s + Bg("% степен на подобие в:")},
            {"N1", Bg("Всички области от избраният интервал в:")},
            {"N3", Bg("Всички различни в артефакт")},
            {"N5", Bg("Настройки")}};
  }
  return {{"NormalQRS1", "Area in NN"},
          {"SVES1", "Area in SVES"},
          {"VES1", "Area in VES"},
          {"PM1", "Area in PM"},
          {"ART1", "Area in ART"},
          {"DeleteQRS1", "Delete"},
          {"N7", "All areas between limits from channel |" + b + "| in:  "},
          {"ConvertALLsimilarto1", "All areas from channel |" + b + "| with  " + s + "% similarity in:"},
          {"N1", "All areas in the selected interval:"},
          {"N3", "All different in artefacts"},
          {"N5", "Tune limits"}};
}

// stripRange chooses the wording for the strip's range over that for the selected interval; code 3
// in English gives "All VES in the interval:".
QString IntervalCaption(int language, std::uint8_t code, bool stripRange) {
  const QString C = ClassWord(code);
  if (language == 0) {
    // Two captions of the artefact class are worded apart from the others.
    if (code == kArtefact) return stripRange ? Bg("Всички ARTот интервала  в:") : Bg("Всички ART от избраният интервал  в:");
    return Bg("Всички ") + C + (stripRange ? Bg(" от интервала в:") : Bg(" от избраният интервал в:"));
  }
  return "All " + C + (stripRange ? " in the interval:" : " in the selected interval:");
}

// The captions for a beat of class `code`; N3 and N5 keep their area captions.
Captions BeatCaptions(int language, std::uint8_t code, int band, int similarity, bool stripRange) {
  // N3 and N5 are left out, so Apply keeps their area captions; code 2 in English gives "from SVES
  // to NN" for NormalQRS1.
  const QString C = ClassWord(code), b = QString::number(band), s = QString::number(similarity);
  Captions c;
  if (language == 0) {
    for (const auto& [item, target] : {std::pair{"NormalQRS1", "NN"}, {"SVES1", "SVES"}, {"VES1", "VES"}, {"PM1", "PM"}, {"ART1", "ART"}})
      c[item] = Bg("от ") + C + Bg(" в ") + target;
    c["DeleteQRS1"] = Bg("Изтриване на ") + C;
    c["N7"] = Bg("Всички ") + C + Bg(" в зоната от канал |") + b + Bg("| в:  ");
    c["ConvertALLsimilarto1"] = Bg("Всички ") + C + Bg(" от канал |") + b + Bg("| с  ") + s + Bg("% степен на подобие в:");
  } else {
    for (const auto& [item, target] : {std::pair{"NormalQRS1", "NN"}, {"SVES1", "SVES"}, {"VES1", "VES"}, {"PM1", "PM"}, {"ART1", "ART"}})
      c[item] = "from " + C + " to " + target;
    c["DeleteQRS1"] = "Delete " + C;
    c["N7"] = "All " + C + " between limits from channel |" + b + "| in:  ";
    c["ConvertALLsimilarto1"] = "All " + C + " from channel |" + b + "| with  " + s + "% similarity in:";
  }
  c["N1"] = IntervalCaption(language, code, stripRange);
  return c;
}

// Only the keys present are written, so a later Apply overrides an earlier one item by item.
void Apply(PopupState& state, const Captions& captions) {
  for (const auto& [item, text] : captions) state.captions[item] = text;
}

void Enable(PopupState& state, std::initializer_list<const char*> items, bool on) {
  for (const char* item : items) state.enabled[item] = on;
}

// Every mark of [sample - 10, sample + 10) in order; `take` says which codes count.
template <typename Take>
std::uint8_t LastMark(std::span<const std::uint8_t> marks, std::int64_t limit, std::int64_t sample, Take take) {
  // The end is clipped to the map, and each match overwrites found, so the last matching mark
  // wins: code 1 at 95 and code 3 at 104 with sample 100 give 3. No match gives 0.
  limit = MapLimit(marks.size(), limit);
  std::uint8_t found = 0;
  for (std::int64_t i = std::max<std::int64_t>(sample - kLookBefore, 0); i < std::min(sample + kLookAfter, limit); ++i)
    if (take(marks[static_cast<std::size_t>(i)])) found = marks[static_cast<std::size_t>(i)];
  return found;
}

}  // namespace

PopupState OpenPopup(const PopupInput& in) {
  PopupState state;
  // For any other index captions are never applied, so the menu keeps its previous texts.
  const bool hasLanguage = in.languageIndex == 0 || in.languageIndex == 1;
  const bool picked = in.selectedBeatCount != 0;
  for (const char* item : kPopupTopItems) state.enabled[item] = picked;
  if (hasLanguage) Apply(state, AreaCaptions(in.languageIndex, in.clickBand, in.similarityPosition));
  // A strip click (box 2) enables N1, any other click enables ConvertALLsimilarto1, whether or not
  // beats are picked; a mark found below may reset them to picked.
  state.enabled[in.clickedBox == 2 ? "N1" : "ConvertALLsimilarto1"] = true;
  // The edit items stay disabled unless a mark lies near the click.
  Enable(state, {"DeleteQRS1", "NN2", "VES3", "SVES3", "PM3"}, false);

  const std::int64_t limit = MapLimit(in.marks.size(), in.limit);
  for (std::int64_t i = std::max<std::int64_t>(in.beatSample - kLookBefore, 0);
       i < std::min(in.beatSample + kLookAfter, limit); ++i) {
    const std::uint8_t b = in.marks[static_cast<std::size_t>(i)];
    // Only the first nonzero mark is used; codes outside NN..ART still set popupBeatCode and the
    // enabled states, but keep the area captions and the source class.
    if (b == 0) continue;
    state.popupBeatCode = b;
    Enable(state, {"DeleteQRS1", "N1", "ConvertALLsimilarto1", "NN2", "VES3", "SVES3", "PM3"}, picked);
    if (b >= kNn && b <= kArtefact) {
      if (hasLanguage) Apply(state, BeatCaptions(in.languageIndex, b, in.clickBand, in.similarityPosition, false));
      state.editSourceClass = b;
    }
    break;
  }

  // After a strip click, the class box's class replaces the scanned one, and the strip captions
  // replace any beat captions set above.
  if (in.clickedBox == 2) {
    if (auto c = ClassBoxSourceClass(in.classBoxText)) state.editSourceClass = *c;
    // These four are enabled here even when no beats are picked.
    Enable(state, {"NN2", "VES3", "SVES3", "PM3"}, true);
    state.scrollPosition = in.stripSelStartSample;
    const std::uint8_t c = state.editSourceClass;
    // With no mark nearby and a class box naming no class, the source class stays 0 and no beat
    // captions are applied.
    if (hasLanguage && c >= kNn && c <= kArtefact)
      Apply(state, BeatCaptions(in.languageIndex, c, in.clickBand, in.similarityPosition, true));
  }
  return state;
}

std::uint8_t SimilarSourceClass(std::span<const std::uint8_t> marks, std::int64_t limit, std::int64_t sample) {
  // Codes NN to PM count, so an ART mark is skipped for the similarity command.
  return LastMark(marks, limit, sample, [](std::uint8_t b) { return b >= kNn && b <= kPm; });
}

std::uint8_t IntervalSourceClass(std::span<const std::uint8_t> marks, std::int64_t limit, std::int64_t sample) {
  return LastMark(marks, limit, sample, [](std::uint8_t b) { return b >= kNn && b <= kArtefact; });
}

// Exact, case-sensitive text; "NN" gives none, so a strip click with NN keeps the class found by
// the scan.
std::optional<std::uint8_t> ClassBoxSourceClass(const QString& text) {
  if (text == "VES") return kVes;
  if (text == "SVES") return kSves;
  if (text == "PM") return kPm;
  if (text == "ART") return kArtefact;
  return std::nullopt;
}

QString AnalysisEnableCaption(int languageIndex) {
  // "Разреши aнализa ": the first and the last a of the second word are Latin.
  return languageIndex == 0 ? Bg("Разреши aнализa ") : QString("Analyse enable ");
}

QString AnalysisDisableCaption(int languageIndex) {
  // The English caption begins with the Cyrillic А.
  return languageIndex == 0 ? Bg("Забрани анализа ") : Bg("Аnalyse disable ");
}

}  // namespace zeph::eventreview
