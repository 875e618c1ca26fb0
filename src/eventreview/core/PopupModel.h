#pragma once
// GR1's beat-editing popup as data: what the menu's items read and which are enabled when it opens,
// the source class its similar-beat and all-of-this-type commands take, and the class the two parent
// items find when their submenus open.
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace zeph::eventreview {

// The items whose captions or enabled states the opening sets, by their names.
inline constexpr const char* kPopupTopItems[] = {"NormalQRS1", "SVES1", "VES1", "PM1", "ART1", "DeleteQRS1",
                                                 "N7", "ConvertALLsimilarto1", "N1", "N3", "N5"};

struct PopupInput {
  int languageIndex = 0;
  std::uint8_t selectedBeatCount = 0;
  std::uint8_t clickedBox = 1;        // Gr1ClickedBox: 2 after a click on the event strip
  std::uint8_t clickBand = 1;         // Gr1ClickBand, written into captions
  int similarityPosition = 95;        // ScrollBar2's position, written into captions
  QString classBoxText;               // the main form's ComboBox1 text
  std::span<const std::uint8_t> marks;  // EventMarks (empty without a map)
  std::int64_t limit = 0;             // GrBufferSize of GR1
  std::int64_t beatSample = 0;        // P + w: GR1's scroll position plus the click's beat offset
  std::int32_t stripSelStartSample = 0;
};

struct PopupState {
  // Captions set at this opening (items absent here keep their captions).
  std::map<QString, QString> captions;
  // Enabled states set at this opening (items absent here keep theirs).
  std::map<QString, bool> enabled;
  std::uint8_t editSourceClass = 0;
  std::uint8_t popupBeatCode = 0;
  std::optional<std::int32_t> scrollPosition;  // after a strip click: GR1's P moves to the range start
};

PopupState OpenPopup(const PopupInput& in);

// The class the parent items find, looking at every sample of [sample - 10, sample + 10) in order (a
// later mark overrides an earlier one): ConvertALLsimilarto1 takes codes 1..4, N1 codes 1..5; 0 when
// no such mark lies there.
std::uint8_t SimilarSourceClass(std::span<const std::uint8_t> marks, std::int64_t limit, std::int64_t sample);
std::uint8_t IntervalSourceClass(std::span<const std::uint8_t> marks, std::int64_t limit, std::int64_t sample);

// The class ComboBox1's text gives after a strip click: "VES" 3, "SVES" 2, "PM" 4, "ART" 5.
std::optional<std::uint8_t> ClassBoxSourceClass(const QString& text);

// The N6 analysis switch's captions: switching off (Bulgarian "Разреши aнализa " has Latin a's), and
// switching on (English "Аnalyse disable " starts with the Cyrillic А).
QString AnalysisEnableCaption(int languageIndex);
QString AnalysisDisableCaption(int languageIndex);

}  // namespace zeph::eventreview
