// Whole files read into memory: every byte of small and large files, nothing for what cannot be read.
#include "platform/core/WholeFile.h"

#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

namespace zeph::platform {
namespace {

TEST(WholeFile, ReadsEveryByteOrReportsTheFailure) {
  test::ProgramFolder folder;
  QByteArray large(3 * 65536 + 17, '\0');
  for (int i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 251);
  folder.write("large.dat", large);
  folder.write("empty.dat", {});
  QDir(folder.path()).mkdir("folder.dat");

  const auto read = readWholeFile(folder.file("large.dat").toStdString());
  ASSERT_TRUE(read);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read->data()), static_cast<qsizetype>(read->size())), large);

  const auto empty = readWholeFile(folder.file("empty.dat").toStdString());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  EXPECT_FALSE(readWholeFile(folder.file("missing.dat").toStdString()));
  EXPECT_FALSE(readWholeFile(folder.file("folder.dat").toStdString()));
}

TEST(WholeFile, ReadsOnPastTheSizeTheFileReports) {
  // The files of /proc report a size of 0; their bytes come through the reads after the sized one.
  const auto status = readWholeFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace zeph::platform
