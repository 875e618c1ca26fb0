/*
 * Tests the main viewer form's channel loading, toolbar enabling, graph window setup and event
 * marking, each on a fresh set of forms whose base folder is a temporary program folder. Channel
 * files are written into that folder with a letter, a rate code and a filled header, and scripted
 * dialogs record every open request and message, so tests can check which dialog was shown or that
 * none was. Each test drives Form1 directly and reads back its per-window arrays, indexed 1 to 4.
 */
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/core/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "viewer/core/SpeedCodes.h"
#include "viewer/gr1_pvn.h"
#include "viewer/gr2_pvn.h"

#include <QScrollBar>

#include <algorithm>
#include <gtest/gtest.h>

using namespace zeph::viewer;

namespace {

// Builds a channel image: the letter in byte 0, the rate code in byte 1, the other header bytes
// set to 0x12, then `samples` bytes all equal to `value`; e.g. ('B', 7, 100) gives 106 bytes.
QByteArray channelFile(char letter, std::uint8_t rateCode, int samples, std::uint8_t value = 128, int header = 6) {
  QByteArray bytes(header + samples, static_cast<char>(value));
  bytes[0] = letter;
  bytes[1] = static_cast<char>(rateCode);
  for (int i = 2; i < header; ++i) bytes[i] = 0x12;
  return bytes;
}

class ViewerMain : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forms must exist before Form1 is dereferenced; the base folder points file lookups at the
    // temporary folder.
    CreateForms();
    Form1->BaseFolder = folder.path();
  }
  void TearDown() override { DestroyForms(); }

  zeph::test::ProgramFolder folder;
  zeph::test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ViewerMain, ApnoeaSummaryLoadsItsFixedFilesWithoutADialog) {
  TForm1& f = *Form1;
  f.RecorderKind = 1;
  f.DisplayRate = 32;
  folder.write("data/watch/BRT1.dat", channelFile('B', 7, 100));
  folder.write("data/watch/sat1.DAT", channelFile('S', 3, 10, 50));  // names from outside match in any case
  std::vector<int> breathModes;
  // The detector is swapped for a recorder, so the test sees which mode each load passes and how
  // big the image is.
  f.BreathDetector = [&](std::vector<std::uint8_t>& image, int mode) {
    EXPECT_EQ(image.size(), 206u);
    breathModes.push_back(mode);
  };
  f.ViewMode = 2;
  f.LoadChannelFile(2);
  // No open request means the fixed file names were used rather than a dialog.
  EXPECT_TRUE(dialogs.openRequests.empty());
  EXPECT_EQ(f.GrSpeedCode[1], SpeedCode2);
  EXPECT_EQ(f.GrBufferSize[2], 206);
  EXPECT_EQ(f.GrSamples[2][1], 3);
  EXPECT_EQ(breathModes, std::vector<int>{2});
  EXPECT_EQ(f.ChannelRate[static_cast<std::size_t>(RateLetterIndex('B'))], 32.0f);
  EXPECT_EQ(f.WindowRate[3], 32.0f);
  EXPECT_EQ(Form3->windowTitle(), "Respiratory Graphic");

  // GR2 is captured first so the comparison shows that loading view mode 3 leaves it as it was.
  f.ViewMode = 3;  // a second load resamples GR2 again without changing it
  const auto gr2 = f.GrSamples[2];
  f.LoadChannelFile(3);
  EXPECT_EQ(f.GrSamples[2], gr2);
  EXPECT_EQ(f.GrSamples[3][6], 60);
  EXPECT_EQ(f.LoadCancelled, 0);
}

TEST_F(ViewerMain, OpenDialogChoosesFromTheWatchFolder) {
  TForm1& f = *Form1;
  f.RecorderKind = 2;
  folder.write("data/watch/ECG11.dat", channelFile('P', 0, 300, 128, 8));
  folder.write("data/elsewhere/ECG11.dat", channelFile('E', 0, 300, 128, 8));
  folder.write("data/watch/short.dat", channelFile('E', 0, 0, 128, 5));

  // An empty answer is a cancelled dialog and sets LoadCancelled.
  dialogs.openAnswers = {""};
  f.LoadChannelFile(1);
  EXPECT_EQ(f.LoadCancelled, 1);
  ASSERT_EQ(dialogs.openRequests.size(), 1u);
  EXPECT_EQ(dialogs.openRequests[0].caption, "Watch data...");
  EXPECT_EQ(dialogs.openRequests[0].folder, folder.file("data/watch"));
  EXPECT_EQ(dialogs.openRequests[0].filter, ChannelFileFilter);

  // LoadCancelled stays set until cleared, so it is reset before the next load.
  f.LoadCancelled = 0;
  dialogs.openAnswers = {folder.file("data/watch/ECG11.dat")};
  f.LoadChannelFile(1);
  // 308 is the 8-byte header plus 300 samples.
  EXPECT_EQ(f.GrBufferSize[1], 308);
  EXPECT_EQ(f.GrLoaded[1], 1);
  EXPECT_EQ(Form2->windowTitle(), "Pulse Wave Graphic IRed channel");
  EXPECT_EQ(f.Gr1Caption, "Pulse Wave Graphic IRed channel");

  // Refused: a file outside data/watch, a file shorter than its header. GR1 keeps its channel.
  for (const char* refused : {"data/elsewhere/ECG11.dat", "data/watch/short.dat", "data/watch/missing.dat"}) {
    // Messages are cleared per file, so each refusal has to produce exactly one message of its
    // own.
    dialogs.messages.clear();
    dialogs.openAnswers = {folder.file(refused)};
    f.LoadChannelFile(1);
    EXPECT_EQ(dialogs.messages.size(), 1u) << refused;
    EXPECT_EQ(f.GrBufferSize[1], 308) << refused;
    EXPECT_EQ(f.GrSamples[1][0], 'P') << refused;
  }
  EXPECT_EQ(f.LoadCancelled, 0);

  // With KeepDialogFilter set, this filter serves the next dialog only; the one after falls back
  // to ChannelFileFilter.
  f.OpenDialogFilter = "ECG Files (*.dat)|ECG*.DAT";  // kept for one load
  f.KeepDialogFilter = 1;
  f.LoadChannelFile(1);
  f.LoadChannelFile(1);
  EXPECT_EQ(dialogs.openRequests.back().filter, ChannelFileFilter);
  EXPECT_EQ(dialogs.openRequests[dialogs.openRequests.size() - 2].filter, "ECG Files (*.dat)|ECG*.DAT");
}

TEST_F(ViewerMain, ViewerButtonsFollowDiagramsAndExtraction) {
  TForm1& f = *Form1;
  f.SpeedButton11->setEnabled(false);
  // Without StudyExtracted the call must not enable anything.
  f.EnableViewerButtons();  // before any extraction nothing changes
  EXPECT_FALSE(f.SpeedButton11->isEnabled());
  f.StudyExtracted = 1;
  f.EnableViewerButtons();
  for (QToolButton* b : {f.SpeedButton11, f.SpeedButton12, f.SpeedButton8, f.SpeedButton2}) EXPECT_TRUE(b->isEnabled());
  // Diagram kind 3 disables these buttons even though a study is extracted.
  f.LastDiagramKind = 3;
  f.EnableViewerButtons();
  for (QToolButton* b : {f.SpeedButton11, f.SpeedButton14, f.SpeedButton6, f.SpeedButton3}) EXPECT_FALSE(b->isEnabled());
}

TEST_F(ViewerMain, SetUpSizesTheScrollBarAndCaptionsGr1) {
  TForm1& f = *Form1;
  f.RecorderKind = 2;
  const QByteArray bytes = channelFile('E', 0, 10000, 128, 8);
  f.GrSamples[1].assign(bytes.begin(), bytes.end());
  f.GrBufferSize[1] = bytes.size();
  f.GrOpen[1] = 1;
  f.GrBasePixPerSample[1] = BasePixelsPerSample(96, 128);
  f.GrSpeedCode[1] = SpeedCode25;
  // 20000 is beyond the 10000 samples, so the scroll position has to be clamped.
  f.GrScrollPos[1] = 20000;  // beyond the range: the bar keeps it inside
  f.Gr1Caption = "ECG Graphic";
  zeph::platform::PaintBox box;
  box.resize(300, 200);
  QScrollBar bar;
  int changes = 0;
  QObject::connect(&bar, &QScrollBar::valueChanged, [&] { ++changes; });
  f.SetupGraphWindow(&box, &bar, 1);
  // The maximum is the sample count minus the samples shown in half the 300-pixel box.
  const int expectedMax = static_cast<int>(10000 - 300 / (2 * BasePixelsPerSample(96, 128)));
  EXPECT_EQ(bar.maximum(), expectedMax);
  EXPECT_EQ(bar.value(), expectedMax);
  // Clamping the value must not emit valueChanged.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f.GrScrollPos[1], static_cast<std::uint32_t>(expectedMax));
  EXPECT_EQ(Form2->windowTitle(), "ECG Graphic");
  EXPECT_EQ(box.Canvas.image().size(), QSize(300, 200));
  zeph::platform::Canvas monitor(QSize(100, 100));  // the monitor's paper keeps its scale to itself
  f.PixelsPerMm = 11.8f;
  f.DrawGrid(monitor, GridArea{0, 100, 100}, OnLineGridMode);
  EXPECT_EQ(f.PixelsPerMm, 11.8f);
  f.MixedMode = 1;
  f.GrOpen[3] = 1;
  f.MixedCount = 2;
  f.DrawSignalTrace(&box, &bar, TraceMode::Draw, 1);
  EXPECT_EQ(Form2->windowTitle(), "Mixed Graphics");
}

// A seven-sample peak centred on index 300 (228, falling by 33 per step out to 129) must leave
// exactly one mark, at its centre.
TEST_F(ViewerMain, MarkingPassWritesIntoTheEventMaps) {
  TForm1& f = *Form1;
  std::vector<std::uint8_t> image(600, 128);
  image[0] = 'E';
  for (int k = -3; k <= 3; ++k) image[static_cast<std::size_t>(300 + k)] = static_cast<std::uint8_t>(228 - 33 * std::abs(k));
  f.EventMarks.assign(image.size(), 0);
  // The filter is first fed 300 baseline samples, so it starts settled rather than jumping on its
  // first input.
  f.SharedFilter.LoadFilterCoefficients(1, 2.0f);  // a settled filter, as after earlier runs
  for (int i = 0; i < 300; ++i) f.SharedFilter.FilterSample(128, 0);
  f.FilterBuffer(image.data(), static_cast<std::int32_t>(image.size()), 1);
  EXPECT_EQ(f.EventMarks[300], 1);
  EXPECT_EQ(std::count(f.EventMarks.begin(), f.EventMarks.end(), 0), static_cast<long>(image.size()) - 1);
  // A null buffer with a nonzero length is passed; the test only requires the call to return.
  f.FilterBuffer(nullptr, 100, 1);
}
