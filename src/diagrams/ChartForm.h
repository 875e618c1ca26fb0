#pragma once
// TCharts ("Charts"): the eight blood-pressure histograms in two columns and four rows.
#include "diagrams/core/BpHistograms.h"

#include <QWidget>

#include <array>

class TCharts : public QWidget {
  Q_OBJECT
 public:
  explicit TCharts(QWidget* parent = nullptr);
  ~TCharts() override;

  // Fills the charts from the histograms of the last "BPR1.dat" read; the charts keep them until the next.
  void SetHistograms(const std::array<zeph::diagrams::BpQuantityHistograms, 4>& histograms);
  const std::array<zeph::diagrams::BpQuantityHistograms, 4>& histograms() const { return histograms_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<zeph::diagrams::BpQuantityHistograms, 4> histograms_{};
};

extern TCharts* Charts;
