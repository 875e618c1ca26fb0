/*
 * Holds the fixed table of the report's 59 labels, each a Bulgarian and English pair, and looks
 * one up by slot and language. The trailing numbers every tenth entry mark slot indices. Inserting
 * or removing an entry therefore shifts every later slot and the label each page prints there.
 * Slot 36 is empty in both languages. Some texts appear in more than one slot, for example
 * "Дата/Период" at 11 and at 52, so each slot is addressed by its own number.
 */
#include "ecganalysis/report/ReportLabels.h"

#include <array>

namespace zeph::ecganalysis {
namespace {

// The array's size is kReportLabelCount, so an initializer list with more entries than that fails
// to compile.
constexpr std::array<BilingualText, kReportLabelCount> kLabels = {{
    {"Холтер VK-17М", "Holter VK-17M"},
    {"РЕЗУЛТАТИ", "RESULTS"},
    {"Пациент No  :", "Patient No  :"},
    {"Роден (а):", "Burthday :"},
    {"Име на файл :", "File name   :"},
    {"Пол (м/ж):", "Sex (m/f):"},
    {"Ръст  [см]:", "Hight  [cm]:"},
    {"Тегло [кг]:", "Weight [kg]:"},
    {"Анамнеза", "Anamnese"},
    {"Диагноза", "Diagnose"},
    {"Запис", "Record"},  // 10
    {"Дата/Период", "Date/Period"},
    {"Стимулатор", "Pacemaker"},
    {"Работа/Покой", "Active/Stop"},
    {"Брой стимулации", "Stim. No"},
    {"Продълж.", "Lenght[h]"},
    {"Начало", "Begin"},
    {"Край", "End"},
    {"Син.ритъм", "Sin rhythm"},
    {"Уд./мин.", "bpm"},
    {"Време", "Time"},  // 20
    {"Мин.пулс", "Min HR"},
    {"Макс.пулс", "Max HR"},
    {"Мин. RR", "Min RR"},
    {"Макс. RR", "Max RR"},
    {"Сърдечен ритъм", "HR"},
    {"Изм.ед.", "[dim]"},
    {"Съб./ч.|Прод.", "Event/h.|Len"},
    {"Сърд.ритъм", "HR"},
    {"Мин. пулс", "Min pulse"},
    {"Ср.пулс", "Mid pulse"},  // 30
    {"  Макс.пулс", " Max pulse"},
    {"Брадикардия", "Bradicardia"},
    {"  Макс.дълж.", "  Max Len"},
    {"  Мин.пулс", "  FMin pulse"},
    {"Тахикардия", "Tachicardia"},
    {"", ""},
    {"  Макс.пулс", " Max pulse"},
    {"Пауза", "Pause"},
    {"Мин. RR", "Min RR"},
    {"Макс.RR", "Max RR"},  // 40
    {"Камерни(VES)", "VES"},
    {"Бр./Време", "Num/Time"},
    {"Пулс/Продълж.", "Pulse/Lenght"},
    {"Събития бр.", "Events"},
    {"Куплет", "Couplet"},
    {"Триплет", "Triplet"},
    {"VES тахикардия", "VES tachicardia"},
    {"VES бигеминия", "VES bigeminy"},
    {"VES тригеминия", "VES trigeminy"},
    {"Надкамерни(SVES)", "SVES"},  // 50
    {"SVES тахикардия", "SVES tachicardia"},
    {"Дата/Период", "Date/Period"},
    {"Макс.бр./h|СЧ", "Max No/h|HR"},
    {"Брой|СЧ", "No|HR"},
    {"Период", "Period"},
    {"Брой удари", "Beats"},
    {"ЗАКЛЮЧЕНИЕ", "CONCLUSION"},
    {"Заключение от изследването:", "Study conclusion:"},
}};

}  // namespace

// Out-of-range slots such as -1 or 59 return an empty QString. A valid slot returns the pair's
// text for the language, decoded from UTF-8 so the Cyrillic texts survive.
QString ReportLabel(ReportLanguage language, int slot) {
  if (slot < 0 || slot >= kReportLabelCount) return {};
  // The cast to size_t happens only after the range check, so a negative slot never becomes a huge
  // index.
  return kLabels[static_cast<std::size_t>(slot)].In(language);
}

}  // namespace zeph::ecganalysis
