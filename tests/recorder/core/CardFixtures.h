#pragma once
// Card files for the import tests: sparse files whose erased areas are written as 0xFF explicitly.
#include "recorder/formats/CardImage.h"
#include "recorder/formats/CardPatientHeader.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace zeph::test {

class CardFile {
 public:
  explicit CardFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate)) throw std::runtime_error("cannot create card file");
  }
  void put(qint64 offset, const QByteArray& bytes) {
    file_.seek(offset);
    file_.write(bytes);
    file_.flush();
  }
  void putLe16(qint64 offset, int value) {
    const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    put(offset, QByteArray(bytes, 2));
  }
  void erase(qint64 offset, qint64 length) { put(offset, QByteArray(length, char(0xFF))); }
  // A block whose bytes all carry one value (the block number plus `salt`, never 0xFF).
  void fillBlock(int block, int salt = 1) { put(block * recorder::kCardBlockSize, blockBytes(block, salt)); }
  void resize(qint64 size) { file_.resize(size); }
  void close() { file_.close(); }

  static QByteArray blockBytes(int block, int salt = 1) {
    return QByteArray(recorder::kCardBlockSize, static_cast<char>((block + salt) % 0xF0 + 1));
  }
  static QByteArray countingBytes() {
    QByteArray bytes(16, 0);
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
  }
  static QByteArray patientHeader(const recorder::CardPatient& patient) {
    QByteArray bytes(recorder::kCardPatientHeaderSize, 0);
    recorder::encodeCardPatientHeader(patient, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
  }

 private:
  QFile file_;
};

}  // namespace zeph::test
