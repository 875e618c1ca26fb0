#pragma once
// The main of a benchmark program that draws text or opens the program's windows: a GUI application
// (QGuiApplication, or QApplication for widgets) without a screen unless one is asked for.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

template <typename Application = QGuiApplication>
int RunGuiBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
