#pragma once
// The on-line channel selection: the graphic list (bands, bottom band first) and the digital list
// (value boxes, the averaged complex, the stress tests) that the channel dialog's fifteen check boxes
// build, with the rules that tie the boxes together. Widget-free: the dialog shows what it holds.
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace zeph::online {

inline constexpr int kListCapacity = 6;

// The main form's channel lists.
struct ChannelLists {
  std::array<char, kListCapacity> GraphicChannels{};
  std::uint8_t GraphicChannelCount = 0;
  std::array<char, kListCapacity> DigitalChannels{};
  std::uint8_t DigitalChannelCount = 0;
  std::uint8_t ChannelListsValid = 0;  // 1 once a run was started from the lists
  std::uint8_t GraphicListArmed = 1;   // the boxes change a list only while its flag is 1
  std::uint8_t DigitalListArmed = 1;

  bool hasGraphic(char letter) const;
  bool hasDigital(char letter) const;
};

// The check boxes of the channel dialog by number (CheckBox1 .. CheckBox15).
enum ChannelBoxNumber : int {
  kEcg1 = 1, kEcg2 = 2, kBreathEfforts = 3, kAirFlow = 4, kPulseRed = 5, kPulseIRed = 6, kSpO2Value = 7,
  kSpO2Band = 8, kBloodPressure = 9, kBreathFrequency = 10, kStElevation = 11, kHeartRate = 12, kEcg3 = 13,
  kVeloTest = 14, kStepTest = 15,
};
inline constexpr int kChannelBoxCount = 15;
using BoxFlags = std::array<bool, kChannelBoxCount + 1>;  // index 1..15

struct ChannelBox {
  int number;
  bool graphic;     // on the graphic list (else the digital one)
  char letter;
  const char* text; // the list box's line
};
const ChannelBox& channelBox(int number);
// The list box line of a letter of either list ("" for a letter outside the tables).
QString graphicText(char letter);
QString digitalText(char letter);

enum class StressTest { None, Velo, Step };

class ChannelSelection {
 public:
  struct Hooks {
    std::function<void()> showSpO2Marker;     // ticking the SpO2 value box shows the monitor's marker
    std::function<void()> showBreathPicture;  // ticking "Breath frequency" shows its picture
  };

  ChannelSelection(ChannelLists& lists, Hooks hooks = {}) : lists_(lists), hooks_(std::move(hooks)) {}

  const BoxFlags& ticked() const { return ticked_; }
  const BoxFlags& enabled() const { return enabled_; }
  bool isTicked(int box) const { return valid(box) && ticked_[static_cast<std::size_t>(box)]; }
  bool isEnabled(int box) const { return valid(box) && enabled_[static_cast<std::size_t>(box)]; }
  // The "VO2" button is offered while "ECG1" is ticked.
  bool vo2Available() const { return isTicked(kEcg1); }
  StressTest stressTest() const;

  // A box ticked or unticked by the user (its click handler). A channel listed already gets no second
  // entry; a seventh entry of a list is refused: the box is unticked again and false returned.
  bool SetTicked(int box, bool tick);
  // The enabled state a box gets from the recorder's channel table (ticks are kept).
  void SetEnabled(int box, bool enable);
  void SetAllEnabled(const BoxFlags& enable);

  // Opening the dialog: both lists emptied, every box unticked; the enabled states stay.
  void Reset();
  void ClearGraphic();  // the graphic "Clear"
  void ClearDigital();  // the digital "Clear"
  void Cancel() { ClearGraphic(); ClearDigital(); }
  void All();           // ticks every enabled box in the dialog's order
  void Vo2();           // enables "ST Elevation" and both stress tests

  QStringList graphicTexts() const;
  QStringList digitalTexts() const;

 private:
  static bool valid(int box) { return box >= 1 && box <= kChannelBoxCount; }
  bool& tickOf(int box) { return ticked_[static_cast<std::size_t>(box)]; }
  // The box's handler after its tick changed.
  bool Ticked(const ChannelBox& box);
  void Unticked(const ChannelBox& box);
  void UntickAndDisable(int box);
  void ClearList(bool graphic, std::initializer_list<int> boxes);

  ChannelLists& lists_;
  Hooks hooks_;
  BoxFlags ticked_{};
  BoxFlags enabled_{};
};

}  // namespace zeph::online
