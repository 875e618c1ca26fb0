/*
 * Tests OpenPopup, which turns a context-menu opening (language, picked beat count, clicked box,
 * class box text and the mark map around the cursor) into a PopupState of enabled items, captions,
 * the edit source class, the beat code under the cursor and, on a strip click, a scroll position.
 * Open builds the PopupInput from a small Opening and a 5000-byte map, and the table test checks
 * each opening against its expected state. Further tests cover the interval sub-items, an empty
 * map, the window source-class helpers and the analysis switch captions.
 */
#include "eventreview/core/EventCodes.h"
#include "eventreview/core/PopupModel.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace zeph::eventreview;

namespace {

using Marks = std::map<std::int64_t, std::uint8_t>;
constexpr std::int64_t kCursor = 1000;  // P + w: the lookup covers [990, 1010)

// Defaults are an English popup (language 1) with no beat picked, opened from the first box, with
// "Events" in the class box.
struct Opening {
  int language = 1;
  std::uint8_t picked = 0;
  bool stripClick = false;
  const char* classBox = "Events";
  Marks marks;
};

// The static vector outlives the call, so the span given to OpenPopup stays valid; assign zeroes
// all 5000 bytes first so one case's marks never reach the next.
PopupState Open(const Opening& o, std::vector<std::uint8_t>* map = nullptr) {
  static std::vector<std::uint8_t> bytes;
  bytes.assign(5000, 0);
  for (auto [p, b] : o.marks) bytes[p] = b;
  PopupInput in;
  in.languageIndex = o.language;
  in.selectedBeatCount = o.picked;
  // The strip is box 2; any other opening clicks box 1.
  in.clickedBox = o.stripClick ? 2 : 1;
  in.clickBand = 2;
  in.similarityPosition = 95;
  in.classBoxText = QString::fromUtf8(o.classBox);
  in.marks = map ? std::span<const std::uint8_t>(*map) : std::span<const std::uint8_t>(bytes);
  in.limit = 5000;
  in.beatSample = kCursor;
  in.stripSelStartSample = 30000;
  return OpenPopup(in);
}

// Collects the top items whose enabled flag is set; at() throws if OpenPopup left a top item
// without an entry.
std::set<QString> EnabledTopItems(const PopupState& s) {
  std::set<QString> on;
  for (const char* item : kPopupTopItems)
    if (s.enabled.at(item)) on.insert(item);
  return on;
}

QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST(PopupModel, OpeningTable) {
  struct Case {
    const char* name;
    Opening opening;
    std::set<QString> enabled;
    std::uint8_t sourceClass, beatCode;
    std::map<QString, QString> captions;  // a sample of the captions
  };
  const std::set<QString> all(std::begin(kPopupTopItems), std::end(kPopupTopItems));
  std::set<QString> allButDelete = all;  // deleting needs a beat under the cursor
  allButDelete.erase("DeleteQRS1");
  // Marks at 995 and 1009 lie inside the window [990, 1010) while 989 and 1010 lie outside it; a
  // beat under the cursor with nothing picked enables no top item, two picked enable all, and a
  // pick with no beat enables all but delete.
  const Case cases[] = {
      {"nothing picked, nothing under the cursor", {1, 0, false, "Events", {}}, {"ConvertALLsimilarto1"}, 0, 0,
       {{"NormalQRS1", "Area in NN"},
        {"DeleteQRS1", "Delete"},
        {"N7", "All areas between limits from channel |2| in:  "},
        {"ConvertALLsimilarto1", "All areas from channel |2| with  95% similarity in:"},
        {"N1", "All areas in the selected interval:"},
        {"N5", "Tune limits"}}},
      {"strip click, nothing under the cursor", {1, 0, true, "Events", {}}, {"N1"}, 0, 0, {{"ART1", "Area in ART"}}},
      {"nothing picked, a beat under the cursor", {1, 0, false, "Events", {{995, kNn}}}, {}, kNn, kNn,
       {{"VES1", "from NN to VES"},
        {"DeleteQRS1", "Delete NN"},
        {"N7", "All NN between limits from channel |2| in:  "},
        {"ConvertALLsimilarto1", "All NN from channel |2| with  95% similarity in:"},
        {"N1", "All NN in the selected interval:"},
        {"N3", "All different in artefacts"}}},
      {"Bulgarian, two picked, a VES under the cursor", {0, 2, false, "Events", {{1009, kVes}}}, all, kVes, kVes,
       {{"NormalQRS1", U("от VES в NN")},
        {"DeleteQRS1", U("Изтриване на VES")},
        {"ConvertALLsimilarto1", U("Всички VES от канал |2| с  95% степен на подобие в:")},
        {"N1", U("Всички VES от избраният интервал в:")},
        {"N5", U("Настройки")}}},
      {"Bulgarian, picked, nothing under the cursor", {0, 1, false, "Events", {{989, kVes}, {1010, kVes}}}, allButDelete, 0, 0,
       {{"PM1", U("Област в PM")}, {"N7", U("Всички области в зоната от канал |2| в:  ")}}},
      {"English strip click with SVES in the class box", {1, 0, true, "SVES", {}}, {"N1"}, kSves, 0,
       {{"NormalQRS1", "from SVES to NN"}, {"N1", "All SVES in the interval:"}, {"N3", "All different in artefacts"}}},
      {"the class box overrides the beat under the cursor", {1, 0, true, "PM", {{1000, kNn}}}, {}, kPm, kNn,
       {{"SVES1", "from PM to SVES"}, {"N1", "All PM in the interval:"}}},
      {"a print-marked beat leaves the area captions", {1, 0, false, "Events", {{1000, kNn | kPrintMark}}}, {}, 0, 129,
       {{"NormalQRS1", "Area in NN"}}},
      {"the first mark of the window wins", {1, 0, false, "Events", {{991, kNn}, {1001, kVes}}}, {}, kNn, kNn,
       {{"NormalQRS1", "from NN to NN"}}},
      {"Bulgarian artefact captions of N1", {0, 0, false, "Events", {{1000, kArtefact}}}, {}, kArtefact, kArtefact,
       {{"N1", U("Всички ART от избраният интервал  в:")}, {"ART1", U("от ART в ART")}}},
      {"Bulgarian artefact range caption", {0, 0, true, "ART", {}}, {"N1"}, kArtefact, 0, {{"N1", U("Всички ARTот интервала  в:")}}},
      {"another language leaves the captions", {2, 0, false, "Events", {{1000, kNn}}}, {}, kNn, kNn, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PopupState s = Open(c.opening);
    EXPECT_EQ(EnabledTopItems(s), c.enabled);
    EXPECT_EQ(s.editSourceClass, c.sourceClass);
    EXPECT_EQ(s.popupBeatCode, c.beatCode);
    for (const auto& [item, text] : c.captions) {
      EXPECT_EQ(s.captions.at(item), text) << item.toStdString();
    }
    // Only languages 0 and 1 have captions, so language 2 leaves the map empty.
    if (c.opening.language == 2) {
      EXPECT_TRUE(s.captions.empty());
    }
    // A scroll position is set exactly when the popup was opened from the strip.
    EXPECT_EQ(s.scrollPosition.has_value(), c.opening.stripClick);
  }
}

// The four sub-items switch on together, either when a beat is picked and a mark lies under the
// cursor, or on a strip click; a pick alone or a mark alone leaves them off.
TEST(PopupModel, SubItemsOfTheIntervalCommandsFollowTheMarkAndTheStripClick) {
  const char* subItems[] = {"NN2", "VES3", "SVES3", "PM3"};
  const auto states = [&](const PopupState& s) {
    std::set<bool> on;
    for (const char* item : subItems) on.insert(s.enabled.at(item));
    return on;
  };
  EXPECT_EQ(states(Open({1, 3, false, "Events", {}})), std::set<bool>{false});
  EXPECT_EQ(states(Open({1, 3, false, "Events", {{1000, kNn}}})), std::set<bool>{true});
  EXPECT_EQ(states(Open({1, 0, false, "Events", {{1000, kNn}}})), std::set<bool>{false});
  EXPECT_EQ(states(Open({1, 0, true, "Events", {}})), std::set<bool>{true});
  // A strip click scrolls to stripSelStartSample, 30000 in Open.
  EXPECT_EQ(Open({1, 0, true, "Events", {}}).scrollPosition, 30000);
}

TEST(PopupModel, WithoutAMapNothingLiesUnderTheCursor) {
  std::vector<std::uint8_t> none;
  const PopupState s = Open({1, 0, false, "Events", {}}, &none);
  EXPECT_EQ(s.popupBeatCode, 0);
  EXPECT_EQ(s.captions.at("NormalQRS1"), "Area in NN");
}

// SimilarSourceClass takes the last mark below 5 in the window (kVes at 1001); IntervalSourceClass
// also takes kArtefact at 1005 but not the 40 at 1009. A limit of 1003 cuts off 1005, and cursors
// at 3000 or 4 have no marks near them, so both give 0.
TEST(PopupModel, ParentItemsTakeTheLastMarkOfTheirWindow) {
  std::vector<std::uint8_t> marks(5000);
  marks[991] = kNn;
  marks[1001] = kVes;
  marks[1005] = kArtefact;
  marks[1009] = 40;
  EXPECT_EQ(SimilarSourceClass(marks, 5000, kCursor), kVes);        // 5 and above are ignored
  EXPECT_EQ(IntervalSourceClass(marks, 5000, kCursor), kArtefact);
  EXPECT_EQ(IntervalSourceClass(marks, 1003, kCursor), kVes);       // GR1 ends before the artefact
  EXPECT_EQ(SimilarSourceClass(marks, 5000, 3000), 0);
  EXPECT_EQ(SimilarSourceClass({}, 5000, kCursor), 0);
  EXPECT_EQ(IntervalSourceClass(marks, 5000, 4), 0);
}

// The expected strings are the mixed-alphabet captions as stored, so each Latin and Cyrillic
// letter is checked by index.
TEST(PopupModel, AnalysisSwitchCaptionsMixTheirAlphabetsAsDesigned) {
  const QString enable = AnalysisEnableCaption(0), disable = AnalysisDisableCaption(1);
  EXPECT_EQ(enable, U("Разреши aнализa "));
  EXPECT_EQ(enable.at(8).unicode(), u'a');   // Latin
  EXPECT_EQ(enable.at(9).unicode(), u'н');
  EXPECT_EQ(enable.at(10).unicode(), u'а');  // Cyrillic
  EXPECT_EQ(enable.at(14).unicode(), u'a');  // Latin
  EXPECT_EQ(disable.at(0).unicode(), u'А');  // Cyrillic
  EXPECT_EQ(disable.mid(1), "nalyse disable ");
  EXPECT_EQ(AnalysisEnableCaption(1), "Analyse enable ");
  EXPECT_EQ(AnalysisDisableCaption(0), U("Забрани анализа "));
}
