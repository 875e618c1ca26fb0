#pragma once
// A tool's usage text: asked for with --help (or -h) it goes to standard output and the tool ends with
// status 0; a command line the tool cannot run prints the problem and the usage on standard error and
// ends with status 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zeph::tools {

inline bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}

// Ends the tool with its usage on standard output when the command line asks for help.
inline void AnswerHelp(int argc, char** argv, const char* usage) {
  if (!AsksForHelp(argc, argv)) return;
  std::fputs(usage, stdout);
  std::exit(0);
}

[[noreturn]] inline void RefuseCommandLine(const char* tool, const std::string& problem, const char* usage) {
  std::fprintf(stderr, "%s: %s\n", tool, problem.c_str());
  std::fputs(usage, stderr);
  std::exit(2);
}

}  // namespace zeph::tools
