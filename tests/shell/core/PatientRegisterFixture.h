#pragma once
// A program folder holding a patient table with three studies and their files.
#include "shell/core/PatientRegister.h"
#include "support/core/ProgramFolder.h"

#include <QStringList>

#include <memory>

namespace zeph::test {

struct PatientFixtureRow {
  const char* name;
  const char* id;
  const char* file;
};

inline constexpr PatientFixtureRow kThreePatients[] = {
    {"Ivanov Ivan", "101", "Ivanov101.dat"},
    {"Petrova Maria", "202", "Petrova202.dat"},
    {"Georgiev Stoyan", "303", "Georgiev303.dat"},
};

inline zeph::shell::PatientRecord PatientRow(const QString& name, const QString& id, const QString& file) {
  zeph::shell::PatientRecord row;
  row.PatName = name;
  row.PatID = id;
  row.PatSex = "M";
  row.PatWeight = "80";
  row.PatHeight = "180";
  row.PatDateBirth = "01/02/50";
  row.PatDateRec = "2026-12-01";
  row.PatPM = "N";
  row.PatFile = file;
  return row;
}

// Writes a row's study file in data and its two side files in Archive.
inline void WritePatientFiles(const ProgramFolder& folder, const QString& id, const QString& file) {
  folder.write("data/" + file, "study " + file.toUtf8());
  folder.write("Archive/ShowMaxE" + id + ".dat", "side");
  folder.write("Archive/GenFile" + id + ".dat", "side");
}

inline QStringList PatientFiles(const QString& id, const QString& file) {
  return {"data/" + file, "Archive/ShowMaxE" + id + ".dat", "Archive/GenFile" + id + ".dat"};
}

}  // namespace zeph::test
