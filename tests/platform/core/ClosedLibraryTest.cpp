/*
 * Checks that ClosedLibrary loads a fake analysis library from an absolute path and resolves
 * callable entries, and that every unusable path leaves it unavailable with an error and no
 * symbols.
 */
#include "platform/core/ClosedLibrary.h"
#include "support/core/ProgramFolder.h"

#include <gtest/gtest.h>

using zeph::platform::ClosedLibrary;

TEST(ClosedLibrary, LoadsFromAnAbsolutePathAndCallsThrough) {
  ClosedLibrary library(ZEPH_FAKE_ANALYSIS_LIBRARY);
  ASSERT_TRUE(library.isAvailable()) << library.error().toStdString();
  EXPECT_TRUE(library.error().isEmpty());
  const auto initPatient = library.function<void(const void*)>("_InitPatient");
  const auto calls = library.function<int()>("FakeInitPatientCalls");
  const auto last = library.function<const void*()>("FakeLastParameters");
  ASSERT_NE(initPatient, nullptr);
  ASSERT_NE(calls, nullptr);
  ASSERT_NE(last, nullptr);
  ASSERT_NE(library.symbol("_ShowForm"), nullptr);
  // Only the buffer's address matters: FakeLastParameters must hand back the same pointer that
  // _InitPatient received, and the call counter must rise by one.
  const char parameters[568] = {};
  const int before = calls();
  initPatient(parameters);
  EXPECT_EQ(calls(), before + 1);
  EXPECT_EQ(last(), parameters);
  EXPECT_EQ(library.symbol("_NoSuchEntry"), nullptr);
}

TEST(ClosedLibrary, IsNotAvailableWithoutALoadableLibraryAtAnAbsolutePath) {
  zeph::test::ProgramFolder folder;
  folder.write("VITDLL.so", "this is not a library");
  const QString relativeToAFolderThatHasIt = "VITDLL.so";
  // Rejected cases: an empty path, a relative name, a bare library file name, a missing file, a
  // file that is not a library, and a folder.
  const QString cases[] = {"", relativeToAFolderThatHasIt, "libzeph_fake_analysis_library.so",
                           folder.file("missing.so"), folder.file("VITDLL.so"), folder.path()};
  for (const QString& path : cases) {
    ClosedLibrary library(path);
    EXPECT_FALSE(library.isAvailable()) << path.toStdString();
    EXPECT_TRUE(library.error().startsWith("The analysis library is not available")) << path.toStdString();
    EXPECT_EQ(library.symbol("_InitPatient"), nullptr);
  }
}
