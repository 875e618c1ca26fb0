// GR1's beat-editing popup: its items, what they read and which are enabled each time it opens, and
// the commands that change the event map through the beat editing.
#include "eventreview/EventReviewMainForm.h"
#include "eventreview/core/BeatEditing.h"
#include "eventreview/core/EventStrip.h"
#include "eventreview/core/PopupModel.h"
#include "platform/PaintBox.h"
#include "shell/core/Language.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

namespace {

// One entry of a submenu. The name is its key in PopupItems, the caption is its text, and
// eventClass is the byte handed to the submenu's handler when the entry is triggered.
struct SubItem {
  const char* name;
  const char* caption;
  std::uint8_t eventClass;
};

}  // namespace

// BuildPopup inserts every item before Gr1.N6, so that item stays at the bottom of the menu. It
// registers each action in PopupItems under its object name. PopupMenu1Popup and N1Click later
// look names up with at(), so any name they use must be registered here, or at() throws
// std::out_of_range.
void EventReviewMainForm::BuildPopup() {
  QMenu* popup = Gr1.PopupMenu1;
  QAction* before = Gr1.N6;
  // Each command is connected with the popup as context, so the connection ends when the popup is
  // destroyed.
  const auto item = [&](const char* name, const char* caption, std::function<void()> run) {
    auto* action = new QAction(QString::fromUtf8(caption), popup);
    action->setObjectName(name);
    popup->insertAction(before, action);
    QObject::connect(action, &QAction::triggered, popup, std::move(run));
    PopupItems[name] = action;
  };
  // The menu's own object name gets a "Menu" suffix, while its menuAction takes the plain name.
  // PopupItems[name] therefore holds the action that retitles or enables the whole submenu. The
  // menu is returned so that its aboutToShow can be hooked.
  const auto submenu = [&](const char* name, const char* caption, std::initializer_list<SubItem> items,
                           std::function<void(std::uint8_t)> run) {
    auto* menu = new QMenu(QString::fromUtf8(caption), popup);
    menu->setObjectName(QString(name) + "Menu");
    menu->menuAction()->setObjectName(name);
    popup->insertMenu(before, menu);
    PopupItems[name] = menu->menuAction();
    for (const SubItem& sub : items) {
      QAction* action = menu->addAction(QString::fromUtf8(sub.caption));
      action->setObjectName(sub.name);
      // The class is captured by value per entry, so each action passes its own class; for example
      // "VES4" calls LevelBandTo(3).
      QObject::connect(action, &QAction::triggered, popup, [run, c = sub.eventClass] { run(c); });
      PopupItems[sub.name] = action;
    }
    return menu;
  };
  using zeph::eventreview::EventCode;
  item("NormalQRS1", "Преобразувай в  NN", [this] { SelectedBeatsTo(EventCode::kNn); });
  item("SVES1", "Преобразувай в SVES", [this] { SelectedBeatsTo(EventCode::kSves); });
  item("VES1", "Преобразувай в VES", [this] { SelectedBeatsTo(EventCode::kVes); });
  item("PM1", "Преобразувай в  PM", [this] { SelectedBeatsTo(EventCode::kPm); });
  item("ART1", "Преобразувай в  АРТЕФАКТ", [this] { ART1Click(); });
  item("DeleteQRS1", "Изтрий QRS", [this] { SelectedBeatsTo(EventCode::kNone); });
  // A divider drawn as a caption; triggering it runs an empty handler.
  item("N4", "&______________________________", [] {});
  // The classes run NN 1, SVES 2, VES 3, PM 4, artefact 5 and delete 0, in every submenu that
  // lists them. This one has an artefact entry, which the "similar" submenu below lacks.
  submenu("N7", "Подобни по ниво в:",
          {{"NN3", "NN", 1}, {"VES4", "VES", 3}, {"SVES4", "SVES", 2}, {"PM4", "PM", 4}, {"ARTEFAKT1", "ARTEFACT", 5},
           {"N8", "Изтриване", 0}},
          [this](std::uint8_t c) { LevelBandTo(c); });
  // The returned menus are kept so that their aboutToShow can set EditSourceClass before any of
  // their items can be chosen.
  QMenu* similar = submenu("ConvertALLsimilarto1", "Преобразувай всички подобни в:",
                           {{"NN1", "NN", 1}, {"VES2", "VES", 3}, {"SVES2", "SVES", 2}, {"PM2", "PM", 4}, {"Delete1", "Изтриване", 0}},
                           [this](std::uint8_t c) { SimilarTo(c); });
  QMenu* interval = submenu("N1", "Преобразувай всички от този тип в",
                            {{"NN2", "NN", 1}, {"VES3", "VES", 3}, {"SVES3", "SVES", 2}, {"PM3", "PM", 4},
                             {"ARTEFACT1", "ARTEFACT", 5}, {"N2", "Изтриване", 0}},
                            [this](std::uint8_t c) { IntervalTo(c); });
  item("N3", "Всички различни в артефакт", [this] { N3Click(); });
  item("N5", "Настройки", [this] { N5Click(); });
  // N6 starts checked with its enabled caption; N6Click reads the check state after Qt has flipped
  // it.
  Gr1.N6->setCheckable(true);
  Gr1.N6->setChecked(true);
  Gr1.N6->setText(QString::fromUtf8("Анализ разрешен"));
  QObject::connect(Gr1.N6, &QAction::triggered, popup, [this] { N6Click(); });
  // IntervalTo reads the EditSourceClass that N1Click leaves here, so opening the submenu must run
  // N1Click before its item fires.
  QObject::connect(similar, &QMenu::aboutToShow, popup, [this] { ConvertALLsimilarto1Click(); });
  QObject::connect(interval, &QMenu::aboutToShow, popup, [this] { N1Click(); });
  // Captions and enabled states are refreshed each time the top menu opens, before it is drawn.
  QObject::connect(popup, &QMenu::aboutToShow, popup, [this] { PopupMenu1Popup(); });
  // With CustomContextMenu, a right click emits a widget-local point, which mapToGlobal turns into
  // the screen position that popup() needs.
  Gr1.PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(Gr1.PaintBox1, &QWidget::customContextMenuRequested, popup,
                   [this](QPoint at) { Gr1.PopupMenu1->popup(Gr1.PaintBox1->mapToGlobal(at)); });
}

// Gathers the click, the selection and the map into a PopupInput and lets OpenPopup decide
// everything. The captions and enabled flags are applied by name, and EditSourceClass and
// PopupBeatCode are kept for the commands.
void EventReviewMainForm::PopupMenu1Popup() {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  mainWindow().Panel1->clear();
  viewer().MarkGr1PopupRedraw();
  // The scale is twice GR1's base pixels per sample. For example, x = 100 at speed code 1 gives
  // factor 2, and a base of 1.0 gives scale 2.0, so the result is trunc(100 + kSimilarOffset).
  const std::int64_t w = zeph::eventreview::PixelToSample(viewer().gr1ClickX(), view.GrSpeedCode[1],
                                                          view.GrBasePixPerSample[1] * 2.0, zeph::eventreview::kSimilarOffset);
  // Both map-edit buttons are enabled on every opening of the menu.
  mainWindow().SpeedButton26->setEnabled(true);
  mainWindow().SpeedButton27->setEnabled(true);
  zeph::eventreview::PopupInput in;
  in.languageIndex = LanguageIndex;
  in.selectedBeatCount = static_cast<std::uint8_t>(viewer().selectedBeats().size());
  in.clickedBox = viewer().gr1ClickedBox();
  in.clickBand = viewer().gr1ClickBand();
  in.similarityPosition = SearchPanel.ScrollBar2->value();
  in.classBoxText = ComboBox1 ? ComboBox1->currentText() : QString();
  in.marks = EventMarks;
  in.limit = view.GrBufferSize[1];
  // The sample in the record under the click: GR1's scroll position plus the click's offset.
  in.beatSample = static_cast<std::int64_t>(view.GrScrollPos[1]) + w;
  in.stripSelStartSample = StripSelStartSample;
  const zeph::eventreview::PopupState state = zeph::eventreview::OpenPopup(in);
  for (const auto& [name, caption] : state.captions) PopupItems.at(name)->setText(caption);
  for (const auto& [name, enabled] : state.enabled) PopupItems.at(name)->setEnabled(enabled);
  EditSourceClass = state.editSourceClass;
  PopupBeatCode = state.popupBeatCode;
  // A negative position is clamped to 0 before the unsigned store into GR1's scroll position.
  if (state.scrollPosition) viewer().graphView().GrScrollPos[1] = static_cast<std::uint32_t>(std::max(*state.scrollPosition, 0));
}

// The sample under the click as the parent items see it: at the window's own paper speed.
void EventReviewMainForm::ConvertALLsimilarto1Click() {
  // Runs on the submenu's aboutToShow. The clicked sample uses the current pixels per sample, and
  // the source class found there is shown in Panel1 as a number.
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  const std::int64_t at = view.GrScrollPos[1] + zeph::eventreview::PixelToSample(viewer().gr1ClickX(), view.GrSpeedCode[1],
                                                                                 view.CurPixPerSample, zeph::eventreview::kSimilarOffset);
  EditSourceClass = zeph::eventreview::SimilarSourceClass(EventMarks, view.GrBufferSize[1], at);
  mainWindow().Panel1->setText(QString::number(EditSourceClass));
}

// The source class comes from the clicked sample. After a click on the strip (box 2, set by
// PaintBox2Click), the submenu and its NN, VES, SVES and PM items are enabled, and a class named
// in ComboBox1 replaces the clicked one when ClassBoxSourceClass yields one.
void EventReviewMainForm::N1Click() {
  const zeph::viewer::GraphViewState& view = viewer().graphView();
  const std::int64_t at = view.GrScrollPos[1] + zeph::eventreview::PixelToSample(viewer().gr1ClickX(), view.GrSpeedCode[1],
                                                                                 view.CurPixPerSample, zeph::eventreview::kSimilarOffset);
  EditSourceClass = zeph::eventreview::IntervalSourceClass(EventMarks, view.GrBufferSize[1], at);
  if (viewer().gr1ClickedBox() != 2) return;
  for (const char* name : {"N1", "NN2", "VES3", "SVES3", "PM3"}) PopupItems.at(name)->setEnabled(true);
  if (const auto c = zeph::eventreview::ClassBoxSourceClass(ComboBox1 ? ComboBox1->currentText() : QString()))
    EditSourceClass = *c;
}

// The item's check mark has already flipped when its click arrives: it was set before when it is
// clear now.
void EventReviewMainForm::N6Click() {
  // When the mark is cleared, analysis is turned off and the caption offers enabling. When it is
  // set, analysis is turned on, Panel4 is hidden and the class view is refreshed.
  if (!Gr1.N6->isChecked()) {
    Gr1.N6->setText(zeph::eventreview::AnalysisEnableCaption(LanguageIndex));
    AnalysisEnabled = 0;
    Gr1.N6->setChecked(false);
    return;
  }
  Gr1.N6->setText(zeph::eventreview::AnalysisDisableCaption(LanguageIndex));
  Gr1.N6->setChecked(true);
  AnalysisEnabled = 1;
  Gr1.Panel4->hide();
  ComboBox1Change();
}

// Works on a copy of the selection, from its last beat back. After each beat the viewer's count is
// set to the beats still left, so it reaches 0 at the end. The selection is cleared only while
// analysis is disabled.
void EventReviewMainForm::SelectedBeatsTo(std::uint8_t newClass) {
  std::vector<std::int32_t> beats = viewer().selectedBeats();
  while (!beats.empty()) {
    ReclassifyBeat(0, newClass, beats.back());
    beats.pop_back();
    viewer().setSelectedBeatCount(static_cast<std::uint8_t>(beats.size()));
  }
  ComboBox1Change();
  Gr1Scrolled(viewer().scrollPosition(1));
  if (AnalysisEnabled == 0) viewer().ClearBeatSelection();
}

// Everything between GR1's two markers goes through MarkRangeArtefact.
void EventReviewMainForm::ART1Click() {
  const std::array<std::int32_t, 2> markers = viewer().markerPositions(1);
  MarkRangeArtefact(markers[0], markers[1]);
  ComboBox1Change();
  Gr1Scrolled(viewer().scrollPosition(1));
  if (AnalysisEnabled == 0) viewer().ClearBeatSelection();
}

// Deletion (kNone) goes through DeleteSimilarBeats and any other class through
// ConvertSimilarBeats. When that returns false nothing else happens; otherwise the clicked beat
// itself is reclassified too.
void EventReviewMainForm::SimilarTo(std::uint8_t newClass) {
  const std::int32_t x = viewer().gr1ClickX();
  const bool compared = newClass == zeph::eventreview::kNone ? DeleteSimilarBeats(newClass, x, viewer().gr1ClickBand())
                                                            : ConvertSimilarBeats(newClass, x, viewer().gr1ClickBand());
  if (!compared) return;
  ReclassifyBeat(0, newClass, x);
  ComboBox1Change();
  viewer().ClearBeatSelection();
}

// Always uses DeleteSimilarBeats with the chosen class; for example "PM4" passes 4.
void EventReviewMainForm::LevelBandTo(std::uint8_t newClass) {
  const std::int32_t x = viewer().gr1ClickX();
  if (!DeleteSimilarBeats(newClass, x, viewer().gr1ClickBand())) return;
  ReclassifyBeat(0, newClass, x);
  ComboBox1Change();
  viewer().ClearBeatSelection();
}

// Uses the strip's chosen range when its two ends differ. Otherwise it uses the whole record from
// kStripFirstSample to the buffer size less kStripTailSamples. The selection is cleared only for
// PM.
void EventReviewMainForm::IntervalTo(std::uint8_t newClass) {
  const bool range = StripSelStart != StripSelEnd;
  const std::int64_t n = viewer().graphView().GrBufferSize[1];
  const std::int64_t start = range ? StripSelStartSample : zeph::eventreview::kStripFirstSample;
  const std::int64_t end = range ? StripSelEndSample : n - zeph::eventreview::kStripTailSamples;
  // End comes before start, matching the parameter order of ConvertClassInRange.
  ConvertClassInRange(EditSourceClass, newClass, static_cast<std::int32_t>(end), static_cast<std::int32_t>(start));
  zeph::eventreview::EndStripRange(*this);
  ComboBox1Change();
  if (newClass == zeph::eventreview::kPm) viewer().ClearBeatSelection();
}

// Panel4 is shown and repainted first so that it is on screen during the conversion. The result is
// ignored and the clicked beat is not reclassified.
void EventReviewMainForm::N3Click() {
  Gr1.Panel4->show();
  Gr1.Panel4->repaint();
  ConvertSimilarBeats(zeph::eventreview::kArtefact, viewer().gr1ClickX(), viewer().gr1ClickBand());
  Gr1.Panel4->hide();
  ComboBox1Change();
}
