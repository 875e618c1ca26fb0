// The file that keeps the report form's texts with their study: its name beside the analysis file,
// what it keeps, and a damaged or foreign file that is never taken for texts.
#include "ecganalysis/report/ReportTexts.h"
#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace zeph::ecganalysis;

// The name keeps only the last path part and swaps its last extension for .rpt, so "MIT-BIH 100ID
// 1.dat" gives "MIT-BIH 100ID 1.rpt"; a part with no extension gets .rpt added.
TEST(ReportTextsFile, StandsBesideTheAnalysisFileOfItsStudy) {
  EXPECT_EQ(ReportTextsFileName("/home/u/zeph/data/MIT-BIH 100ID 1.dat"), "MIT-BIH 100ID 1.rpt");
  EXPECT_EQ(ReportTextsFileName("Petrov ID 7.dat"), "Petrov ID 7.rpt");
  EXPECT_EQ(ReportTextsFileName("/home/u/tr6-study"), "tr6-study.rpt");
}

TEST(ReportTextsFile, KeepsEveryTextWholeAndRefusesWhatIsNoTextsFile) {
  zeph::test::ProgramFolder folder;
  // Cyrillic, a newline, quotes, an empty text and 5000 characters must all read back equal.
  const ReportTexts written{QString::fromUtf8("Д-р Иванова"),
                            QString::fromUtf8("Синусов ритъм.\nЧести VES \"бигеминия\"."), "", QString(5000, QChar('x'))};
  QString error;
  ASSERT_TRUE(WriteReportTexts(folder.file("a.rpt"), written, &error)) << error.toStdString();
  ReportTexts read;
  EXPECT_EQ(ReadReportTexts(folder.file("a.rpt"), read), ReportTextsRead::Read);
  EXPECT_EQ(read, written);

  EXPECT_EQ(ReadReportTexts(folder.file("missing.rpt"), read), ReportTextsRead::Missing);
  const struct {
    QByteArray bytes;
    const char* reason;  // the start of the reason told
  } notTexts[] = {
      {"", "it is empty"},
      {"garbage", "it is garbled at byte "},
      {"[1, 2]", "it holds no report texts"},
      {R"({"reviewer": 1, "conclusion": "", "anamnesis": "", "diagnosis": ""})", "it holds no report texts"},
      {EncodeReportTexts(written).left(40), "it is cut short (it ends after 40 bytes)"},
      {QByteArray((1 << 20) + 1, ' '), "it is larger than any report texts file"},
  };
  // Each byte string must fail both to decode and to read, and the error must begin with its
  // reason; the cut-short case is the first 40 bytes of a valid encoding, and the size case is one
  // byte over 1 MiB.
  for (const auto& c : notTexts) {
    SCOPED_TRACE(c.bytes.left(80).toStdString());
    EXPECT_FALSE(DecodeReportTexts(c.bytes));
    folder.write("bad.rpt", c.bytes);
    // Reset before each read, so that texts left from an earlier case cannot pass the empty check.
    read = {};
    error.clear();
    EXPECT_EQ(ReadReportTexts(folder.file("bad.rpt"), read, &error), ReportTextsRead::Unreadable);
    EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
    EXPECT_EQ(read, ReportTexts{});
  }
}
