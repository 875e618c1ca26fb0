#pragma once
// The parameter block handed to the closed analysis library with _InitPatient.
//
// The block keeps its 568-byte layout: every data field sits at its fixed offset, little-endian,
// without padding. Its text fields were 32-bit pointers; a 64-bit pointer does not fit in those
// four bytes, so on this platform the nine pointer slots hold 0 and the pointers themselves follow
// the block in `AnalysisTextRefs` (offset 568, 8 bytes each, in slot order). A library reads the
// data fields from the block and the texts through the table right behind it. The texts are
// zero-terminated Windows-1251 strings owned by the program; `studyFileRef` points at the study
// file's path (the text, since a program-side string object cannot cross the library boundary).
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zeph::ecganalysis {

#pragma pack(push, 1)
struct AnalysisParamsBlock {
  std::uint32_t PatientName;    // pointer slots: 0 here, see AnalysisTextRefs
  std::uint32_t PatientSex;
  std::uint32_t PatientWeight;
  std::uint32_t PatientHeight;
  std::uint32_t PatientBirth;
  std::uint32_t ReviewerName;
  std::uint32_t ClinicName;
  std::int32_t PatientId;
  std::int32_t Language;        // 0 Bulgarian, 1 English
  std::int32_t SveLimit;
  std::int32_t SvtLimit;
  std::int32_t BradyLimit;
  std::int32_t TachyLimit;
  std::int32_t UseVesLibrary;
  std::uint8_t VesDetection;
  std::int16_t AutoMode;        // 1 automatic, 0 manual processing
  float PauseLimit;
  float StLevel;
  std::int16_t Pacemaker;
  std::uint32_t BaseFolder;     // pointer slot
  std::uint32_t StudyFileRef;   // pointer slot
  std::int32_t Reserved77;
  std::uint8_t Reserved81[83];
  std::int32_t Reserved164;
  std::uint8_t Reserved168[400];
};

struct AnalysisTextRefs {
  const char* PatientName;
  const char* PatientSex;
  const char* PatientWeight;
  const char* PatientHeight;
  const char* PatientBirth;
  const char* ReviewerName;
  const char* ClinicName;
  const char* BaseFolder;
  const char* StudyFileRef;
};

struct AnalysisParams {
  AnalysisParamsBlock block;
  AnalysisTextRefs texts;
};
#pragma pack(pop)

static_assert(sizeof(AnalysisParamsBlock) == 568);
static_assert(offsetof(AnalysisParamsBlock, PatientId) == 28);
static_assert(offsetof(AnalysisParamsBlock, VesDetection) == 56);
static_assert(offsetof(AnalysisParamsBlock, AutoMode) == 57);
static_assert(offsetof(AnalysisParamsBlock, PauseLimit) == 59);
static_assert(offsetof(AnalysisParamsBlock, StLevel) == 63);
static_assert(offsetof(AnalysisParamsBlock, Pacemaker) == 67);
static_assert(offsetof(AnalysisParamsBlock, BaseFolder) == 69);
static_assert(offsetof(AnalysisParamsBlock, StudyFileRef) == 73);
static_assert(offsetof(AnalysisParamsBlock, Reserved164) == 164);
static_assert(offsetof(AnalysisParams, texts) == 568);

enum class AnalysisText { PatientName, PatientSex, PatientWeight, PatientHeight, PatientBirth, ReviewerName,
                          ClinicName, BaseFolder, StudyFile, Count };

// The block together with the texts it points at, which live as long as the store.
class AnalysisParamsStore {
 public:
  AnalysisParamsStore();
  AnalysisParamsStore(const AnalysisParamsStore&) = delete;
  AnalysisParamsStore& operator=(const AnalysisParamsStore&) = delete;

  AnalysisParamsBlock& block() { return params_.block; }
  const AnalysisParamsBlock& block() const { return params_.block; }
  // The address handed to the library.
  AnalysisParams* handOver() { return &params_; }

  void setText(AnalysisText which, const QString& text);
  QString text(AnalysisText which) const;
  // Clears the fields that follow StudyFileRef.
  void clearReserved();

 private:
  void refreshPointers();
  AnalysisParams params_{};
  std::array<std::string, static_cast<std::size_t>(AnalysisText::Count)> texts_;
};

}  // namespace zeph::ecganalysis
