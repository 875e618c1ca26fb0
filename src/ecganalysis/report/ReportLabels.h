#pragma once
// The texts of the printed report in its two languages: the 59 labels of the report pages by slot
// and the words of the page frames, strips and tables.
#include <QString>

namespace zeph::ecganalysis {

enum class ReportLanguage { Bulgarian = 0, English = 1 };

// LanguageIndex 1 is English, anything else Bulgarian.
inline ReportLanguage ReportLanguageOf(int languageIndex) {
  return languageIndex == 1 ? ReportLanguage::English : ReportLanguage::Bulgarian;
}

struct BilingualText {
  const char* bulgarian;
  const char* english;
  QString In(ReportLanguage language) const {
    return QString::fromUtf8(language == ReportLanguage::English ? english : bulgarian);
  }
};

inline constexpr int kReportLabelCount = 59;
// The label of a slot 0..58 in the language; an empty text for any other slot.
QString ReportLabel(ReportLanguage language, int slot);

namespace words {
inline constexpr BilingualText kPatient{"Пациент: ", "Patient: "};
inline constexpr BilingualText kPatientNumber{"Пациент No.: ", "Patient No.: "};
inline constexpr BilingualText kBirthday{"Роден(а): ", "Birthday: "};
inline constexpr BilingualText kPrinted{"Печат: ", "Print: "};
inline constexpr BilingualText kFramePage{"Стр.: ", "Page: "};
inline constexpr BilingualText kResultsPage{"стр.:", "page:"};
inline constexpr BilingualText kConclusionPage{"Стр.:", "Page:"};
inline constexpr BilingualText kAnalysedBy{"Анализирал:", "Analysed by:"};
inline constexpr BilingualText kChannel1{"K1", "Ch1"};
inline constexpr BilingualText kChannel2{"K2", "Ch2"};
inline constexpr BilingualText kBpmAfterRate{" уд./мин.", " bpm"};
inline constexpr BilingualText kLength{"дължина ", "lenght "};
inline constexpr BilingualText kAverage{"ср.", "avr"};
inline constexpr BilingualText kPerHour{"/ч", "/h"};
inline constexpr BilingualText kClockHour{"ч", "h"};
// The same text in both languages.
inline const QString kSeconds = QStringLiteral(" [s]");
inline const QString kEpochNumber = QStringLiteral("Епоха No:");
inline const QString kHeartRateTitle = QStringLiteral("Сърдечна честота");
inline const QString kRrHistogramTitle = QStringLiteral("RR интервали - хист.");
inline const QString kRrScatterTitle = QStringLiteral("АП RR интервали");
}  // namespace words

}  // namespace zeph::ecganalysis
