#pragma once
// The register's grid: the rows of the patient table in the register's current order, read a page
// at a time from the position shown, so a grid over 100,000 rows opens and jumps to any row at once.
#include <QAbstractTableModel>
#include <QVariantList>

#include <map>
#include <optional>
#include <vector>

namespace zeph::shell {

class PatientRegister;

class PatientGridModel : public QAbstractTableModel {
 public:
  explicit PatientGridModel(QObject* parent = nullptr);

  // Shows the table of `patients` (or nothing) from scratch in its current order; false on a table
  // error, which leaves the grid empty.
  bool reload(PatientRegister* patients);
  // DBRec of the row at `row`.
  std::optional<int> recordAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const QVariantList* row(int row) const;

  PatientRegister* patients_ = nullptr;
  int rows_ = 0;
  mutable std::map<int, std::vector<QVariantList>> pages_;  // pages read so far, by page number
};

}  // namespace zeph::shell
