// demo-card: writes a recorder card file "ECG1.DAT" in layout B from an MIT-BIH record, for people
// who have no recorder. The record is converted to the recorder's form (128 samples per second,
// 8 bits at 53.5 units per mV around 128) and cut to whole 16 KiB card blocks; the patient is named
// "MIT-BIH <record>".
//
//   demo-card <record base path, e.g. .../mitdb/100> <output ECG1.DAT> [hh:mm start]
#include "mitbih/RecorderConversion.h"
#include "usage/CommandLine.h"
#include "recorder/formats/CardImage.h"
#include "recorder/formats/CardPatientHeader.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

using zeph::recorder::kCardBlockSize;

// The patient header takes the first 512 bytes of the card, and the sample pairs begin right after
// it.
constexpr int kHeaderSector = 512;

// The text that CommandLine shows for --help or a wrong call.
constexpr const char* kUsage =
    "usage: demo-card RECORD OUTPUT [hh:mm]\n"
    "Writes a recorder card file (layout B) from an MIT-BIH record, as demo/card/ECG1.DAT was made.\n"
    "  RECORD   the record's path without \".hea\" (e.g. .../mitdb/119)\n"
    "  OUTPUT   the card file to write, e.g. ECG1.DAT\n"
    "  hh:mm    the record's start time (9:30)\n"
    "  --help   this text\n";

// Builds the whole card image in memory. The 512-byte header comes first, followed by one byte of
// channel 1 and one of channel 2 for each sample, padded to whole card blocks.
std::vector<std::uint8_t> layoutBCard(const zeph::mitbih::RecorderRecord& record, const std::string& recordName,
                                      int hour, int minute) {
  // The shorter channel sets the length. Both channels begin with kChannelHeaderSize bytes that
  // are not samples.
  const std::size_t samples = std::min(record.channel1.size(), record.channel2.size()) -
                              zeph::mitbih::kChannelHeaderSize;
  // The block count rounds down, so trailing samples that do not fill a block are dropped. With
  // 650000 samples and 16 KiB blocks, (512 + 1300000) / 16384 gives 79 blocks.
  const std::size_t blocks = (kHeaderSector + 2 * samples) / kCardBlockSize;
  if (blocks < 1) throw std::runtime_error("record too short for one card block");
  // Fits exactly into the blocks kept. In the example, (79 * 16384 - 512) / 2 = 646912 pairs,
  // which is never more than `samples`.
  const std::size_t pairs = (blocks * kCardBlockSize - kHeaderSector) / 2;

  // Starts zeroed, so header bytes the encoder leaves alone stay zero.
  std::vector<std::uint8_t> card(blocks * kCardBlockSize, 0);
  zeph::recorder::CardPatient patient;
  patient.startTimeSet = true;
  patient.startHour = hour;
  patient.startMinute = minute;
  patient.name = QStringLiteral("MIT-BIH ") + QString::fromStdString(recordName);
  patient.pacemaker = 'N';
  patient.sex = '1';
  patient.weight = QStringLiteral("   ");
  patient.height = QStringLiteral("   ");
  zeph::recorder::encodeCardPatientHeader(patient, card.data());
  // The block count is stored after the header is encoded, as two bytes with the low byte first,
  // so it overrides whatever the encoder left in those bytes.
  card[zeph::recorder::card_patient_header::kBlockCount] = static_cast<std::uint8_t>(blocks & 0xFF);
  card[zeph::recorder::card_patient_header::kBlockCount + 1] = static_cast<std::uint8_t>(blocks >> 8);
  // Sample i of both channels lands at offset 512 + 2i, channel 1 first.
  for (std::size_t i = 0; i < pairs; ++i) {
    card[kHeaderSector + 2 * i] = record.channel1[zeph::mitbih::kChannelHeaderSize + i];
    card[kHeaderSector + 2 * i + 1] = record.channel2[zeph::mitbih::kChannelHeaderSize + i];
  }
  return card;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes two or three positional arguments and no options.
  const zeph::tools::CommandLine line(argc, argv, {"demo-card", kUsage}, {}, 2, 3);
  const std::string& recordPath = line.arguments()[0];
  const std::string& output = line.arguments()[1];
  // Without the third argument the start time is 9:30, as the usage text says.
  const auto start = line.arguments().size() > 2 ? line.clockTimeOf(line.arguments()[2], "the start time")
                                                 : zeph::tools::CommandLine::ClockTime{9, 30};
  try {
    const zeph::mitbih::Record source = zeph::mitbih::readRecord(recordPath);
    // Reading, conversion and writing all report their failures by throwing; the catch below
    // prints the message and exits with 1.
    const auto card = layoutBCard(zeph::mitbih::convertToRecorder(source), source.header.name, start.hour, start.minute);
    zeph::mitbih::writeFileAtomically(output, card);
    std::printf("%s: %zu blocks, %zu bytes\n", output.c_str(), static_cast<std::size_t>(card.size() / kCardBlockSize), card.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo-card: %s\n", e.what());
    return 1;
  }
  return 0;
}
