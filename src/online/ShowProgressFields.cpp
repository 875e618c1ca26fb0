// The patient page's field checks: the birth date on leaving its field, the typed start time, the
// required fields and the values a saved study needs.
#include "online/ShowProgress.h"

#include "online/OnlineMainForm.h"
#include "platform/Dialogs.h"
#include "platform/core/Clock.h"
#include "recorder/core/StudyHeaderEntry.h"
#include "shell/core/Language.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>

namespace {

using zeph::platform::MB_ICONWARNING;
using zeph::platform::MB_OK;
using zeph::platform::MB_TOPMOST;
using zeph::platform::MessageBoxA;

}  // namespace

void TProgressForm::ShowPageMessage(const QString& bulgarian, const QString& english, QWidget* field) {
  if (LanguageIndex == 0) {
    MessageBoxA(bulgarian, QString::fromUtf8("Внимание!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  } else {
    MessageBoxA(english, QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
  }
  field->setFocus();
}

bool TProgressForm::Edit2Exit() {
  using zeph::recorder::BirthDateProblem;
  const QString text = Edit2->displayText();
  const zeph::recorder::BirthDateCheck check = zeph::recorder::checkBirthDateOnExit(text);
  switch (check.problem) {
    case BirthDateProblem::MonthIncomplete:
      Edit2->setFocus();
      return false;
    case BirthDateProblem::WrongMonth:
      Edit2->setText(text.left(3) + "  " + text.mid(5));
      ShowPageMessage(QString::fromUtf8("Грешно въведен месец!"), QString::fromUtf8("Wrong Date !"), Edit2);
      return false;
    case BirthDateProblem::DayIncomplete:
      BirthMonth = check.month;
      Edit2->setText("  " + text.mid(2));
      Edit2->setFocus();
      return false;
    case BirthDateProblem::WrongDay:
      BirthMonth = check.month;
      Edit2->setText("  " + text.mid(2));
      ShowPageMessage(QString::fromUtf8("Грешно въведен ден!"), QString::fromUtf8("Wrong Date !"), Edit2);
      return false;
    default:
      break;
  }
  BirthMonth = check.month;
  BirthDay = check.day;
  BirthYear = check.year;
  return true;
}

void TProgressForm::TimeEditChange() {
  using zeph::recorder::StartTimeProblem;
  const zeph::recorder::TypedStartTime typed = zeph::recorder::readTypedStartTime(TimeEdit->displayText());
  CardStartTime = typed.area;
  if (typed.problem != StartTimeProblem::None) {
    const QSignalBlocker quiet(TimeEdit);  // the cleared field stays blank until the next edit
    TimeEdit->setText(typed.text);
    MessageBoxA(QString::fromUtf8(typed.problem == StartTimeProblem::WrongHour ? "Wrong hour" : "Wrong minutes"),
                QString::fromUtf8("Message!"), MB_OK | MB_ICONWARNING | MB_TOPMOST);
    return;
  }
  if (typed.text != TimeEdit->displayText()) TimeEdit->setText(typed.text);
}

QWidget* TProgressForm::FirstEmptyField() const {
  const std::pair<QWidget*, bool> required[] = {
      {Edit1, Edit1->text().isEmpty()},
      {Edit2, Edit2->text().remove('/').trimmed().isEmpty()},
      {Edit3, Edit3->text().isEmpty()},
      {Edit4, Edit4->text().isEmpty()},
      {Edit5, PageServesStressRun() && Edit5->isEnabled() && Edit5->text().isEmpty()},
      {RadioButton1, !RadioButton1->isChecked() && !RadioButton2->isChecked()},
  };
  for (const auto& [field, missing] : required) {
    if (missing) return field;
  }
  return nullptr;
}

void TProgressForm::ClearPatientFields() {
  for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5}) field->clear();
  CheckBox1->setChecked(false);
  // Two exclusive buttons keep one of them checked; for a moment they are not exclusive.
  for (QRadioButton* sex : {RadioButton1, RadioButton2}) {
    sex->setAutoExclusive(false);
    sex->setChecked(false);
    sex->setAutoExclusive(true);
  }
}

QString TProgressForm::FieldCaption(const QWidget* field) const {
  for (const QLabel* label : Bevel3->findChildren<QLabel*>()) {
    if (label->buddy() == field) return label->text().trimmed();
  }
  return QString();
}

// A refused OK says which field it needs, and the focus goes there.
bool TProgressForm::CheckRequiredFields() {
  QWidget* missing = FirstEmptyField();
  if (!missing) return true;
  const QString caption = FieldCaption(missing);
  if (missing == RadioButton1) {
    ShowPageMessage(QString::fromUtf8("Моля, изберете \"%1\".").arg(caption),
                    QString::fromUtf8("Please choose \"%1\".").arg(caption), missing);
  } else {
    ShowPageMessage(QString::fromUtf8("Моля, попълнете \"%1\".").arg(caption),
                    QString::fromUtf8("Please fill in \"%1\".").arg(caption), missing);
  }
  return false;
}

// A study saved with a date or number that the later steps cannot read would be lost to them: the
// date must be a real one and the number a whole number.
bool TProgressForm::CheckValuesForSaving() {
  using zeph::recorder::BirthDateProblem;
  const auto check =
      zeph::recorder::checkBirthDateForSaving(Edit2->displayText(), zeph::platform::clock().now().date().year());
  if (check.problem == BirthDateProblem::WrongMonth || check.problem == BirthDateProblem::MonthIncomplete) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен месец!"), QString::fromUtf8("Wrong Date !"), Edit2);
    return false;
  }
  if (check.problem != BirthDateProblem::None) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен ден!"), QString::fromUtf8("Wrong Date !"), Edit2);
    return false;
  }
  // The number names the saved study and the stress record; a page that only programs the recorder
  // does not use it.
  const bool numberUsed = !online_.import().sendingPatientToRecorder() || PageServesStressRun();
  if (numberUsed && !zeph::recorder::isValidIdNumber(Edit5->text())) {
    ShowPageMessage(QString::fromUtf8("Грешно въведен номер!"), QString::fromUtf8("Wrong ID number !"), Edit5);
    return false;
  }
  return true;
}
