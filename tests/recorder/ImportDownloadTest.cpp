#include "online/ShowProgress.h"
#include "recorder/core/CardFixtures.h"
#include "recorder/formats/ChannelHeader.h"
#include "shell/MessageBox.h"
#include "shell/PVNMain.h"
#include "support/ImportWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

#include <gtest/gtest.h>

using namespace zeph::recorder;
using zeph::test::CardFile;

namespace {

constexpr qint64 kBlock = kCardBlockSize;

CardPatient cardPatient() {
  CardPatient p;
  p.startTimeSet = true;
  p.startHour = 7;
  p.startMinute = 45;
  p.name = QString::fromUtf8("Петър Иванов");
  p.pacemaker = 'Y';
  p.sex = '0';
  p.weight = "81";
  p.height = "177";
  p.birthDate = "12/03/58";
  return p;
}

// A layout-B card of `blocks` record blocks; returns the image the download must produce.
QByteArray writeLayoutB(const QString& path, int blocks) {
  CardFile card(path);
  QByteArray image;
  for (int b = 0; b < blocks + 2; ++b) card.fillBlock(b, 7);
  QByteArray header = CardFile::patientHeader(cardPatient());
  header[120] = static_cast<char>(blocks);
  card.put(0, header + QByteArray(kCardSectorSize - header.size(), '\0'));
  image = header + QByteArray(kCardSectorSize - header.size(), '\0') + CardFile::blockBytes(0, 7).mid(kCardSectorSize);
  for (int b = 1; b < blocks; ++b) image += CardFile::blockBytes(b, 7);
  return image;
}

// A layout-A card: block 0 begins with 0..15, the card header begins block 1, `blocks` record blocks
// named in the directory.
void writeLayoutA(const QString& path, int blocks) {
  CardFile card(path);
  card.put(0, CardFile::countingBytes());
  for (int b = 1; b <= blocks; ++b) card.fillBlock(b);
  card.put(kBlock, CardFile::patientHeader(cardPatient()));
  card.put(kLayoutADirectoryTop, QByteArray(kCardSectorSize, '\0'));
  card.putLe16(kLayoutADirectoryTop, blocks);
}

// The notice of a study's first extraction: where the file as it was is kept.
QString conversionNotice(int language, const QString& study) {
  return QString::fromUtf8(language == 0 ? "%1 е преобразуван при първото си разпакетиране. Файлът, какъвто беше (с "
                                           "образа на картата), е запазен в %2."
                                         : "%1 was converted on its first extraction. The file as it was (with the "
                                           "card image) is kept in %2.")
      .arg(study, study + ".card");
}

class CardDownload : public ::testing::Test {
 protected:
  TForm1& f() { return window.form(); }
  QString cardPath(const QString& name = "ECG1.DAT") const { return window.folder.file("card/" + name); }
  zeph::test::ImportWindow window;
};

}  // namespace

TEST_F(CardDownload, LayoutBCardFillsTheCopyAndThePatientPage) {
  QDir().mkpath(window.folder.file("card"));
  const QByteArray expected = writeLayoutB(cardPath(), 4);
  QFile::setPermissions(cardPath(), QFileDevice::ReadOwner);  // a write-protected card still downloads
  f().PatientCounter = 41;
  window.dialogs.openAnswers.push_back(cardPath());
  f().Action1Execute();

  EXPECT_EQ(window.folder.read("data/VK17.dat"), expected);
  EXPECT_EQ(f().CardLayout, 1);
  EXPECT_EQ(f().StudyImageKind, 1);
  EXPECT_EQ(window.dialogs.openRequests.at(0).fileName, "ECG1.DAT");
  TProgressForm& page = *ProgressForm;
  EXPECT_TRUE(page.isVisible());
  EXPECT_EQ(page.windowTitle(), "PATIENT DATA...");
  EXPECT_EQ(page.Edit1->text(), QString::fromUtf8("Петър Иванов"));
  EXPECT_EQ(page.Edit2->displayText(), "12/03/58");
  EXPECT_EQ(page.Edit3->text(), "81");
  EXPECT_EQ(page.Edit4->text(), "177");
  EXPECT_TRUE(page.CheckBox1->isChecked());
  EXPECT_TRUE(page.RadioButton2->isChecked());
  EXPECT_EQ(page.Edit6->text(), "7");
  EXPECT_EQ(page.Edit7->text(), "45");
  EXPECT_EQ(page.Edit5->text(), "42");
  EXPECT_FALSE(page.Edit5->isEnabled());
  EXPECT_EQ(f().PatientCounter, 42);
  const QByteArray settings = window.folder.read("Config.TXT");
  EXPECT_TRUE(settings.contains("ID Patient Number=42"));
  EXPECT_TRUE(settings.contains(("SMC path=" + window.folder.file("card")).toUtf8()));
  EXPECT_TRUE(f().Panel1->isVisibleTo(f().Client));
}

TEST_F(CardDownload, CardFileNameIsMatchedWithoutRegardToCase) {
  QDir().mkpath(window.folder.file("card"));
  writeLayoutB(cardPath("ecg1.dat"), 2);
  window.folder.write("card/ECG2.DAT", "x");
  window.dialogs.openAnswers = {cardPath("ECG2.DAT"), cardPath("ecg1.dat")};
  f().Action1Execute();
  EXPECT_EQ(MessageForm->Text(), "Open file <ECG1.dat>! from your SMART card!");
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_FALSE(window.folder.exists("data/VK17.dat"));
  f().Action1Execute();
  EXPECT_EQ(window.folder.read("data/VK17.dat").size(), 2 * kBlock);
}

TEST_F(CardDownload, MissingDirectoryAsksForTheRecordLength) {
  QDir().mkpath(window.folder.file("card"));
  {
    CardFile card(cardPath());
    card.put(0, CardFile::countingBytes());
    for (int b = 1; b <= 3; ++b) card.fillBlock(b);
    card.put(kBlock, CardFile::patientHeader(cardPatient()));
    for (int k = 0; k < kLayoutADirectoryCandidates; ++k) card.erase(kLayoutADirectoryTop - k * kBlock, kCardSectorSize);
  }
  window.dialogs.openAnswers.push_back(cardPath());
  f().Action1Execute();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_EQ(window.dialogs.messages[0].caption, "Warning!");
  EXPECT_TRUE(window.dialogs.messages[0].text.startsWith("The recorder is turned off uncorrect! Card"));
  EXPECT_FALSE(f().Panel4.frame->isHidden());
  EXPECT_EQ(f().RecordLengthPending, 1);
  EXPECT_FALSE(ProgressForm->isVisible());

  f().Panel4.Edit4->setText("abc");
  f().SpeedButton20Click();
  EXPECT_EQ(window.dialogs.errors.size(), 1);
  EXPECT_FALSE(f().Panel4.frame->isHidden());

  f().Panel4.Edit4->setText("1");
  f().SpeedButton20Click();
  EXPECT_EQ(f().RecordBlocks, 60);
  EXPECT_EQ(f().RecordLengthPending, 0);
  EXPECT_EQ(window.dialogs.openRequests.size(), 1u);  // the second run reuses the chosen card
  // Layout A copies blocks 0..N.
  EXPECT_EQ(window.folder.read("data/VK17.dat").size(), 61 * kBlock);
  EXPECT_TRUE(ProgressForm->isVisible());
  EXPECT_EQ(ProgressForm->Edit1->text(), QString::fromUtf8("Петър Иванов"));
}

TEST_F(CardDownload, EmptyDirectoryCancelledEndsTheDownload) {
  QDir().mkpath(window.folder.file("card"));
  writeLayoutB(cardPath(), 0);
  window.dialogs.openAnswers.push_back(cardPath());
  window.dialogs.messageAnswers.push_back(zeph::platform::IDCANCEL);
  f().Action1Execute();
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_TRUE(window.dialogs.messages[0].text.endsWith("Input the record lenght in hours!"));
  EXPECT_TRUE(f().Panel4.frame->isHidden());
  EXPECT_EQ(f().RecordLengthPending, 0);
  EXPECT_FALSE(ProgressForm->isVisible());
}

TEST_F(CardDownload, TooManyEmptyBlocksAdviseFormatting) {
  QDir().mkpath(window.folder.file("card"));
  {
    CardFile card(cardPath());
    card.put(0, CardFile::countingBytes());
    for (int b = 1; b <= 6; ++b) card.fillBlock(b);
    card.put(kBlock, CardFile::patientHeader(cardPatient()));
    card.erase(2 * kBlock, kCardSectorSize);
    card.erase(3 * kBlock, kCardSectorSize);
    card.put(kLayoutADirectoryTop, QByteArray(kCardSectorSize, '\0'));
    card.putLe16(kLayoutADirectoryTop, 6);
    card.putLe16(kLayoutADirectoryTop + 4, 1);
  }
  window.dialogs.openAnswers.push_back(cardPath());
  f().Action1Execute();
  EXPECT_EQ(window.messageTexts(), QStringList{"Before next record your card have to be formmated!"});
  EXPECT_EQ(window.folder.read("data/VK17.dat").size(), 5 * kBlock);
  EXPECT_EQ(f().EmptyBlockLimit, 1);
}

// A directory naming more blocks than a card of the longest study holds (the extraction's rule too), or
// more than the record's signed 16-bit count, is a damaged card, never an empty copy taken for a good
// one; told in either language.
TEST_F(CardDownload, ADirectoryWithTooManyBlocksIsRefusedAsDamaged) {
  QDir().mkpath(window.folder.file("card"));
  const std::array<const char*, 2> told{"Картата е повредена! Записът не може да бъде прочетен.",
                                        "The card is damaged! The record cannot be read."};
  const std::array<const char*, 2> caption{"Внимание!", "Warning!"};
  for (const bool layoutA : {true, false}) {
    for (const int count : {2701, 0x8000, 0xFFFE}) {  // a low byte of 0xFF would read as an erased sector
      const int language = count == 2701 ? 0 : 1;
      window.language.set(language);
      SCOPED_TRACE(QString("%1 %2").arg(layoutA ? "A" : "B").arg(count).toStdString());
      {
        CardFile card(cardPath());
        if (layoutA) {
          card.put(0, CardFile::countingBytes());
          card.fillBlock(1);
          card.put(kLayoutADirectoryTop, QByteArray(kCardSectorSize, '\0'));
          card.putLe16(kLayoutADirectoryTop, count);
        } else {
          card.fillBlock(0, 7);
          card.putLe16(120, count);
        }
      }
      window.dialogs.messages.clear();
      window.dialogs.openAnswers.push_back(cardPath());
      f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
      ASSERT_EQ(window.dialogs.messages.size(), 1u);
      EXPECT_EQ(window.dialogs.messages[0].text, QString::fromUtf8(told[language]));
      EXPECT_EQ(window.dialogs.messages[0].caption, QString::fromUtf8(caption[language]));
      EXPECT_FALSE(window.folder.exists("data/VK17.dat"));
      EXPECT_FALSE(ProgressForm->isVisible());
      EXPECT_TRUE(f().Panel4.frame->isHidden());
      EXPECT_EQ(f().RecordLengthPending, 0);
      EXPECT_TRUE(f().Panel1->isVisibleTo(f().Client));
    }
  }
}

// A card whose header names no block is copied for the record length the user types; the copy's header
// then names the blocks copied (all 60 of the hour, or the 28 a shorter card holds), so that the saved
// study extracts as the card record it is, in either language; its conversion tells where the file as
// it was is kept.
TEST_F(CardDownload, ARecordLengthTypedForAnEmptyDirectoryGivesAStudyThatExtracts) {
  QDir().mkpath(window.folder.file("card"));
  const struct {
    int language;
    int cardBlocks, named;
  } cases[] = {{1, 62, 60}, {0, 28, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cardBlocks);
    window.language.set(c.language);
    {
      CardFile card(cardPath());
      for (int b = 0; b < c.cardBlocks; ++b) card.fillBlock(b, 7);
      QByteArray header = CardFile::patientHeader(cardPatient());
      card.put(0, header + QByteArray(kCardSectorSize - header.size(), '\0'));
    }
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(cardPath());
    window.dialogs.messageAnswers.push_back(zeph::platform::IDOK);
    f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_FALSE(f().Panel4.frame->isHidden());
    f().Panel4.Edit4->setText("1");
    f().Panel4.SpeedButton20->click();
    ASSERT_TRUE(ProgressForm->isVisible());
    const QByteArray copy = window.folder.read("data/VK17.dat");
    ASSERT_EQ(copy.size(), c.named * kBlock);
    EXPECT_EQ(copy.mid(card_patient_header::kBlockCount, 2), QByteArray(1, char(c.named)) + QByteArray(1, '\0'));

    window.dialogs.messages.clear();
    const QString study = window.folder.file(QString("data/Typed %1.dat").arg(c.cardBlocks));
    window.dialogs.saveAnswers.push_back(study);
    ProgressForm->BitBtn1->click();
    ASSERT_TRUE(QFile::exists(study));
    const QByteArray saved = window.folder.read(QDir(window.folder.path()).relativeFilePath(study));
    window.dialogs.openAnswers.push_back(study);
    f().BitBtn5->click();
    EXPECT_TRUE(window.dialogs.messages.empty()) << window.dialogs.messages.front().text.toStdString();
    EXPECT_EQ(window.folder.read("data/watch/ECG11.dat").size(), 8 + (c.named * kBlock - kCardSectorSize) / 2);
    EXPECT_EQ(MessageForm->Text(), conversionNotice(c.language, study));
    EXPECT_EQ(window.folder.read(QDir(window.folder.path()).relativeFilePath(study + ".card")), saved);
  }
}

// A card whose start minute or hour is no packed BCD of a time of day (an erased 0xFF among them) is
// downloaded with its start time taken as not set: the patient page asks for it, and the study saved with
// the typed time extracts with it, in either language and layout.
TEST_F(CardDownload, AStartTimeThatIsNoTimeOfDayIsAskedForAndTheStudyExtracts) {
  QDir().mkpath(window.folder.file("card"));
  const struct {
    const char* name;
    int language;
    bool layoutA;
    char minute, hour;
  } cases[] = {{"B, hour FF", 1, false, 0x45, '\xFF'},
               {"B, minute 7A", 0, false, 0x7A, 0x07},
               {"A, minute FF", 0, true, '\xFF', 0x07}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.language.set(c.language);
    if (c.layoutA) {
      writeLayoutA(cardPath(), 3);
    } else {
      writeLayoutB(cardPath(), 4);
    }
    const qint64 header = c.layoutA ? kBlock : 0;
    {
      QByteArray area(6, '\x01');  // a start-time area that is set
      area[card_patient_header::kStartMinute] = c.minute;
      area[card_patient_header::kStartHour] = c.hour;
      QFile card(cardPath());
      ASSERT_TRUE(card.open(QIODevice::ReadWrite) && card.seek(header) && card.write(area) == 6);
    }
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(cardPath());
    f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_TRUE(ProgressForm->isVisible());
    EXPECT_TRUE(ProgressForm->TimeEdit->isVisibleTo(ProgressForm)) << "the page asks for the start time";
    EXPECT_EQ(window.folder.read("data/VK17.dat").mid(header, 6), QByteArray(6, '\0'));
    ProgressForm->TimeEdit->setText("10:15");
    const QString study = window.folder.file(QString("data/Timed %1.dat").arg(c.name));
    window.dialogs.saveAnswers.push_back(study);
    ProgressForm->BitBtn1->click();
    ASSERT_TRUE(QFile::exists(study));
    window.dialogs.openAnswers.push_back(study);
    f().BitBtn5->click();
    EXPECT_TRUE(window.dialogs.messages.empty()) << window.dialogs.messages.front().text.toStdString();
    const QByteArray channel = window.folder.read("data/watch/ECG11.dat");
    ASSERT_GE(channel.size(), 8);
    EXPECT_EQ(channel[channel_header::kHour], 10);
    EXPECT_EQ(channel[channel_header::kMinute], 15);
    EXPECT_EQ(MessageForm->Text(), conversionNotice(c.language, study));
  }
}

// A card file cut short (here to 1,000 bytes of a record of 28 blocks) is not taken in silence: the
// user reads how much of the record the file holds and chooses whether to keep that part.
TEST_F(CardDownload, ACardFileShorterThanItsHeaderSaysIsToldAndTheUserChoosesWhetherToKeepIt) {
  QDir().mkpath(window.folder.file("card"));
  f().PatientCounter = 41;
  const struct {
    qint64 size;
    int answer;  // to the question, or 0 when none is asked
    bool kept;
    const char* told;
  } cases[] = {
      {1000, zeph::platform::IDNO, false, "the study holds only 0:00:01 of ECG. Keep the part that is there?"},
      {1000, zeph::platform::IDYES, true, "the study holds only 0:00:01 of ECG. Keep the part that is there?"},
      {300, 0, false, "it holds no ECG to keep."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    writeLayoutB(cardPath(), 28);
    ASSERT_TRUE(QFile::resize(cardPath(), c.size));
    window.dialogs.messages.clear();
    if (c.answer != 0) window.dialogs.messageAnswers.push_back(c.answer);
    window.dialogs.openAnswers.push_back(cardPath());
    f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
    ASSERT_EQ(window.dialogs.messages.size(), 1u);
    EXPECT_EQ(window.dialogs.messages[0].text,
              QString("The card file %1 is shorter than its header says: %2 of 458752 bytes; %3")
                  .arg(cardPath(), QString::number(c.size), c.told));
    EXPECT_EQ(window.dialogs.messages[0].flags & 0xFu, c.answer != 0 ? zeph::platform::MB_YESNO : zeph::platform::MB_OK);
    EXPECT_EQ(window.folder.exists("data/VK17.dat"), c.kept);
    EXPECT_EQ(ProgressForm->isVisible(), c.kept);
    EXPECT_EQ(f().PatientCounter, c.kept ? 42 : 41);
    if (c.kept) {
      EXPECT_EQ(window.folder.read("data/VK17.dat").size(), c.size);
    }
    ProgressForm->hide();
    f().PatientCounter = 41;
  }
}

// The counter's next number must fit the page's five-digit ID field whole: a negative counter, one at
// 99999 and above, or a line that is no whole number of 32 bits ("abc", "12abc", "1.5") is told with
// its line of Config.TXT, the line stays as it was (a later save of the settings too), and the ID
// number is typed instead.
TEST_F(CardDownload, APatientCounterTheIdFieldCannotShowIsToldWithItsLineOfConfigTxt) {
  QDir().mkpath(window.folder.file("card"));
  writeLayoutB(cardPath(), 2);
  const struct {
    const char* counter;
    const char* shown;  // in the ID field, empty when the counter is refused
  } cases[] = {{"2147483647", ""}, {"-1", ""},         {"99999", ""}, {"abc", ""},
               {"99999999999", ""}, {"", ""},   {"99998", "99999"}, {"0", "1"},
               // A number only when the whole value is one, never by its first digits.
               {"12abc", ""}, {"0x10", ""}, {"1.5", ""}, {"-0.1", ""}, {" 12 ", "13"}, {"12", "13"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    const QByteArray settings = QByteArray("Language=English\r\nID Patient Number=") + c.counter + "\r\n";
    window.folder.write("Config.TXT", settings);
    ASSERT_TRUE(f().SaveLoadConfig(1));
    window.dialogs.messages.clear();
    window.dialogs.openAnswers.push_back(cardPath());
    f().MenuItem("DowloadfromSmartMediaCard1")->trigger();
    TProgressForm& page = *ProgressForm;
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.Edit5->text(), c.shown);
    if (QString(c.shown).isEmpty()) {
      EXPECT_TRUE(page.Edit5->isEnabled());
      EXPECT_EQ(window.messageTexts(),
                QStringList{"The patient counter cannot give the next ID number: " + window.folder.file("Config.TXT") +
                            ", line 2: \"ID Patient Number=" + c.counter +
                            "\". An ID number is 1 to 99999 (at most 5 digits). Close the program, correct that line "
                            "(to 0, say) and start it again; until then type the ID number on the patient page."});
      EXPECT_EQ(window.folder.read("Config.TXT"), settings) << "the counter is neither counted on nor cut";
      ASSERT_TRUE(f().SaveLoadConfig(0));
      EXPECT_TRUE(window.folder.read("Config.TXT").contains(QByteArray("\r\nID Patient Number=") + c.counter + "\r\n"))
          << "a save of the other settings keeps the line as it was";
    } else {
      EXPECT_FALSE(page.Edit5->isEnabled());
      EXPECT_TRUE(window.dialogs.messages.empty());
    }
    page.hide();
  }
}
