// The analysis window on a full disk: its close, its "Запис" and the program's close keep the window
// open with the reviewer's edits, the saved file as it was and the count of unsaved edits, until the
// reviewer makes room and tries again or chooses to close without saving; an analysis its file holds
// as it is asks nothing. The notice is Qt's real box, answered by pressing its buttons and keys.
#include "AnalysisWindowFixture.h"

#include "ecganalysis/engine/MarkStreamCodes.h"
#include "platform/Dialogs.h"
#include "shell/core/ExitNote.h"
#include "support/core/LanguageGuard.h"
#include "support/core/SmallDisk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

using namespace zeph::ecganalysis;

namespace {

// How a box is answered.
struct Answer {
  enum class By { Button, Key, BoxClose } by = By::Button;
  QString button;                  // By::Button: the text of the button clicked
  Qt::Key key = Qt::Key_unknown;   // By::Key: the key typed into the box's focus
  std::function<void()> first;     // done before the answer (room made on the disk)
};

Answer Press(const QString& button, std::function<void()> first = {}) { return {Answer::By::Button, button, {}, std::move(first)}; }
Answer Type(Qt::Key key) { return {Answer::By::Key, {}, key, {}}; }
Answer CloseTheBox() { return {Answer::By::BoxClose, {}, {}, {}}; }

// A box as the reviewer saw it; its buttons left to right, joined by " | ".
struct SeenBox {
  std::string caption, text, detail, buttons, defaultButton;
};

// The program's real message boxes for its lifetime: each box that opens is kept and gets the next
// answer; a box beyond the answers gets Esc (the test then fails on the count of boxes).
class BoxAnswers {
 public:
  explicit BoxAnswers(std::deque<Answer> answers) : answers_(std::move(answers)) {
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [this] { AnswerOpenBox(); });
    watch_.start();
  }
  ~BoxAnswers() { watch_.stop(); }
  BoxAnswers(const BoxAnswers&) = delete;
  BoxAnswers& operator=(const BoxAnswers&) = delete;

  std::vector<SeenBox> boxes;

 private:
  void AnswerOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box is marked once answered: the next one may be made at its address.
    if (!box || !box->isVisible() || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
      return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons) texts << button->text();
    boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->informativeText().toStdString(),
                     texts.join(" | ").toStdString(),
                     box->defaultButton() ? box->defaultButton()->text().toStdString() : std::string()});
    const Answer answer = answers_.empty() ? Type(Qt::Key_Escape) : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    if (answer.first) answer.first();
    switch (answer.by) {
      case Answer::By::Button:
        if (QAbstractButton* button = ButtonOf(box, answer.button)) QTest::mouseClick(button, Qt::LeftButton);
        else QTest::keyClick(box, Qt::Key_Escape);
        break;
      case Answer::By::Key: QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, answer.key); break;
      case Answer::By::BoxClose: box->windowHandle()->close(); break;
    }
  }
  static QAbstractButton* ButtonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
      if (button->text() == text) return button;
    return nullptr;
  }

  std::deque<Answer> answers_;
  QTimer watch_;
  zeph::platform::QtDialogs qt_;
  zeph::platform::InstalledDialogs installed_{qt_};
};

// The notice's texts in one language, and the note's line on the edits a close let go.
struct NoticeTexts {
  int language;
  QString caption, text, closeDetail, saveDetail, tryAgain, closeUnsaved, cancel, editsLost;
};

void PrintTo(const NoticeTexts& texts, std::ostream* out) { *out << (texts.language == 0 ? "Bulgarian" : "English"); }

const NoticeTexts kBulgarian{
    0,
    QString::fromUtf8("Внимание!"),
    QString::fromUtf8("Файлът на анализа %1 не може да бъде записан: няма свободно място на диска"),
    QString::fromUtf8("Промените ви са още в прозореца. Освободете място на диска (или отстранете посочената причина) и "
                      "опитайте отново. „Отказ“ връща в прозореца; затварянето без запис губи промените и оставя файла "
                      "такъв, какъвто е записан преди."),
    QString::fromUtf8("Промените ви са още в прозореца. Освободете място на диска (или отстранете посочената причина) и "
                      "опитайте отново; „Отказ“ връща в прозореца, без промените да са записани."),
    QString::fromUtf8("Опитай отново"),
    QString::fromUtf8("Затвори без запис"),
    QString::fromUtf8("Отказ"),
    QString::fromUtf8("Анализът на изследването %1 не е записан: промените в него след последния запис са загубени.")};
const NoticeTexts kEnglish{
    1,
    "Attention!",
    "The analysis file %1 cannot be written: no space left on the disk",
    "Your edits are still in the window. Make room on the disk (or mend the cause named above) and try again. "
    "Cancel goes back to the window; closing without saving loses the edits and leaves the file as it was saved before.",
    "Your edits are still in the window. Make room on the disk (or mend the cause named above) and try again; "
    "Cancel goes back to the window with the edits unsaved.",
    "Try again",
    "Close without saving",
    "Cancel",
    "The analysis of the study %1 was not saved: its edits since the last save are lost."};

// The window on record 100 with its analysis file saved, opened again and one beat made a VES on the
// strip (one edit since the save); the Archive folder is a small disk of its own, filled up.
struct AnalysisOnAFullDisk : zeph::test::AnalysisWindow {
  std::unique_ptr<zeph::test::SmallDisk> archive;
  QByteArray saved;
  std::int64_t beat = -1;

  void SetUp() override {
    AnalysisWindow::SetUp();
    QDir().mkpath(folder.file("Archive"));
    archive = std::make_unique<zeph::test::SmallDisk>(256, folder.file("Archive"));
    if (!archive->mounted()) GTEST_SKIP() << archive->skipReason().toStdString();
    Open();
    SigAnalyse->close();
    saved = folder.read("Archive/Petrov ID 7.spl");
    ASSERT_FALSE(saved.isEmpty());
    Open();
    beat = First(kCodeNn, R().Strip.Position + 100);
    ClickStrip(beat);
    ASSERT_EQ(S().MarkStream[beat], kCodePicked);
    QTest::keyClick(SigAnalyse, Qt::Key_V);
    ASSERT_EQ(S().MarkStream[beat], kCodeVes);
    ASSERT_EQ(R().EditsSinceSave, 1);
    ASSERT_TRUE(archive->fillLeaving(0));
  }
  void TearDown() override {
    archive.reset();
    AnalysisWindow::TearDown();
  }
  QString AnalysisFile() const { return folder.file("Archive/Petrov ID 7.spl"); }
  // The window's close as the title bar's × asks for it.
  void PressTheWindowsClose() { SigAnalyse->windowHandle()->close(); }
  // The program's close: the main window's × (as Alt+F4 asks for it too), or File → Exit.
  enum class ProgramClose { MainWindowsClose, FileExit };
  void PressTheProgramsClose(ProgramClose by) {
    if (by == ProgramClose::FileExit) {
      Form1->MenuItem("Exit1")->trigger();
      return;
    }
    Form1->show();
    Form1->windowHandle()->close();
  }
  // The note's lines that name the study, as the next start shows them.
  QStringList NotedOfTheStudy() const {
    return zeph::shell::takeExitNote(folder.path()).filter(folder.file("data/Petrov ID 7.dat"));
  }
  void PressSave() { QTest::mouseClick(SigAnalyse->SpeedButton8, Qt::LeftButton); }
  // The window open with the edit, the count of edits as it was, the saved file as it was and no
  // file of a write left beside it.
  // The question a close asks of edits it cannot save: Enter tries again.
  void ExpectTheClosesQuestion(const SeenBox& box, const NoticeTexts& texts) const {
    EXPECT_EQ(box.caption, texts.caption.toStdString());
    EXPECT_EQ(box.text, texts.text.arg(AnalysisFile()).toStdString());
    EXPECT_EQ(box.detail, texts.closeDetail.toStdString());
    EXPECT_EQ(box.buttons, QStringList({texts.tryAgain, texts.closeUnsaved, texts.cancel}).join(" | ").toStdString());
    EXPECT_EQ(box.defaultButton, texts.tryAgain.toStdString());
  }

  void ExpectNothingLost() {
    EXPECT_TRUE(SigAnalyse->isVisible());
    EXPECT_EQ(S().MarkStream[beat], kCodeVes);
    EXPECT_EQ(R().EditsSinceSave, 1);
    EXPECT_TRUE(SigAnalyse->SpeedButton8->isEnabled());
    EXPECT_TRUE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file as it was saved before";
    EXPECT_EQ(archive->entries().join(" | ").toStdString(), "Petrov ID 7.spl");
  }
  // The beat as the analysis file gives it back when the window opens again.
  std::uint8_t BeatAsReopened() {
    if (SigAnalyse->isVisible()) SigAnalyse->close();
    Open();
    return S().MarkStream[beat];
  }
};

}  // namespace

// Cancel, Esc and the box's own close go back to the window, in either language, and lose nothing;
// the window's close then asks again.
TEST_F(AnalysisOnAFullDisk, TheCloseGoesBackToTheWindowWithItsEditsAndTheFileAsItWas) {
  for (const NoticeTexts& texts : {kEnglish, kBulgarian}) {
    zeph::test::LanguageGuard language(texts.language);
    for (const Answer& back : {Press(texts.cancel), Type(Qt::Key_Escape), CloseTheBox()}) {
      SCOPED_TRACE(texts.language * 10 + static_cast<int>(back.by));
      BoxAnswers answers({back});
      PressTheWindowsClose();
      ASSERT_EQ(answers.boxes.size(), 1u);
      const SeenBox& box = answers.boxes[0];
      ExpectTheClosesQuestion(box, texts);
      ExpectNothingLost();
    }
  }
}

// Enter tries again: on the disk still full the notice comes back; with room made, the next try saves
// and the window closes. The file then holds the edit.
TEST_F(AnalysisOnAFullDisk, TheCloseTriedAgainAfterRoomIsMadeSavesAndCloses) {
  {
    BoxAnswers answers({Type(Qt::Key_Return), Press("Try again", [this] { archive->makeRoom(); })});
    zeph::test::LanguageGuard english(1);
    PressTheWindowsClose();
    EXPECT_EQ(answers.boxes.size(), 2u);
  }
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_FALSE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file holds the edit";
  EXPECT_EQ(archive->entries().join(" | ").toStdString(), "Petrov ID 7.spl");
  EXPECT_EQ(BeatAsReopened(), kCodeVes);
}

// "Close without saving" is the reviewer's own choice: the window closes and the file stays the one
// saved before, which the window shows when it opens again.
TEST_F(AnalysisOnAFullDisk, CloseWithoutSavingClosesAndLeavesTheFileAsItWas) {
  {
    zeph::test::LanguageGuard bulgarian(0);
    BoxAnswers answers({Press(kBulgarian.closeUnsaved)});
    PressTheWindowsClose();
    EXPECT_EQ(answers.boxes.size(), 1u);
  }
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_TRUE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file as it was saved before";
  EXPECT_EQ(archive->entries().join(" | ").toStdString(), "Petrov ID 7.spl");
  archive->makeRoom();
  EXPECT_EQ(BeatAsReopened(), kCodeNn);
}

// "Запис" that cannot write: the notice offers to try again or to go back, and going back keeps the
// count of unsaved edits; with room made, trying again saves and the count starts again.
TEST_F(AnalysisOnAFullDisk, SaveKeepsTheCountOfEditsUntilTheFileIsWritten) {
  for (const NoticeTexts& texts : {kEnglish, kBulgarian}) {
    zeph::test::LanguageGuard language(texts.language);
    for (const Answer& back : {Press(texts.cancel), Type(Qt::Key_Escape)}) {
      SCOPED_TRACE(texts.language * 10 + static_cast<int>(back.by));
      BoxAnswers answers({back});
      PressSave();
      ASSERT_EQ(answers.boxes.size(), 1u);
      const SeenBox& box = answers.boxes[0];
      EXPECT_EQ(box.caption, texts.caption.toStdString());
      EXPECT_EQ(box.text, texts.text.arg(AnalysisFile()).toStdString());
      EXPECT_EQ(box.detail, texts.saveDetail.toStdString());
      EXPECT_EQ(box.buttons, (texts.tryAgain + " | " + texts.cancel).toStdString());
      EXPECT_EQ(box.defaultButton, texts.tryAgain.toStdString());
      ExpectNothingLost();
    }
  }

  {
    zeph::test::LanguageGuard english(1);
    BoxAnswers answers({Press("Try again"), Press("Try again", [this] { archive->makeRoom(); })});
    PressSave();
    EXPECT_EQ(answers.boxes.size(), 2u);
  }
  EXPECT_TRUE(SigAnalyse->isVisible());
  EXPECT_EQ(R().EditsSinceSave, 0);
  EXPECT_FALSE(SigAnalyse->SpeedButton8->isEnabled());
  EXPECT_FALSE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file holds the edit";
  EXPECT_EQ(archive->entries().join(" | ").toStdString(), "Petrov ID 7.spl");
  {
    BoxAnswers none({});
    EXPECT_EQ(BeatAsReopened(), kCodeVes);
    EXPECT_TRUE(none.boxes.empty()) << "the close had nothing left to ask";
  }
}

// The program's close asks as the window's own close does, in either language, before any of the close
// runs: Cancel, Esc and the box's own close leave the program and every window as they were.
TEST_F(AnalysisOnAFullDisk, TheProgramsCloseAsksFirstAndGoingBackLeavesEverythingAsItWas) {
  using enum ProgramClose;
  for (const NoticeTexts& texts : {kEnglish, kBulgarian}) {
    zeph::test::LanguageGuard language(texts.language);
    for (const auto& [by, back] : {std::pair{MainWindowsClose, Press(texts.cancel)}, std::pair{FileExit, Press(texts.cancel)},
                                   std::pair{MainWindowsClose, Type(Qt::Key_Escape)}, std::pair{FileExit, CloseTheBox()}}) {
      SCOPED_TRACE(texts.language * 100 + static_cast<int>(by) * 10 + static_cast<int>(back.by));
      BoxAnswers answers({back});
      PressTheProgramsClose(by);
      ASSERT_EQ(answers.boxes.size(), 1u);
      const SeenBox& box = answers.boxes[0];
      ExpectTheClosesQuestion(box, texts);
      ExpectNothingLost();
      EXPECT_FALSE(Form1->closing());
      EXPECT_TRUE(folder.exists("data/watch/ECG11.dat")) << "the close did not begin";
    }
  }
  EXPECT_TRUE(NotedOfTheStudy().isEmpty());
}

struct ProgramCloseOnAFullDisk : AnalysisOnAFullDisk, ::testing::WithParamInterface<NoticeTexts> {};

// "Close without saving" ends the program; the window's close asks no more, the file stays the one saved
// before, and the next start names the study whose edits were lost (a line of its own, without the
// notice's title).
TEST_P(ProgramCloseOnAFullDisk, CloseWithoutSavingEndsItAndTheNoteNamesTheStudy) {
  const NoticeTexts& texts = GetParam();
  zeph::test::LanguageGuard language(texts.language);
  {
    BoxAnswers answers({Press(texts.closeUnsaved)});
    PressTheProgramsClose(texts.language == 0 ? ProgramClose::FileExit : ProgramClose::MainWindowsClose);
    EXPECT_EQ(answers.boxes.size(), 1u);
  }
  EXPECT_TRUE(Form1->closing());
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_TRUE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file as it was saved before";
  EXPECT_EQ(NotedOfTheStudy(), QStringList{texts.editsLost.arg(folder.file("data/Petrov ID 7.dat"))});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ProgramCloseOnAFullDisk, ::testing::Values(kBulgarian, kEnglish),
                         [](const auto& info) { return info.param.language == 0 ? "Bulgarian" : "English"; });

// Enter tries again: on the disk still full the notice comes back; with room made, the next try saves
// and the program ends with nothing to note of the analysis.
TEST_F(AnalysisOnAFullDisk, TheProgramsCloseTriedAgainAfterRoomIsMadeSavesAndEnds) {
  {
    zeph::test::LanguageGuard english(1);
    BoxAnswers answers({Type(Qt::Key_Return), Press("Try again", [this] { archive->makeRoom(); })});
    PressTheProgramsClose(ProgramClose::FileExit);
    EXPECT_EQ(answers.boxes.size(), 2u);
  }
  EXPECT_TRUE(Form1->closing());
  EXPECT_FALSE(SigAnalyse->isVisible());
  EXPECT_FALSE(folder.read("Archive/Petrov ID 7.spl") == saved) << "the file holds the edit";
  EXPECT_TRUE(NotedOfTheStudy().isEmpty());
}

// Where the file holds the analysis as it is (opened from it and not edited, or edited back to it after
// "Запис"), a full disk makes no close ask: there is nothing to write.
TEST_F(AnalysisOnAFullDisk, AnAnalysisItsFileHoldsClosesWithoutAQuestion) {
  archive->makeRoom();
  PressSave();
  ASSERT_FALSE(folder.read("Archive/Petrov ID 7.spl") == saved);
  ASSERT_TRUE(archive->fillLeaving(0));
  const QByteArray withTheEdit = folder.read("Archive/Petrov ID 7.spl");
  BoxAnswers none({});
  PressTheWindowsClose();
  EXPECT_FALSE(SigAnalyse->isVisible()) << "saved, not edited since";
  Open();
  EXPECT_EQ(S().MarkStream[beat], kCodeVes);
  PressTheWindowsClose();
  EXPECT_FALSE(SigAnalyse->isVisible()) << "opened from its file, not edited";
  Open();
  PressTheProgramsClose(ProgramClose::MainWindowsClose);
  EXPECT_TRUE(Form1->closing());
  EXPECT_TRUE(none.boxes.empty());
  EXPECT_TRUE(folder.read("Archive/Petrov ID 7.spl") == withTheEdit);
  EXPECT_TRUE(NotedOfTheStudy().isEmpty());
}

// The save on every tenth edit that fails is told; the count starts again for the next tenth, and the
// edits stay unsaved: the close still asks for them.
TEST_F(AnalysisOnAFullDisk, AFailedSaveOnTheTenthEditIsNotForgotten) {
  zeph::test::LanguageGuard english(1);
  BoxAnswers answers({Type(Qt::Key_Return), Press("Cancel")});
  for (int edit = 2; edit <= 10; ++edit) {
    ClickStrip(beat);
    QTest::keyClick(SigAnalyse, Qt::Key_V);
  }
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0].text, kEnglish.text.arg(AnalysisFile()).toStdString());
  EXPECT_EQ(R().EditsSinceSave, 0) << "the next save is the tenth edit from here";
  PressTheWindowsClose();
  ASSERT_EQ(answers.boxes.size(), 2u);
  EXPECT_EQ(answers.boxes[1].buttons, "Try again | Close without saving | Cancel");
  EXPECT_TRUE(SigAnalyse->isVisible());
  EXPECT_TRUE(folder.read("Archive/Petrov ID 7.spl") == saved);
}
