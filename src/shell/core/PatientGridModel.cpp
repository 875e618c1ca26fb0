/*
 * Serves the patient table to Qt views through a page cache. Each row request maps to a page of
 * 128 rows, which is read once through the register's rowsAt and kept in pages_. reload attaches a
 * register, resets the model and the cache, and takes the row count. rowCount, data and recordAt
 * all then go through row, and the mutable cache lets const view calls fill it.
 */
#include "shell/core/PatientGridModel.h"

#include "shell/core/PatientRegister.h"

namespace zeph::shell {

namespace {

constexpr int kPageRows = 128;
constexpr std::size_t kPagesKept = 64;

}  // namespace

PatientGridModel::PatientGridModel(QObject* parent) : QAbstractTableModel(parent) {}

bool PatientGridModel::reload(PatientRegister* patients) {
  beginResetModel();
  patients_ = patients && patients->isOpen() ? patients : nullptr;
  pages_.clear();
  rows_ = patients_ ? patients_->rowCount() : 0;
  // A table that cannot be read shows as empty.
  const bool readable = !patients_ || rows_ == 0 || row(0);
  if (!readable) rows_ = 0;
  endResetModel();
  return readable;
}

std::optional<int> PatientGridModel::recordAt(int at) const {
  const QVariantList* values = row(at);
  if (!values) return std::nullopt;
  return values->value(0).toInt();
}

int PatientGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int PatientGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(PatientGridColumns().size());
}

QVariant PatientGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const QVariantList* values = index.isValid() ? row(index.row()) : nullptr;
  return values ? values->value(index.column()) : QVariant();
}

QVariant PatientGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return PatientGridColumns().value(section);
}

const QVariantList* PatientGridModel::row(int at) const {
  if (!patients_ || at < 0 || at >= rows_) return nullptr;
  const int page = at / kPageRows;
  auto found = pages_.find(page);
  if (found == pages_.end()) {
    // At 64 pages the whole cache is dropped, so at most 8192 rows are held.
    if (pages_.size() >= kPagesKept) pages_.clear();
    std::vector<QVariantList> rows;
    // A failed read caches nothing, so the next request for that page tries again.
    if (!patients_->rowsAt(page * kPageRows, kPageRows, rows)) return nullptr;
    found = pages_.emplace(page, std::move(rows)).first;
  }
  const std::size_t inPage = static_cast<std::size_t>(at % kPageRows);
  // The last page may be short, and a position past its rows gives null.
  return inPage < found->second.size() ? &found->second[inPage] : nullptr;
}

}  // namespace zeph::shell
