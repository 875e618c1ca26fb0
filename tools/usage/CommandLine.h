#pragma once
// A tool's command line read against the options the tool knows, so that every tool answers a wrong
// command line alike: an unknown option, an option without its value, a value that is not a number of
// its range, and too few or too many arguments are refused with the problem and the usage on standard
// error and status 2 (ToolUsage.h); --help answers with the usage on standard output.
#include <cstddef>
#include <string>
#include <vector>

namespace zeph::tools {

struct ToolOption {
  std::string name;  // "--model"
  int values = 0;    // the arguments that follow it: 0 for a switch
};

class CommandLine {
 public:
  struct Tool {
    const char* name;   // "recorder-sim"
    const char* usage;  // the whole usage text
  };

  // Reads argv[1..argc); ends the tool when it asks for help or cannot be run. An option of one value
  // may also be written "--name=value"; given twice, the last one counts.
  CommandLine(int argc, char** argv, Tool tool, std::vector<ToolOption> options, std::size_t fewestArguments,
              std::size_t mostArguments);

  bool has(const std::string& option) const;
  // The option's first value, or `fallback` when the option is not given.
  std::string text(const std::string& option, const std::string& fallback = {}) const;
  // All the option's values, in order (empty when it is not given).
  std::vector<std::string> values(const std::string& option) const;
  // The arguments that are no option or option value, in order.
  const std::vector<std::string>& arguments() const { return arguments_; }

  // The option's value as a whole number (or `fallback` when not given), refused outside [lowest, highest].
  long integer(const std::string& option, long fallback, long lowest, long highest) const;
  // The option's value as a number (or `fallback` when not given), refused outside [lowest, highest].
  double number(const std::string& option, double fallback, double lowest, double highest) const;
  // `text`, named `what` in the refusal, as a whole number in [lowest, highest].
  long integerOf(const std::string& text, const std::string& what, long lowest, long highest) const;
  double numberOf(const std::string& text, const std::string& what, double lowest, double highest) const;
  // `text`, named `what` in the refusal, as one of `choices`.
  std::string choiceOf(const std::string& text, const std::string& what,
                       const std::vector<std::string>& choices) const;
  struct ClockTime {
    int hour = 0, minute = 0;
  };
  // `text` as "hh:mm" (an hour of 0 to 23, a minute of 0 to 59), named `what` in the refusal.
  ClockTime clockTimeOf(const std::string& text, const std::string& what) const;

  // Ends the tool: the problem and the usage on standard error, status 2.
  [[noreturn]] void refuse(const std::string& problem) const;

 private:
  struct Given {
    std::string option;
    std::vector<std::string> values;
  };
  const Given* find(const std::string& option) const;

  Tool tool_;
  std::vector<Given> given_;
  std::vector<std::string> arguments_;
};

}  // namespace zeph::tools
