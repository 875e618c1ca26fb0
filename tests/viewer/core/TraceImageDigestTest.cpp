// The renderer draws the same pictures, pixel for pixel, as the digests taken from it: record 100 in a
// single window, in GR1's four-band mixed view and in the apnoea summary, at every paper speed, set up
// and then scrolled by the scroll bar's arrow, by its page, by a drag, to the end of the data and back.
// Text is left out of the digests (its glyphs come from the system's fonts): the places where the
// renderer writes text are painted over before each picture is digested.
#include "RenderFixture.h"
#include "viewer/core/SpeedCodes.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using namespace zeph::viewer;
using namespace zeph::viewer::test;
using zeph::platform::Canvas;

namespace {

constexpr int Width = 640, Height = 360;
const float Base128 = BasePixelsPerSample(ScreenDpi, 128);

std::vector<std::uint8_t> readRecord100(const char* file) {
  std::ifstream in(std::string(ZEPH_SOURCE_DIR "/tests/data/mitdb100/") + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Channel 1 or 2 of record 100, read once.
const std::vector<std::uint8_t>& record100(int channel) {
  static const std::vector<std::uint8_t> ch1 = readRecord100("ECG11.dat"), ch2 = readRecord100("ECG21.dat");
  return channel == 1 ? ch1 : ch2;
}

// The same record under another channel letter; for SO2 its samples are brought to 60..100 %.
std::vector<std::uint8_t> relettered(std::vector<std::uint8_t> image, char letter) {
  image[0] = static_cast<std::uint8_t>(letter);
  if (letter == 'S')
    for (std::size_t i = 8; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(55 + image[i] / 5);
  return image;
}

enum class View { Single, Mixed, Apnoea };

struct Scene {
  GraphViewState view;
  Canvas canvas{QSize(Width, Height)};
  ScrollBarModel bar;
  PaintGeometry box{0, 0, Width, Height};
  RenderContext context = screenContext();
  std::vector<std::int32_t> apnoeaMarks;
  std::vector<QRect> textPlaces;

  Scene(View kind, int speed) {
    const auto& ch1 = record100(1);
    const auto& ch2 = record100(2);
    loadWindow(view, 1, ch1, Base128);
    view.TraceColors[1] = Qt::red;
    view.GrSpeedCode[1] = speed;
    view.GrScrollPos[1] = 20000;
    if (kind == View::Mixed) {
      // Four bands, each cut at the end of its own channel: the channels are of different lengths.
      loadWindow(view, 2, {ch2.begin(), ch2.end() - 30000}, Base128);
      loadWindow(view, 3, relettered({ch2.begin(), ch2.end() - 1000}, 'A'), Base128);
      loadWindow(view, 4, relettered(ch1, 'S'), Base128);
      view.MixedMode = 1;
      view.MixedCount = 4;
      for (int band = 0; band < 4; ++band) {
        const int bottom = (4 - band) * (Height / 4);
        textPlaces.push_back(QRect(0, bottom - Height / 4, 230, 30));  // the band's caption
        textPlaces.push_back(QRect(0, bottom - 24, 110, 24));              // its time label
      }
      for (int level = 60; level <= 100; level += 10)  // the SO2 band's percentages, at its right
        textPlaces.push_back(QRect(Width - 110, Height / 4 - (level - 60) * 1000 / (45000 / (Height / 4)) - 2, 110, 24));
    } else {
      textPlaces.push_back(QRect(0, Height - 24, 110, 24));
    }
    textPlaces.push_back(QRect(40, 48, 60, 30));  // the grid's "1mV"
    if (kind == View::Apnoea) {
      // Event starts and ends every 7 seconds of the record, one of them at the lead-in sample.
      apnoeaMarks.assign(ch1.size(), 0);
      for (std::size_t i = 20100; i < apnoeaMarks.size(); i += 900) apnoeaMarks[i] = 1;
      context.viewMode = ApnoeaViewMode;
      context.apnoeaMarks = apnoeaMarks;
      context.eventLeadIn = 100;
    }
  }

  void scrollTo(int position) {
    bar.position = position;
    DrawSignalTrace(view, canvas, box, position, TraceMode::EraseFirst, 1, context);
  }
};

// 64-bit FNV-1a over the pixels, chained from picture to picture. `picture` is where the canvas is
// copied to have its text painted over.
void addPicture(std::uint64_t& digest, const Scene& scene, QImage& picture) {
  const QImage& drawn = scene.canvas.image();
  std::memcpy(picture.bits(), drawn.constBits(), static_cast<std::size_t>(drawn.sizeInBytes()));
  QPainter painter(&picture);
  for (const QRect& place : scene.textPlaces) painter.fillRect(place, Qt::gray);
  painter.end();
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) digest = (digest ^ row[x]) * 0x100000001b3ull;
  }
}

std::uint64_t sceneDigest(View kind, int speed) {
  Scene scene(kind, speed);
  SetupGraphWindow(scene.view, scene.canvas, scene.box, scene.bar, 1, scene.context);
  std::uint64_t digest = 0xcbf29ce484222325ull;
  QImage picture(scene.canvas.image().size(), scene.canvas.image().format());
  addPicture(digest, scene, picture);
  const int end = scene.bar.max;  // the data end in the middle of the window
  for (const int position : {20003, 20353, 33153, 33150, 32800, end, end - 3, end - 350, 0, 20000}) {
    scene.scrollTo(position);
    addPicture(digest, scene, picture);
  }
  return digest;
}

std::string hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

TEST(TraceImageDigest, EveryViewAndSpeedDrawsTheSamePictures) {
  struct Case {
    View view;
    int speed;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {View::Single, 1, 0xb24f9b406aba5e11ull},
      {View::Single, 2, 0x24484fcb6514c0feull},
      {View::Single, 3, 0x4ee8a45547f86a02ull},
      {View::Single, 4, 0xffe4b2b5001104f0ull},
      {View::Single, 5, 0xca1d9ff529ada73full},
      {View::Single, -2, 0xc3559f0cb6b6fc6bull},
      {View::Single, -3, 0x751f12a858883f9dull},
      {View::Single, -4, 0xc6aa20cd64e61dccull},
      {View::Single, -5, 0xf8f11e2477c67951ull},
      {View::Mixed, 1, 0xeb47da464b4e9174ull},
      {View::Mixed, 2, 0xdb75f373c4bf3f90ull},
      {View::Mixed, 3, 0x1b447cd3d50fef8cull},
      {View::Mixed, 4, 0xf2dac67660dfd697ull},
      {View::Mixed, 5, 0x46f7c8bd95c56e98ull},
      {View::Mixed, -2, 0xd16b230ae626aa9full},
      {View::Mixed, -3, 0x44f34a5061f435a5ull},
      {View::Mixed, -4, 0xe6b9e5213e016154ull},
      {View::Mixed, -5, 0xe1555edb3909880cull},
      {View::Apnoea, 1, 0xd4b5a1464e5f1641ull},
      {View::Apnoea, 2, 0xbaa1d375fee28c00ull},
      {View::Apnoea, 3, 0x3624296b50f5e401ull},
      {View::Apnoea, 4, 0x9505cf15acf0c4e9ull},
      {View::Apnoea, 5, 0x34301a674d3d8344ull},
      {View::Apnoea, -2, 0x0a50f18a4f9de338ull},
      {View::Apnoea, -3, 0xbd276723604eaca4ull},
      {View::Apnoea, -4, 0xfe3eaa5166ea10b9ull},
      {View::Apnoea, -5, 0x09891f04b8f50aa1ull},
  };

  const char* names[] = {"single window", "mixed view", "apnoea summary"};
  for (const Case& c : cases)
    EXPECT_EQ(hex(sceneDigest(c.view, c.speed)), hex(c.digest))
        << names[static_cast<int>(c.view)] << " at " << PaperSpeed(c.speed) << " mm/s";
}
