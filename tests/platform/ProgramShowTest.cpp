// A window's show handler runs when the program shows the window, once each time, and never when the
// window system maps an open window again or the program brings a minimised one back to the front.
#include "platform/ProgramShow.h"
#include "platform/WindowFront.h"
#include "support/WindowSystem.h"

#include <QShowEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts only the show events that shownByProgram reports as the program's own. The base showEvent
// runs first, so the window still shows normally.
struct CountingWindow : QWidget {
  int handled = 0;
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (zeph::platform::shownByProgram(*event)) ++handled;
  }
};

}  // namespace

TEST(ProgramShow, TheHandlerRunsForEachShowingOfTheProgramOnly) {
  using zeph::test::MinimiseByWindowSystem;
  // Each case acts on a new window and expects a count. For example, show, hide, show gives 2,
  // because each showing by the program counts once.
  const struct {
    const char* what;
    std::function<void(CountingWindow&)> act;
    int handled;
  } cases[] = {
      {"shown by the program", [](CountingWindow& w) { w.show(); }, 1},
      {"a maximised showing", [](CountingWindow& w) { w.showMaximized(); }, 1},
      {"shown, hidden and shown again",
       [](CountingWindow& w) {
         w.show();
         w.hide();
         w.show();
       },
       2},
      {"minimised and restored by the window system",
       [](CountingWindow& w) {
         w.show();
         // Restoring by the window system maps the window again, but that must not count.
         ASSERT_TRUE(zeph::test::MinimiseAndRestoreByWindowSystem(w));
       },
       1},
      {"maximised, minimised and restored by the window system",
       [](CountingWindow& w) {
         w.showMaximized();
         ASSERT_TRUE(zeph::test::MinimiseAndRestoreByWindowSystem(w));
         EXPECT_TRUE(w.isMaximized());
       },
       1},
      {"minimised, then brought to the front by the program",
       [](CountingWindow& w) {
         w.show();
         ASSERT_TRUE(MinimiseByWindowSystem(w));
         // Bringing a minimised window to the front un-minimises it without a new count.
         zeph::platform::ShowInFront(w);
         EXPECT_FALSE(w.isMinimized());
       },
       1},
      {"minimised, closed, then opened by the program",
       [](CountingWindow& w) {
         w.show();
         ASSERT_TRUE(MinimiseByWindowSystem(w));
         // After close, ShowInFront shows the window anew, which counts as a second showing.
         w.close();
         zeph::platform::ShowInFront(w);
         EXPECT_TRUE(w.isVisible());
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case keeps the counts from carrying over.
    CountingWindow window;
    c.act(window);
    EXPECT_EQ(window.handled, c.handled);
  }
}
