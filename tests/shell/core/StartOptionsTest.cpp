// The program's command line: a study folder to open, the usage, and what is refused.
#include "shell/core/StartOptions.h"

#include <gtest/gtest.h>

using zeph::shell::ParseStartOptions;

namespace {

TEST(StartOptions, AStudyFolderTheUsageAndRefusals) {
  const struct {
    QStringList arguments;
    bool starts;
    QString study;
    int exitCode;
    const char* printed;  // a part of what is printed instead of starting
  } cases[] = {
      {{"zeph"}, true, "", 0, ""},
      {{"zeph", "--multi-channel-study", "/home/a/tr6 study"}, true, "/home/a/tr6 study", 0, ""},
      {{"zeph", "--multi-channel-study=tr6"}, true, "tr6", 0, ""},
      {{"zeph", "--help"}, false, "", 0, "--multi-channel-study <folder>"},
      {{"zeph", "--multi-channel-study"}, false, "", 2, "Missing value after '--multi-channel-study'"},
      {{"zeph", "--study", "tr6"}, false, "", 2, "Unknown option 'study'"},
      {{"zeph", "tr6"}, false, "", 2, "Unexpected argument: tr6"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseStartOptions(c.arguments);
    const std::string call = c.arguments.join(' ').toStdString();
    ASSERT_EQ(parsed.options.has_value(), c.starts) << call;
    if (c.starts) {
      EXPECT_EQ(parsed.options->multiChannelStudy, c.study) << call;
      continue;
    }
    EXPECT_EQ(parsed.exitCode, c.exitCode) << call;
    EXPECT_TRUE(parsed.output.contains(c.printed)) << call << "\n" << parsed.output.toStdString();
    EXPECT_TRUE(parsed.output.contains("--multi-channel-study")) << call;  // the usage comes with it
  }
}

}  // namespace
