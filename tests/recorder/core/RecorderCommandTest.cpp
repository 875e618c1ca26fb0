// The command layer against the simulated recorder: exact bytes on the wire, replies and members.
#include "LinkFixture.h"

#include "platform/core/Clock.h"
#include "recorder/core/DownloadSector.h"
#include "recorder/core/RecordDirectory.h"
#include "support/core/InstalledClock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zeph::recorder;
using zeph::test::bytesOf;
using zeph::test::LinkFixture;
using zeph::test::simConfigWithRecords;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds the expected reply for one sector of one record. Each sector carries 1020 data bytes, so
// a 3000-byte record gives two full sectors and a third with 960. The encoded sector is then
// brought to the sector length the way the link does it.
Bytes sectorOf(const sim::SimConfig& config, int record, int index) {
  const auto& data = config.records[static_cast<std::size_t>(record)].data;
  const std::size_t from = static_cast<std::size_t>(index) * 1020;
  DownloadSector sector{'E', {data.begin() + static_cast<long>(from),
                              data.begin() + static_cast<long>(std::min(data.size(), from + 1020))}};
  auto bytes = encodeDownloadSector(sector);
  normaliseSectorLength(bytes);
  return {bytes.begin(), bytes.end()};
}

// Only the first 60 bytes of the encoded block reach the recorder after 'P' or 'R'.
Bytes patientBlock() {
  RecorderPatientFields fields{"Ivan", 'N', '1', "80", "175", "01/02/60"};
  const auto block = encodeRecorderPatientBlock(fields);
  return {block.begin(), block.begin() + 60};
}

// One table row: the model the simulator plays, the letter, the buffer handed to the command, and
// functions building the expected wire bytes and reply from the simulator's config. check is an
// optional extra test on the fixture afterwards.
struct Exchange {
  const char* name;
  std::uint8_t model;
  char letter;
  Bytes buffer;                        // the reply buffer as the caller hands it over
  std::function<Bytes(const sim::SimConfig&)> sent;   // exact bytes the recorder receives
  std::function<Bytes(const sim::SimConfig&)> reply;  // the buffer's first bytes afterwards
  std::function<void(const LinkFixture&)> check;
};

// The fixed clock puts 14:09:05 on 7 May 2013. Clock commands send it as BCD seconds, minutes and
// hours: 0x05, 0x09, 0x14.
const QDateTime kNow(QDate(2013, 5, 7), QTime(14, 9, 5));

}  // namespace

TEST(RecorderCommand, EveryLetterExchangesExactBytes) {
  const Bytes record54 = [] {
    Bytes r(54);
    for (int i = 0; i < 54; ++i) r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    return r;
  }();
  // For rows with an empty expected reply, no buffer bytes are compared.
  const auto none = [](const sim::SimConfig&) { return Bytes{}; };
  const std::vector<Exchange> table = {
      {"attention", 0, '!', {0}, [](auto&) { return bytesOf("!"); }, none, nullptr},
      {"model", 7, 'h', Bytes(3), [](auto&) { return bytesOf("h"); }, [](auto& c) { return Bytes{7, Bytes::value_type(c.number & 0xFF), Bytes::value_type(c.number >> 8)}; },
       [](const LinkFixture& f) {
         EXPECT_EQ(f.state.RecorderModelCode, 7);
         EXPECT_EQ(f.state.RecorderNumber, 1234);
       }},
      {"channel table", 0, 'z', Bytes(15), [](auto&) { return bytesOf("z"); },
       [](auto& c) { return concat({14}, Bytes(c.channelTable.begin(), c.channelTable.end())); }, nullptr},
      {"clock, model 0", 0, 't', Bytes(10), [](auto&) { return Bytes{'t', 0x05, 0x09, 0x14}; },
       [](auto&) { return Bytes{0x05, 0x09, 0x14, 0, 0, 0, 0, 0, 0, 0}; },
       [](const LinkFixture& f) {
         EXPECT_EQ(f.state.RecorderClockRead, (std::array<std::uint8_t, 6>{5, 9, 14, 0, 0, 0}));
         EXPECT_EQ(f.marks, (std::vector<ConfigMark>{ConfigMark::HideDatePanel, ConfigMark::ClockSet}));
       }},
      {"clock, model 7", 7, 't', Bytes(10), [](auto&) { return Bytes{'t', 0x05, 0x09, 0x14, 7, 5, 0x13}; },
       [](auto&) { return Bytes{0x05, 0x09, 0x14, 0x07, 0x05, 0x13}; },
       [](const LinkFixture& f) {
         EXPECT_EQ(f.state.RecorderClockRead, (std::array<std::uint8_t, 6>{5, 9, 14, 7, 5, 13}));
         EXPECT_EQ(f.marks, (std::vector<ConfigMark>{ConfigMark::ClockSetWithDate}));
       }},
      {"configuration record", 0, 'x', record54, [&](auto&) { return concat(bytesOf("x"), record54); },
       [&](auto&) { return record54; }, nullptr},
      {"speed with data", 0, 's', {0x00, 0xE1, 0x00, 0x00}, [](auto&) { return Bytes{'s', 0x00, 0xE1, 0x00, 0x00}; }, none,
       [](const LinkFixture& f) { EXPECT_EQ(f.state.RecorderRsSpeed, 57600u); }},
      {"probe", 0, 'p', Bytes(3), [](auto&) { return bytesOf("p"); }, [](auto&) { return bytesOf("ppp"); }, nullptr},
      {"patient block P", 0, 'P', Bytes(3), [](auto&) { return concat(bytesOf("P"), patientBlock()); },
       [](auto&) { return bytesOf("PPP"); },
       [](const LinkFixture& f) {
         EXPECT_EQ(f.sim.patientBlock(), patientBlock());
         EXPECT_EQ(f.marks, (std::vector<ConfigMark>{ConfigMark::PatientSent}));
       }},
      {"patient block R", 7, 'R', {0xAA}, [](auto&) { return concat(bytesOf("R"), patientBlock()); },
       [](auto&) { return Bytes{0xAA}; },
       [](const LinkFixture& f) { EXPECT_EQ(f.marks, (std::vector<ConfigMark>{ConfigMark::PatientSent})); }},
      {"directory", 0, 'i', Bytes(45), [](auto&) { return bytesOf("i"); },
       [](auto& c) {
         RecordDirectory directory;
         for (std::size_t r = 0; r < c.records.size(); ++r) {
           directory[r].start = c.records[r].start;
           directory[r].length32 = 3 * 32;  // 3000 bytes fill three sectors
         }
         const auto bytes = encodeRecordDirectory(directory);
         return Bytes(bytes.begin(), bytes.end());
       },
       nullptr},
      {"first sector of record 2", 0, '2', Bytes(1024), [](auto&) { return bytesOf("2"); },
       [](auto& c) { return sectorOf(c, 1, 0); }, [](const LinkFixture& f) { EXPECT_EQ(f.state.LinkErrorCount, 0); }},
      {"end", 0, 'q', {0}, [](auto&) { return bytesOf("q"); }, none, nullptr},
      {"start recording", 0, 'U', {0}, [](auto&) { return bytesOf("Uq"); }, [](auto&) { return bytesOf("U"); }, nullptr},
      {"live frames", 0, 'e', {0}, [](auto&) { return bytesOf("e"); }, [](auto&) { return bytesOf("e"); }, nullptr},
      {"blood pressure request", 0, 'k', {0}, [](auto&) { return bytesOf("k"); }, [](auto&) { return bytesOf("k"); }, nullptr},
      {"card check", 0, 'v', {0}, [](auto&) { return bytesOf("v"); }, [](auto&) { return bytesOf("v"); }, nullptr},
      {"card format, model 7", 7, 'c', {0}, [](auto&) { return bytesOf("c"); }, [](auto&) { return bytesOf("c"); }, nullptr},
      {"no-reply letters", 0, 'y', {0}, [](auto&) { return bytesOf("y"); }, none, nullptr},
      {"wait for the recorder", 0, 'Q', {0}, [](auto&) { return bytesOf("Q"); }, [](auto&) { return bytesOf("I"); }, nullptr},
  };

  // The installed clock fixes the time every clock row sends.
  zeph::test::InstalledClock clock(kNow);
  for (const Exchange& row : table) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh fixture, so faults, marks and logs never carry over from the row
    // before.
    LinkFixture f(simConfigWithRecords(row.model, 2));
    ASSERT_TRUE(f.connect());
    // Set after connect(), so the command takes the branch for the row's model.
    f.state.RecorderModelCode = row.model;
    f.state.RecorderPatientBlock = encodeRecorderPatientBlock({"Ivan", 'N', '1', "80", "175", "01/02/60"});
    Bytes buffer = row.buffer;
    f.command(row.letter, buffer.data());
    const Bytes expectedSent = row.sent(f.sim.config());
    EXPECT_EQ(f.waitForLog(expectedSent.size()), expectedSent);
    const Bytes expectedReply = row.reply(f.sim.config());
    // Only as many leading buffer bytes as the expected reply holds are compared; the rest may
    // hold anything.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(expectedReply.size())), expectedReply);
    if (row.check) row.check(f);
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("\n").toStdString();
  }
}

TEST(RecorderCommand, SectorsFollowInOrderAndRepeat) {
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  const auto config = f.sim.config();
  Bytes sector(1024);
  // '1' reads the first sector, 'n' the next one, and 'r' repeats the sector just read, so the
  // indices go 0, 1, 1, 2.
  const std::pair<char, int> steps[] = {{'1', 0}, {'n', 1}, {'r', 1}, {'n', 2}};
  for (auto [letter, index] : steps) {
    f.command(letter, sector.data());
    EXPECT_EQ(sector, sectorOf(config, 0, index)) << letter;
  }
  EXPECT_EQ(f.waitForLog(4), bytesOf("1nrn"));
}

TEST(RecorderCommand, SpeedWithoutDataSendsOneByteAndStillReadsFour) {
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  // With no data, only 's' goes out, but the four reply bytes are still read and give the
  // recorder's speed of 115200.
  f.command('s', nullptr);
  EXPECT_EQ(f.waitForLog(1), bytesOf("s"));
  EXPECT_EQ(f.state.RecorderRsSpeed, 115200u);
}

// With the program's own read limits (four bytes within 40 ms) the recorder answers a request for its
// speed as it answers a new speed, and the request then reads back the speed set.
TEST(RecorderCommand, SpeedRequestsAndNewSpeedsAreAnsweredWithinTheProgramsRead) {
  LinkFixture f;
  f.state.LinkTimeouts = {150, 10, 0};
  ASSERT_TRUE(f.connect());
  f.state.TestMode = 1;
  std::array<std::uint8_t, 4> slower{0x00, 0xE1, 0x00, 0x00};
  const struct {
    std::uint8_t* data;
    std::uint32_t speed;
  } steps[] = {{nullptr, 115200}, {slower.data(), 57600}, {nullptr, 57600}};
  for (const auto& step : steps) {
    f.command('s', step.data);
    EXPECT_EQ(f.state.RecorderRsSpeed, step.speed);
  }
  ASSERT_EQ(f.traces.size(), 3u);
  // TestMode records one trace for each command, and each trace here counts as connected.
  for (const auto& trace : f.traces) EXPECT_TRUE(trace.connected);
  EXPECT_EQ(f.sim.rsSpeed(), 57600u);
  // Each speed request is a lone 's'; only the new speed carries its four bytes.
  EXPECT_EQ(f.waitForLog(7), (Bytes{'s', 's', 0x00, 0xE1, 0x00, 0x00, 's'}));
}

TEST(RecorderCommand, CardFormatBlocksArePaddedAndTheStreamCloses) {
  zeph::test::ProgramFolder folder;
  QByteArray image(600, 0);
  for (int i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i % 200);
  folder.write("format.smc", image);
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  f.state.FormatFileStream = std::make_unique<QFile>(folder.file("format.smc"));
  ASSERT_TRUE(f.state.FormatFileStream->open(QIODevice::ReadOnly));
  f.state.FormatFileSize = static_cast<std::int32_t>(image.size());
  // Each 'f' sends a 530-byte block. The second block holds the file's last 70 bytes followed by
  // 460 bytes of 0xFF, and after it the stream is closed.
  f.command('f', nullptr);
  f.command('f', nullptr);
  EXPECT_FALSE(f.state.FormatFileStream) << "closed after the last block";
  f.command('f', nullptr);  // nothing more to send
  const Bytes sent = f.waitForLog(1060);
  ASSERT_EQ(sent.size(), 1060u);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 600), Bytes(image.begin(), image.end()));
  EXPECT_EQ(Bytes(sent.begin() + 600, sent.end()), Bytes(460, 0xFF)) << "no stale bytes after the file's end";
}

TEST(RecorderCommand, LinkCheck) {
  {  // the recorder answers: the port opens with 80 zero bytes and one '?'
    LinkFixture f;
    std::uint8_t reply = 0;
    f.command('0', &reply);
    EXPECT_EQ(reply, 1);
    EXPECT_GE(f.state.ComHandle, 0);
    Bytes expected(80, 0);
    expected.push_back('?');
    EXPECT_EQ(f.waitForLog(81), expected);
    f.sim.clearReceived();
    f.command('0', &reply);  // already open: 100 zero bytes, then '?'
    expected.assign(100, 0);
    expected.push_back('?');
    EXPECT_EQ(reply, 1);
    EXPECT_EQ(f.waitForLog(101), expected);
  }
  {  // a silent recorder: 100 tries on the open port, reopen, 100 more
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.state.LinkTimeouts = {150, 10, 0};
    f.fault([](auto& x) { x.letters['?'].silentTimes = -1; });
    std::uint8_t reply = 1;
    f.command('0', &reply);
    EXPECT_EQ(reply, 0);
    // The '?' from connect() plus 100 tries on the open port and 100 after the reopen make 201.
    EXPECT_EQ(f.waitForCount('?', 201), 201);
    EXPECT_GE(f.state.ComHandle, 0) << "the reopened port stays open";
    EXPECT_TRUE(f.messages.isEmpty());
  }
  {  // a slow line on the open port: echoes later than their try are off the line before the next command
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.lineLatencyMs = 150; });
    std::uint8_t reply = 0;
    f.command('0', &reply);
    EXPECT_EQ(reply, 1);
    // connect() sent one '?', so at least three means the first try on the open port was given up.
    EXPECT_GE(f.sim.commandCount('?'), 3) << "the first try on the open port came back too late";
    std::array<std::uint8_t, 3> model{};
    f.command('h', model.data());
    // The model reply is read correctly, so no late echo was left to be taken as its reply.
    EXPECT_EQ(f.state.RecorderModelCode, 0);
    EXPECT_EQ(f.state.RecorderNumber, 1234);
  }
  {  // no such device: one box per try, the port stays closed, the next '0' tries again
    LinkFixture f;
    qputenv("ZEPH_COM1", "/dev/zeph-no-such-port");
    std::uint8_t reply = 1;
    f.command('0', &reply);
    EXPECT_EQ(reply, 0);
    EXPECT_EQ(f.state.ComHandle, -1);
    f.language = 0;
    f.command('0', &reply);
    // Each failing try shows its own box, in the language index's language at the time.
    EXPECT_EQ(f.messages, QStringList({"Not found COM port | Attention !!!", "Избраният COM порт не отговаря...  | Внимание !!!"}));
  }
}

TEST(RecorderCommand, Faults) {
  {  // 'h' silent: model 10 after ten tries
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.letters['h'].silentTimes = -1; });
    f.state.RecorderNumber = 77;
    Bytes reply(3);
    f.command('h', reply.data());
    // After ten silent tries the model code becomes 10 and the recorder number is reset to 0.
    EXPECT_EQ(f.state.RecorderModelCode, 10);
    EXPECT_EQ(f.state.RecorderNumber, 0);
    EXPECT_EQ(f.waitForLog(10), bytesOf("hhhhhhhhhh"));
  }
  {  // 'z' with 9 bytes
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.letters['z'].cutTo = 9; });
    Bytes table(15, 0xEE);
    f.command('z', table.data());
    const auto expected = f.sim.config().channelTable;
    // Byte 0 counts the bytes received (9). They fill bytes 1..9, and byte 10 keeps its old value.
    EXPECT_EQ(table[0], 9);
    EXPECT_EQ(Bytes(table.begin() + 1, table.begin() + 10), Bytes(expected.begin(), expected.begin() + 9));
    EXPECT_EQ(table[10], 0xEE);
  }
  {  // 'x' echoed only 50 times: the last four keep the bytes sent
    auto config = simConfigWithRecords(0, 1);
    config.echoMask = 0x80;
    LinkFixture f(config);
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.echoLimit = 50; });
    Bytes record(54, 0x11);
    f.command('x', record.data());
    // The simulator's echo mask turns each 0x11 into 0x91. Only 50 bytes are echoed, so the last
    // four keep the values sent.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 50), Bytes(50, 0x91));
    EXPECT_EQ(Bytes(record.begin() + 50, record.end()), Bytes(4, 0x11));
  }
  {  // 't' failing nine times: one box, and the tenth try sets the clock
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.letters['t'].silentTimes = 9; });
    Bytes reply(10);
    f.command('t', reply.data());
    // Nine failed tries give exactly one box, and the tenth try still sets the clock.
    EXPECT_EQ(f.messages, QStringList({"Time is not SET !!! | Message"}));
    EXPECT_EQ(f.waitForCount('t', 10), 10);
    EXPECT_EQ(f.marks.back(), ConfigMark::ClockSet);
  }
  {  // short and full sectors
    LinkFixture f;
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) {
      x.shortSectors = 2;
      x.shortSectorBytes = 300;
    });
    Bytes sector(1024);
    // Two short replies raise the error count to 1 and then 2; the first full sector brings it
    // back to 0.
    const std::pair<char, int> steps[] = {{'1', 1}, {'n', 2}, {'n', 0}, {'n', 0}};
    for (auto [letter, errors] : steps) {
      f.command(letter, sector.data());
      EXPECT_EQ(f.state.LinkErrorCount, errors) << letter;
    }
  }
  {  // 'P' never answered with "PPP": no block, no OK mark, a box
    LinkFixture f(simConfigWithRecords(7, 1));
    ASSERT_TRUE(f.connect());
    Bytes reply(3);
    // The model 7 simulator does not answer 'P' with "PPP", so no block follows the letter.
    f.command('P', reply.data());
    EXPECT_EQ(f.waitForLog(1), bytesOf("P"));
    EXPECT_TRUE(f.marks.empty());
    EXPECT_EQ(f.messages, QStringList({"Patient data is not sent !!! | Attention !!!"}));
  }
  {  // 'R' repeats until acknowledged, and gives up after its bound
    LinkFixture f(simConfigWithRecords(7, 1));
    ASSERT_TRUE(f.connect());
    f.fault([](auto& x) { x.patientBlockNaks = 2; });
    std::uint8_t reply = 0xAA;  // a stale acknowledgement never counts
    f.command('R', &reply);
    // Two refusals and then an acknowledgement make three sends and one PatientSent mark.
    EXPECT_EQ(f.waitForCount('R', 3), 3);
    EXPECT_EQ(f.marks, (std::vector<ConfigMark>{ConfigMark::PatientSent}));
    f.fault([](auto& x) { x.patientBlockNaks = -1; });
    f.command('R', &reply);
    // When every send is refused, the link sends kPatientBlockPasses more times, adds no mark and
    // shows one box.
    EXPECT_EQ(f.waitForCount('R', 3 + kPatientBlockPasses), 3 + kPatientBlockPasses);
    EXPECT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.messages, QStringList({"Patient data is not sent !!! | Attention !!!"}));
  }
}

TEST(SendCommandRetry, RepliesToStartAndLiveFrames) {
  struct Case {
    std::uint8_t startReply;
    char letter;
    QString panel;
    Bytes tail;  // bytes after the link check
    int recordStarted, resumptions;
  };
  const Case cases[] = {
      {'U', 'U', "The record is started...", bytesOf("Uq"), 1, 0},
      {'N', 'U', "Missing SMC in the HOLTER !!!", bytesOf("Uq"), 0, 0},
      {'F', 'U', "SMC is not formatted. The record is disabled !!!", bytesOf("U"), 0, 0},
      {'U', 'k', QString(), bytesOf("k"), 0, 0},
      {'U', 'e', QString(), bytesOf("e"), 0, 1},  // the live frames (re)start: the monitor is told
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel.toStdString());
    auto config = simConfigWithRecords(0, 1);
    config.startReply = c.startReply;
    LinkFixture f(config);
    ASSERT_TRUE(f.connect());
    f.link.SendCommandRetry(c.letter);
    // Every call stops the main timer once and suspends the receive thread once. Only 'e' resumes
    // it and reports that the live frames started.
    EXPECT_EQ(f.timerStops, 1);
    EXPECT_EQ(f.suspensions, 1);
    EXPECT_EQ(f.resumptions, c.resumptions);
    EXPECT_EQ(f.streamStarts, c.letter == 'e' ? 1 : 0);
    EXPECT_EQ(f.panel, QStringList({c.panel}));
    EXPECT_EQ(f.state.RecordStarted, c.recordStarted);
    // The log holds the link check's 100 zero bytes and '?' followed by the tail. After 'F', no
    // 'q' follows the 'U'.
    const Bytes log = f.waitForLog(101 + c.tail.size());
    ASSERT_GE(log.size(), c.tail.size());
    EXPECT_EQ(Bytes(log.end() - static_cast<long>(c.tail.size()), log.end()), c.tail);
  }
}

TEST(SendCommandRetry, GivesUpAfterTwentyTries) {
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  f.fault([](auto& x) { x.letters['k'].silentTimes = -1; });
  f.link.SendCommandRetry('k');
  // Twenty silent tries end with one no-connection notice and no panel text.
  EXPECT_EQ(f.waitForCount('k', 20), 20);
  EXPECT_EQ(f.notices, QStringList({"No Connection ... !"}));
  EXPECT_TRUE(f.panel.isEmpty());
}

TEST(SendCommandRetry, ClockBytesComeFromTheCurrentClock) {
  zeph::test::InstalledClock clock(kNow);
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  f.link.SendCommandRetry('k');  // stops the main timer for good
  // Advancing 3 min 2 s from 14:09:05 gives 14:12:07, sent as BCD 0x07, 0x12, 0x14.
  clock.advance(3 * 60 * 1000 + 2000);
  Bytes reply(10);
  f.command('t', reply.data());
  EXPECT_EQ(f.sim.clockSet(), (Bytes{0x07, 0x12, 0x14})) << "14:12:07, not the time of the last timer tick";
}

TEST(RecorderCommand, ChecksumFaultsAndLateReplies) {
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  f.fault([](auto& x) {
    x.badChecksums = 1;
    x.badDirectoryChecksums = 1;
    x.letters['v'].delayMs = 400;
  });
  std::array<std::uint8_t, 45> directory{};
  f.command('i', directory.data());
  const auto entries = decodeRecordDirectory(directory);
  // The directory fault spoils only the second entry's checksum, and only once.
  EXPECT_TRUE(entries[0].checksumOk);
  EXPECT_FALSE(entries[1].checksumOk);
  f.command('i', directory.data());
  EXPECT_TRUE(decodeRecordDirectory(directory)[1].checksumOk) << "a fault set for once happens once";

  std::array<std::uint8_t, kSectorSize> sector{};
  f.command('1', sector.data());
  // The sector checksum fault hits the first read only, so repeating with 'r' gives a good sector.
  EXPECT_FALSE(decodeDownloadSector(sector).checksumOk);
  f.command('r', sector.data());
  EXPECT_TRUE(decodeDownloadSector(sector).checksumOk);

  std::uint8_t reply = 0;
  f.command('v', &reply);
  // The 400 ms delay goes past the read limit, so the reply byte stays 0.
  EXPECT_EQ(reply, 0) << "a reply later than the read limit is not taken";
}

TEST(RecorderCommand, TestModeTracesMissingReplies) {
  LinkFixture f;
  ASSERT_TRUE(f.connect());
  f.state.TestMode = 1;
  f.fault([](auto& x) {
    x.letters['z'].cutTo = 5;
    x.letters['k'].silentTimes = -1;
  });
  std::array<std::uint8_t, 15> table{};
  f.command('z', table.data());
  std::uint8_t reply = 0;
  f.command('k', &reply);
  std::array<std::uint8_t, 4> speed{0x00, 0xC2, 0x01, 0x00};
  f.command('s', speed.data());
  ASSERT_EQ(f.traces.size(), 3u);
  EXPECT_EQ(f.traces[0].letter, 'z');
  // A cut reply is traced with the five bytes that did arrive and counts as not connected, as does
  // the silent 'k'.
  EXPECT_EQ(f.traces[0].received.size(), 5u);
  EXPECT_FALSE(f.traces[0].connected);
  EXPECT_EQ(f.traces[1].letter, 'k');
  EXPECT_FALSE(f.traces[1].connected);
  EXPECT_EQ(f.traces[2].sent, (Bytes{0x00, 0xC2, 0x01, 0x00}));
  EXPECT_TRUE(f.traces[2].connected);
  // 0x0001C200 is 115200, so setting it leaves the speed where it was, and that trace counts as
  // connected.
  EXPECT_EQ(f.state.RecorderRsSpeed, 115200u);
}
