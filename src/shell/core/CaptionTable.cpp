/*
 * Holds the program's fixed table of bilingual texts and picks a row's text by language index. The
 * rows sit in one constexpr array inside an anonymous namespace, so other files reach them only
 * through captionTable(), which hands out a read-only span over it. captionText() then selects the
 * Bulgarian or the English pointer of a single row. Nothing is built or changed at run time, so
 * the file keeps no mutable state and its two functions may be called in any order.
 */
#include "shell/core/CaptionTable.h"


namespace zeph::shell {
namespace {

using P = CaptionProperty;
// Short aliases for the two properties that nearly every row uses, so that each row stays on one
// line. The rarer ColumnTitle and StatusPanel rows still spell out P:: in full.
constexpr P C = P::Caption;
// H marks the tool-tip rows. One object may have both an H row and a C row, each setting its own
// property: SpeedButton19 on Form1 and BitBtn3 on Config both have one of each.
constexpr P H = P::Hint;

// Rows hold only literal pointers, enum values and ints, so the whole array is built at compile
// time. A row is told apart only by form, object, property and index taken together. SpeedButton2
// appears on both DBForm and Form1, and Form1's BitBtn1 has one hint row and one caption row.
// Index matters only for the column and panel rows: ValueListEditor1 has columns 0 and 1, and
// StatusBar1 has panels 1 to 5 and 7, so panels 0 and 6 keep whatever text they already have in
// either language. A leading & stays in the text; Qt reads it as the keyboard mnemonic.
constexpr CaptionRow kRows[] = {
    // Main menu.
    {"Form1", "PatientDB1", C, 0, "База данни на пациентите", "Patient DB"},
    {"DBForm", "", C, 0, "База данни на пациентите", "Patients Data Base"},
    {"DBForm", "SpeedButton2", C, 0, "Търсене", "Find"},
    {"DBForm", "Label1", C, 0, "Причина", "Reason"},
    {"DBForm", "Label2", C, 0, "Диагноза", "Diagnose"},
    {"DBForm", "Label3", C, 0, "Медикаменти", "Medication"},
    {"DBForm", "OpenFile1", C, 0, "Отваряне на файл", "Open File"},
    {"DBForm", "DeleteRecord1", C, 0, "Изтриване на запис", "Delete Record"},
    {"Form1", "File1", C, 0, "&Файл", "&File"},
    {"Form1", "DowloadfromSmartMediaCard1", C, 0, "Четене от карта", "Download from &Card"},
    {"Form1", "New1", C, 0, "Четене от RS 232", "&Download file from RS232"},
    {"Form1", "FormatSMC1", C, 0, "&Форматиране на картата", "&Format Smart Media Card"},
    {"Form1", "Print1", C, 0, "&Печат", "&Print"},
    {"Form1", "Exit1", C, 0, "&Изход", "E&xit"},
    {"Form1", "Analysis1", C, 0, "&Холтер за сънна апнеа ", "&Sleep Apnoea Holter"},
    {"Form1", "ECGAnalysis1", C, 0, "&ЕКГ анализ", "&ECG Analysis"},
    {"Form1", "RRHistogram1", C, 0, "RR-&хистограма", "RR-&Histogram"},
    {"Form1", "PulseDiagram1", C, 0, "&Пулсова диаграма", "&Pulse Diagram"},
    {"Form1", "RRIntervalAnalysis1", C, 0, "Анализ на RR &интервалите", "RR &Interval Analysis"},
    {"Form1", "APNOEAReportSummary1", C, 0, "&Обобщен отчет за апнеа", "&APNOEA Report Summary"},
    {"Form1", "ApnoeaEventDiagram1", C, 0, "Диаграма на апнеа събитията", "Apnoea Event Diagram"},
    {"Form1", "BreathFrequencyDiagram1", C, 0, "Диаграма на &дихателната честота", "&Breath Frequency Diagram"},
    {"Form1", "SO2TrendDiagram1", C, 0, "Тренд на SO2", "SO2 Trend Diagram"},
    {"Form1", "SO2Histogram1", C, 0, "&SO2-хистограма", "&SO2-Histogram"},
    {"Form1", "ECGHolterAnalysis1", C, 0, "ЕКГ Холтер", "ECG Holter"},
    {"Form1", "ECGAnalysis2", C, 0, "Пълен анализ", "Full Analyse"},
    {"Form1", "PreAnalyse1", C, 0, "Нов анализ", "New Analyse"},
    {"Form1", "Expressanlyse1", C, 0, "Експрес анализ", "Express Analyse"},
    {"Form1", "BPHolter1", C, 0, "Холтер за кръвно налягане", "&BP Holter"},
    {"Form1", "BPTrendDiagram2", C, 0, "Тренд на кръвното налягане", "BP Trend Diagram"},
    {"Form1", "BPHistogram2", C, 0, "Хистограма на кръвното налягане", "Histogram"},
    {"Form1", "StressTest1", C, 0, "VO2 &Тест", "VO2 &Test"},
    {"Form1", "Review1", C, 0, "&Ревю", "&Review"},
    {"Form1", "CoverPage1", C, 0, "Разположение на датчиците", "&Sensors Mapping"},
    {"Form1", "TR6sensors1", C, 0, "Апнея Холтер", "Apnoea sensors"},
    {"Form1", "GW8sensors1", C, 0, "ЕКГ Холтер", "ECG sensors"},
    {"Form1", "NQ5sensors1", C, 0, "АКН Холтер ", "BP sensors"},
    {"Form1", "Graphics1", C, 0, "Графики", "Graphics"},
    {"Form1", "GR11", C, 0, "Графика 1", "Graphic 1"},
    {"Form1", "GR21", C, 0, "Графика 2", "Graphic 2"},
    {"Form1", "GR31", C, 0, "Графика 3", "Graphic 3"},
    {"Form1", "GR41", C, 0, "Графика 4", "Graphic 4"},
    {"Form1", "Options1", C, 0, "&Опции", "&Options"},
    {"Form1", "RS232Param1", C, 0, "Параметри на &RS 232", "&RS 232 Parameters"},
    {"Form1", "SetEventsLimits1", C, 0, "&Гранични параметри", "&Set Parameters"},
    {"Form1", "Config1", C, 0, "&Конфигуриране на Холтера", "Holter &Configuration"},
    {"Form1", "ChangeLanguage", C, 0, "&Избор на език", "Change Language"},
    {"Form1", "BulgarianLg", C, 0, "&Български", "Bulgarian"},
    {"Form1", "EnglishLg", C, 0, "&Английски", "English"},
    {"Form1", "Control1", C, 0, "&Контрол", "&Control"},
    {"Form1", "SelectChannels1", C, 0, "&Избор на канали за наблюдение", "Channels configuration"},
    {"Form1", "Help1", C, 0, "&Помощ", "&Help"},
    {"Form1", "Howtowork1", C, 0, "&Ръководство за работа с програмата ZEPH", "Program user manual"},
    {"Form1", "VK17Help1", C, 0, "Ръ&ководство за работа с  Холтер VK-17", "VK-17 user manual"},
    {"Form1", "AboutTAVRIXTEAME1", C, 0, "&Информация за TAVRIX", "About TAVRIX TEAM"},

    // Tool hints of the main form.
    {"Form1", "BitBtn5", H, 0, "Разделяне на файла с данни", "Extract Data File"},
    {"Form1", "SpeedButton1", H, 0, "Отваряне на файл в активния прозорец", "Open file in the active window"},
    {"Form1", "BitBtn1", H, 0, "Отваряне на графика 1", "Оpen Graphic 1"},
    {"Form1", "BitBtn2", H, 0, "Отваряне на графика 2", "Оpen Graphic 2"},
    {"Form1", "BitBtn3", H, 0, "Отваряне на графика 3", "Оpen Graphic 3"},
    {"Form1", "BitBtn4", H, 0, "Отваряне на графика 4", "Оpen Graphic 4"},
    {"Form1", "SpeedButton2", H, 0, "Мащаб +", "Zoom In"},
    {"Form1", "SpeedButton3", H, 0, "Мащаб -", "Zoom Out"},
    {"Form1", "SpeedButton8", H, 0, "Експрес анализ", "Express analyse"},
    {"Form1", "SpeedButton4", H, 0, "Цвят на графиката", "Color Graphic"},
    {"Form1", "SpeedButton5", H, 0, "Подреждане", "Arrange"},
    {"Form1", "SpeedButton6", H, 0, "Маркери вкл./изкл.", "Marker On/Off"},
    {"Form1", "SpeedButton11", H, 0, "Старт", "Start"},
    {"Form1", "SpeedButton13", H, 0, "Назад", "Rewind"},
    {"Form1", "SpeedButton14", H, 0, "Напред", "Forward"},
    {"Form1", "SpeedButton12", H, 0, "Стоп", "Stop"},
    {"Form1", "SpeedButton17", H, 0, "Настройка прага на чувствителност", "SA Treshold ajustment"},
    {"Form1", "SpeedButton16", H, 0, "Стартиране на запис", "Start record"},
    {"Form1", "SpeedButton9", H, 0, "Звук вкл./изкл.", "Sound On/Off"},
    {"Form1", "SpeedButton10", H, 0, "Измерване на АКН", "Measure BP"},
    {"Form1", "SpeedButton15", H, 0, "Помощ за...", "Help about..."},

    // Controls of the main form.
    {"Form1", "BitBtn1", C, 0, "ГР1", "GR1"},
    {"Form1", "BitBtn2", C, 0, "ГР2", "GR2"},
    {"Form1", "BitBtn3", C, 0, "ГР3", "GR3"},
    {"Form1", "BitBtn4", C, 0, "ГР4", "GR4"},
    {"Form1", "CheckBoxVESDetect", C, 0, "Откриване на VES", "VES Detection"},
    {"Form1", "CheckBox1", C, 0, "Потр.VES библиотека", "User VES Library"},
    {"Form1", "Label2", C, 0, "  Изберете режим на обработка", "  Choose processing mode"},
    {"Form1", "RadioButton1", C, 0, "Автоматичен режим", "Automatic mode"},
    {"Form1", "RadioButton2", C, 0, "Ръчен режим", "Manual mode"},
    {"Form1", "SpeedButton19", H, 0, "Стартиране на обработката", "Start processing"},
    {"Form1", "SpeedButton19", C, 0, "СТАРТ", "START"},
    {"Form1", "ValueListEditor1", P::ColumnTitle, 0, "Резултати", "Results"},
    {"Form1", "ValueListEditor1", P::ColumnTitle, 1, "Бр./Ед.", "dim"},

    // Patient-data page.
    {"ProgressForm", "Label1", C, 0, "Име на пациента", "Patient Name"},
    {"ProgressForm", "Label2", C, 0, "Дата на раждане", "Day of birth"},
    {"ProgressForm", "Label7", C, 0, "дд/мм/гг", "dd/mm/yy"},
    {"ProgressForm", "Label3", C, 0, " Тегло", " Weight"},
    {"ProgressForm", "Label4", C, 0, "Ръст [см]", "Height [cm]"},
    {"ProgressForm", "Label5", C, 0, "ИД номер", "ID number"},
    {"ProgressForm", "Label6", C, 0, "Пол", "Sex"},
    {"ProgressForm", "TimeLabel", C, 0, "Не е зададено начало на записа !", "Start record time is not set !"},
    {"ProgressForm", "RadioButton1", C, 0, "Мъж", "Male"},
    {"ProgressForm", "RadioButton2", C, 0, "Жена", "Female"},

    // Port dialog.
    {"RS232SET", "", C, 0, "КОНФИГУРИРАНЕ НА СЕРИЕН ИНТЕРФЕЙС RS232", "SET RS232 PARAMETERS "},
    {"RS232SET", "Label2", C, 0, "Сериен порт:", "COM Port:"},
    {"RS232SET", "Label3", C, 0, "Скорост:", "COM Speed:"},

    // Limits dialog.
    {"PSetForm", "", C, 0, "Параметри на програмата", "Parameter settings"},
    {"PSetForm", "Label7", C, 0, "Име на клиниката", "Clinic Name"},
    {"PSetForm", "Label8", C, 0, "Прегледал: ", "Reviewed By: "},
    {"PSetForm", "StaticText1", C, 0, "Алармени граници", "Alarm Configuration"},
    {"PSetForm", "Label4", C, 0, "RRsves [%] RRnormal", "SVES prematurity %"},

    // Report form.
    {"Form6", "Label1", C, 0, "Изследването е проведено от:", nullptr},

    // Recorder configuration.
    {"Config", "", C, 0, "Конфигурация", "Config"},
    {"Config", "BitBtn3", C, 0, "Часовник", "Set Time"},
    {"Config", "BitBtn3", H, 0, "Сверяване часовника на холтера", "Set VK17 clock"},
    {"Config", "SpeedButton1", C, 0, "Форматиране на картата", "Format Card"},
    {"Config", "SpeedButton2", C, 0, "Данни за пациента", "Patient Data"},
    {"Config", "Label5", C, 0, "Измерване на АКН", "Measure BP"},
    {"Config", "Label1", C, 0, " на всеки", " every"},
    {"Config", "Label2", C, 0, "минути", "minutes"},
    {"Config", "RadioButton3", C, 0, "2-канален ЕКГ Холтер", "2 channel ECG Holter"},
    {"Config", "RadioButton5", C, 0, "3-канален ЕКГ Холтер", "3 channel ECG Holter"},
    {"Config", "RadioButton1", C, 0, "Холтер за сънна апнеа", "Sleep Apnoea Holter"},
    {"Config", "RadioButton2", C, 0, "Холтер за кръвно налягане", "Blood Pressure Holter"},
    {"Config", "RadioButton4", C, 0, "Ръчно конфигуриран Холтер", "Manual Config Holter"},
    {"Config", "CheckBox1", C, 0, "Въздушен поток", "Air Flow"},
    {"Config", "CheckBox2", C, 0, "Дихателни усилия", "Breath Efforts"},
    {"Config", "CheckBox5", C, 0, "SO2", "SO2"},
    {"Config", "CheckBox6", C, 0, "Кръвно налягане", "Blood Pressure"},
    {"Config", "CheckBox3", C, 0, "ЕКГ1", "ECG1"},
    {"Config", "CheckBox4", C, 0, "ЕКГ2", "ECG2"},
    {"Config", "CheckBox8", C, 0, "ЕКГ3", "ECG3"},

    // Notice window.
    {"MessageForm", "", C, 0, "СЪОБЩЕНИЕ ... ", "MESSAGE..."},

    // Status bar of the main form.
    {"Form1", "StatusBar1", P::StatusPanel, 1, "No.", "ID No."},
    {"Form1", "StatusBar1", P::StatusPanel, 2, "Пол", "Sex"},
    {"Form1", "StatusBar1", P::StatusPanel, 3, "Дата на раждане", "Date of Birth"},
    {"Form1", "StatusBar1", P::StatusPanel, 4, "Тегло", "Weight"},
    {"Form1", "StatusBar1", P::StatusPanel, 5, "Ръст", "Height"},
    {"Form1", "StatusBar1", P::StatusPanel, 7, "Стимулатор", "Pace Maker"},

    // On-line channel dialog.
    {"ControlForm", "", C, 0, "КОНФИГУРИРАНЕ на каналите за наблюдение в реално време", "ON-LINE Control Configuration"},
    {"ControlForm", "GroupBox2", C, 0, "Аналогови канали", "On-Line Graphics Control"},
    {"ControlForm", "GroupBox1", C, 0, "Цифрови канали", "On-Line Digital data Control"},
    {"ControlForm", "CheckBox1", C, 0, "ЕКГ1", "ECG1"},
    {"ControlForm", "CheckBox2", C, 0, "ЕКГ2", "ECG2"},
    {"ControlForm", "CheckBox13", C, 0, "ЕКГ3", "ECG3"},
    {"ControlForm", "CheckBox3", C, 0, "Дихателни усилия", "Breath Efforts"},
    {"ControlForm", "CheckBox4", C, 0, "Въздушен поток", "Air Flow"},
    {"ControlForm", "CheckBox8", C, 0, "SO2", "Oxygen Saturation"},
    {"ControlForm", "CheckBox5", C, 0, "Пулсова вълна 1", "Pulse wave Red"},
    {"ControlForm", "CheckBox6", C, 0, "Пулсова вълна 2", "Pulse wave IRed"},
    {"ControlForm", "CheckBox9", C, 0, "Кръвно налягане", "Blood Pressure"},
    {"ControlForm", "CheckBox12", C, 0, "Пулсова честота", "Heart Rate"},
    {"ControlForm", "CheckBox7", C, 0, "SO2", "Oxygen Saturation"},
    {"ControlForm", "CheckBox10", C, 0, "Честота на дишане", "Breath frequency"},
    {"ControlForm", "CheckBox11", C, 0, "ST елевация", "ST Elevation"},
    {"ControlForm", "CheckBox14", C, 0, "VO2 вело тест", "VO2 velo test"},
    {"ControlForm", "CheckBox15", C, 0, "VO2 степ тест", "VO2 step test"},
    {"ControlForm", "BitBtn3", C, 0, "Изтриване", "Clear"},
    {"ControlForm", "BitBtn4", C, 0, "Изтриване", "Clear"},
    {"ControlForm", "BitBtn5", C, 0, "Всички", "All"},
};

}  // namespace

// The span's length is the element count deduced from the initializer, so adding or removing a row
// needs no count kept anywhere else. Because kRows has static storage and every text is a string
// literal, the span and every pointer inside its rows stay valid for the whole run.
std::span<const CaptionRow> captionTable() { return kRows; }

// Returns one of the row's stored pointers, or nullptr, and never a copy, so the caller neither
// owns nor frees the text. Example: the Form6 Label1 row with index 1 yields its nullptr English
// field, which is the same result as index 2. A caller therefore cannot tell a text the language
// leaves unset from an unknown language, and both mean there is nothing to set.
const char* captionText(const CaptionRow& row, int languageIndex) {
  // Index 0 picks the Bulgarian text. This is the same 0 that DateTexts.cpp treats as the
  // Bulgarian interface.
  if (languageIndex == 0) return row.bulgarian;
  // Index 1 picks English, and that pointer may itself be nullptr, as in the Form6 row; it is
  // passed back as it is. Any other index, whether negative or 2 and above, falls through to
  // nullptr below without reading either field.
  if (languageIndex == 1) return row.english;
  return nullptr;
}

}  // namespace zeph::shell
