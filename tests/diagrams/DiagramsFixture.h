#pragma once
// The running program with a generated multi-channel study (air flow, breath effort, SO2, ECG and
// blood pressure) opened as the command line opens it, for the tests that press the diagram menus.
#include "diagrams/ApnoeaControls.h"
#include "shell/MessageBox.h"
#include "shell/Forms.h"
#include "shell/PVNMain.h"
#include "support/ProgramForms.h"
#include "synthetic-study/SyntheticStudy.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace zeph::test {

inline QByteArray bytesOf(const std::vector<std::uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

class DiagramsFixture : public ::testing::Test {
 protected:
  explicit DiagramsFixture(double hours = 1) : study(synthetic::MakeStudy(synthetic::DefaultScript(hours))) {
    f().show();
    writeStudy();
  }

  TForm1& f() { return forms.form(); }
  void writeStudy() {
    EXPECT_TRUE(synthetic::WriteStudy(forms.folder.file("tr6-study"), study));
    OpenStartStudy({forms.folder.file("tr6-study")});
  }
  // Presses a main-menu item, as the user does.
  void press(const char* item) {
    QAction* action = f().MenuItem(item);
    ASSERT_NE(action, nullptr) << item;
    action->setEnabled(true);
    action->trigger();
  }
  QString notice() const { return MessageForm->isVisible() ? MessageForm->Text() : QString(); }
  // Pixels of the main paint box that are neither white nor its silver background.
  int drawnPixels() {
    const QImage& image = f().PaintBox1->Canvas.image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        n += p != qRgb(255, 255, 255) && p != qRgb(192, 192, 192);
      }
    return n;
  }

  ProgramForms forms;
  synthetic::Study study;
};

}  // namespace zeph::test
