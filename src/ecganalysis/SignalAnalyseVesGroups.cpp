// The analysis window's VES group view: the VES sorted into groups of like shape, one cell per group
// with its member count; a click picks a group whose members the "View event" steps then visit, and
// the view's menu turns the picked group's members from the one shown on into NN beats or deletes them.
#include "ecganalysis/SignalAnalyse.h"

#include "ecganalysis/AnalysisMainForm.h"
#include "ecganalysis/engine/AnalysisEngine.h"
#include "ecganalysis/review/EventStepping.h"
#include "ecganalysis/review/OverviewRows.h"
#include "ecganalysis/engine/RhythmPasses.h"
#include "ecganalysis/review/VesGroupView.h"
#include "ecganalysis/review/VesGroups.h"
#include "platform/Dialogs.h"
#include "platform/PaintBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>

using namespace zeph::ecganalysis;

namespace {
// Pixel inset on every side of Chart4 for the area in which the groups are laid out.
constexpr int kGroupMargin = 6;
}  // namespace

void TSigAnalyse::BuildVesGroupView() {
  SpeedButton16 = AddToolButton("SpeedButton16", "VES гр.", "Преглед на VES групи ");
  connect(SpeedButton16, &QToolButton::clicked, this, &TSigAnalyse::SpeedButton16Click);

  // Starts hidden, matching GroupViewHidden until SpeedButton16Click shows the view.
  Chart4 = new zeph::platform::PaintBox(this, "Chart4");
  Chart4->hide();
  Chart4->OnPaint = [this] {
    // The layout is redone on each paint, so the cells follow the chart's current size.
    if (!GroupView.GroupViewHidden) {
      LayoutVesGroups(GroupView, Groups, Chart4->rect().adjusted(kGroupMargin, kGroupMargin, -kGroupMargin, -kGroupMargin),
                      analysis_.Analysis.W());
      DrawVesGroupView();
    }
  };
  Chart4->OnMouseDown = [this](QMouseEvent* event) {
    // The right button opens the group menu at the cursor; the left button picks a cell. Other
    // buttons do nothing.
    if (event->button() == Qt::RightButton) PopupMenu4->popup(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton) Chart4Click(event->position().toPoint());
  };
  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName("PopupMenu4");
  VESNN1 = PopupMenu4->addAction(QStringLiteral("VES->NN"));
  VESNN1->setObjectName("VESNN1");
  connect(VESNN1, &QAction::triggered, this, [this] { VesGroupClass(true); });
  VESDelete1 = PopupMenu4->addAction(QStringLiteral("VES->Delete"));
  VESDelete1->setObjectName("VESDelete1");
  connect(VESDelete1, &QAction::triggered, this, [this] { VesGroupClass(false); });
  VESArtefact1 = PopupMenu4->addAction(QStringLiteral("VES->Artefact"));
  VESArtefact1->setObjectName("VESArtefact1");
  // "VES->Artefact" is added but stays disabled and has no handler.
  VESArtefact1->setEnabled(false);

  // The "View event" steps through the picked group: the next member in the step's direction.
  StepVesGroup = [this](StepDirection direction) {
    const AnalysisEngineState& s = analysis_.Analysis;
    const bool forward = direction == StepDirection::Forward;
    // SelectedGroup must already index a valid group. Chart4Click sets it before any stepping.
    const int count = Groups.VesPatterns[static_cast<std::size_t>(SelectedGroup)].MemberCount;
    // The qualified name calls the free function, not this member of the same name. The search
    // starts at the last shown member.
    const auto member = ::zeph::ecganalysis::StepVesGroup(s, Review.VesStepPos, static_cast<std::uint16_t>(Review.SelectedVesGroup), forward);
    if (member) {
      Review.VesStepPos = *member;
      // Centres the strip on the member: with a 2000-sample strip, a member at 10000 puts the
      // strip start at 9000.
      SetStripPosition(*member - Review.Strip.Samples() / 2);
    } else {
      (forward ? SpeedButton3 : SpeedButton5)->setEnabled(false);
      (forward ? SpeedButton5 : SpeedButton3)->setEnabled(true);
      Review.VesStepNumber = static_cast<std::int16_t>(forward ? count : 1);
    }
    Panel5Caption->setText(GroupMemberText(Review.VesStepNumber, count));
  };
}

void TSigAnalyse::DrawVesGroupView() {
  zeph::platform::Canvas& canvas = Chart4->Canvas;
  // The canvas is resized and cleared before each draw, so nothing from an earlier layout remains.
  canvas.resize(Chart4->size());
  canvas.Clear(palette().color(QPalette::Window));
  DrawVesGroups(canvas, GroupView, Groups, analysis_.Analysis.W(), logicalDpiX());
  Chart4->update();
}

// "Преглед на VES групи ": the VES grouped anew and shown over the rows, or the view hidden.
void TSigAnalyse::SpeedButton16Click() {
  AnalysisEngineState& s = analysis_.Analysis;
  // A visible view is hidden, and group stepping ends with it.
  if (!GroupView.GroupViewHidden) {
    GroupView.GroupViewHidden = true;
    Chart4->hide();
    Review.VesGroupStepping = false;
    return;
  }
  if (!s.RecordLoaded || !recordShown_) return;
  GroupView.GroupViewDrawn = false;
  // While the wait cursor is set, Chart4Click ignores clicks.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgressBar1->show();
  GroupingReport report;
  report.start = [this](int maximum) {
    // At least 1, so the bar never gets an empty range; step never pushes past the maximum.
    ProgressBar1->setMaximum(std::max(maximum, 1));
    ProgressBar1->setValue(0);
  };
  report.step = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
  report.status = [this](const std::string& text) { StatusPanel0->setText(QString::fromStdString(text)); };
  report.notice = [](const std::string& text) {
    zeph::platform::MessageBoxA(QString::fromStdString(text), QString::fromUtf8("Внимание!"),
                                zeph::platform::MB_OK | zeph::platform::MB_ICONWARNING);
  };
  GroupVes(s, Groups, report);
  ProgressBar1->setValue(0);
  QApplication::restoreOverrideCursor();
  SelectRowLabel(kRowVes);
  // The page view and Chart3 make way for the group chart, which is raised over the rows.
  Pages.PageViewActive = false;
  Chart3->hide();
  PlaceViews();
  GroupView.GroupViewHidden = false;
  Chart4->show();
  Chart4->raise();
  // Layout must come before the draw, because DrawVesGroups uses the cell positions it sets.
  LayoutVesGroups(GroupView, Groups, Chart4->rect().adjusted(kGroupMargin, kGroupMargin, -kGroupMargin, -kGroupMargin), s.W());
  DrawVesGroupView();
}

// A click on a group's cell: its first member on the strip, and the steps go through the group.
void TSigAnalyse::Chart4Click(QPoint at) {
  const AnalysisEngineState& s = analysis_.Analysis;
  // Clicks during grouping (the override cursor is set) or with no record loaded are ignored.
  if (QApplication::overrideCursor() || !s.RecordLoaded) return;
  const auto slot = PickVesGroup(GroupView, Groups, at, s.W());
  if (!slot) return;
  SelectedGroup = *slot;
  const VesPattern& group = Groups.VesPatterns[static_cast<std::size_t>(*slot)];
  // The group number comes from the group's first member and falls back to 0 when VesGroupOf finds
  // none.
  Review.SelectedVesGroup = static_cast<std::int16_t>(VesGroupOf(s, group.FirstMember).value_or(0));
  Review.VesStepNumber = 1;
  Review.VesLastStepForward = true;
  Review.VesGroupStepping = true;
  SpeedButton5->setEnabled(false);
  SpeedButton3->setEnabled(true);
  Panel5Caption->setText(GroupMemberText(1, group.MemberCount));
  // Stepping forward from sample 0 finds the group's first member. With none, VesStepPos becomes 0
  // and the strip stays where it is.
  const auto first = ::zeph::ecganalysis::StepVesGroup(s, 0, static_cast<std::uint16_t>(Review.SelectedVesGroup), true);
  Review.VesStepPos = first.value_or(0);
  if (first) SetStripPosition(*first - Review.Strip.Samples() / 2);
  DrawVesGroupView();
}

// "VES->NN" and "VES->Delete": the picked group's members from the one shown on.
void TSigAnalyse::VesGroupClass(bool toNn) {
  AnalysisEngineState& s = analysis_.Analysis;
  // Only while a group is being stepped through, that is, after a Chart4Click.
  if (!s.RecordLoaded || !recordShown_ || !Review.VesGroupStepping) return;
  // Nothing is reclassified unless the shown member lies past W(). The save button is enabled in
  // every case that gets past the check above.
  if (Review.VesStepPos > s.W()) {
    ReclassifyVesGroup(s, Review.VesStepPos, static_cast<std::uint16_t>(Review.SelectedVesGroup), toNn);
    // The groups are rebuilt after the change, laid out in the last used rectangle, and the cell
    // near its top-left is clicked, which picks that cell and its first member.
    GroupVes(s, Groups);
    LayoutVesGroups(GroupView, Groups, GroupView.GroupViewRect, s.W());
    Chart4Click(GroupView.GroupViewRect.topLeft() + QPoint(10, 10));
    AnalysisEngine engine(s, analysis_.viewer().sharedFilter());
    ::zeph::ecganalysis::RecountEvents(engine, 0, s.N, 0);
    PaintEventRows();
    ScrollBar1Change();
    analysis_.events().AnalysisChanged();
  }
  // Enables "Запис".
  SpeedButton8->setEnabled(true);
}
