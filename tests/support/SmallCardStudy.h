#pragma once
// The smallest card image the extraction takes, for tests that need a study rather than its contents:
// a layout-B image whose card header names its one record block (start time 00:00), then samples.
#include "recorder/formats/CardImage.h"
#include "recorder/formats/CardPatientHeader.h"

#include <QByteArray>

namespace zeph::test {

inline QByteArray smallCardImage(int sampleBytes = 2000) {
  QByteArray image(recorder::cardSampleOffset(recorder::CardLayout::B), '\0');
  image[recorder::card_patient_header::kBlockCount] = 1;
  return image + QByteArray(sampleBytes, '\x80');
}

}  // namespace zeph::test
