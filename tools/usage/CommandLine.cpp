/*
 * Reads argv against the tool's known options into given options and plain arguments, then turns
 * option values into checked numbers, choices and clock times. The constructor answers --help
 * first, then walks argv once: a word that does not start with '-', and "-" itself, is an
 * argument, and anything else must be a known option with its values. Every problem goes through
 * refuse, which ends the tool with status 2, so a caller never holds a half-read command line.
 */
#include "usage/CommandLine.h"

#include "usage/ToolUsage.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zeph::tools {

namespace {

const ToolOption* known(const std::vector<ToolOption>& options, const std::string& name) {
  for (const ToolOption& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

// An argument that starts with "--" is an option, never a value: a value left out is told as such
// instead of taking the next option for it. "-" and negative numbers remain values.
bool looksLikeOption(const std::string& argument) { return argument.size() > 2 && argument.compare(0, 2, "--") == 0; }

// "%g" keeps up to six significant digits, so the bounds read short in a refusal: 0.5 as "0.5",
// 100000000 as "1e+08".
std::string shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv, Tool tool, std::vector<ToolOption> options,
                         std::size_t fewestArguments, std::size_t mostArguments)
    : tool_(tool) {
  // Help is answered before anything is parsed, so "--help" shows the usage even on a command line
  // that would be refused.
  AnswerHelp(argc, argv, tool.usage);
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] != '-' || argument == "-") {
      arguments_.push_back(argument);
      continue;
    }
    // Without '=' the find gives npos and the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const ToolOption* option = known(options, name);
    if (!option) refuse("unknown option " + name);
    Given given{name, {}};
    if (equals != std::string::npos) {
      // "=value" fits only an option of exactly one value: a switch or a two-value option written
      // with '=' is refused.
      if (option->values != 1) refuse(name + " takes no value after '='");
      given.values.push_back(argument.substr(equals + 1));
    }
    // A value already taken from "=value" fills the only slot, so nothing more is read from argv.
    while (static_cast<int>(given.values.size()) < option->values) {
      // "--model --seed" is refused as a missing value rather than taking "--seed" as the model.
      if (i + 1 >= argc || looksLikeOption(argv[i + 1])) refuse(name + " needs a value");
      given.values.push_back(argv[++i]);
    }
    given_.push_back(std::move(given));
  }
  if (arguments_.size() < fewestArguments) refuse(arguments_.empty() ? "an argument is missing" : "too few arguments");
  // Names the first extra argument: with at most 1 argument, "a b" is refused as "unexpected
  // argument b".
  if (arguments_.size() > mostArguments) refuse("unexpected argument " + arguments_[mostArguments]);
}

// Searches from the end, so an option given twice answers with its last values.
const CommandLine::Given* CommandLine::find(const std::string& option) const {
  for (auto it = given_.rbegin(); it != given_.rend(); ++it)
    if (it->option == option) return &*it;
  return nullptr;
}

bool CommandLine::has(const std::string& option) const { return find(option) != nullptr; }

std::string CommandLine::text(const std::string& option, const std::string& fallback) const {
  const Given* given = find(option);
  // A switch holds no values, so asking for its text gives the fallback.
  return given && !given->values.empty() ? given->values.front() : fallback;
}

std::vector<std::string> CommandLine::values(const std::string& option) const {
  const Given* given = find(option);
  return given ? given->values : std::vector<std::string>{};
}

long CommandLine::integer(const std::string& option, long fallback, long lowest, long highest) const {
  // A given option without a value passes empty text, which integerOf refuses.
  return has(option) ? integerOf(text(option), option, lowest, highest) : fallback;
}

double CommandLine::number(const std::string& option, double fallback, double lowest, double highest) const {
  return has(option) ? numberOf(text(option), option, lowest, highest) : fallback;
}

long CommandLine::integerOf(const std::string& text, const std::string& what, long lowest, long highest) const {
  char* end = nullptr;
  // Cleared so that an ERANGE left by an earlier call does not refuse a good value.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // strtol reads "" as 0 and stops "12x" at 'x', so both the empty text and the unread tail are
  // checked.
  if (text.empty() || *end != '\0' || errno == ERANGE || value < lowest || value > highest)
    refuse(what + " must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
           ", not '" + text + "'");
  return value;
}

double CommandLine::numberOf(const std::string& text, const std::string& what, double lowest, double highest) const {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan"; isfinite refuses them before the range check.
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value < lowest || value > highest)
    refuse(what + " must be a number from " + shortest(lowest) + " to " + shortest(highest) + ", not '" + text + "'");
  return value;
}

std::string CommandLine::choiceOf(const std::string& text, const std::string& what,
                                  const std::vector<std::string>& choices) const {
  for (const std::string& choice : choices)
    if (text == choice) return choice;
  std::string listed;
  for (std::size_t i = 0; i < choices.size(); ++i)
    listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  refuse(what + " must be " + listed + ", not '" + text + "'");
}

CommandLine::ClockTime CommandLine::clockTimeOf(const std::string& text, const std::string& what) const {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) refuse(what + " must be hh:mm, not '" + text + "'");
  // "7:5" reads as 07:05; "7:30:00" is refused, since its minute text "30:00" is not read to its
  // end.
  return {static_cast<int>(integerOf(text.substr(0, colon), "the hour of " + what, 0, 23)),
          static_cast<int>(integerOf(text.substr(colon + 1), "the minute of " + what, 0, 59))};
}

void CommandLine::refuse(const std::string& problem) const { RefuseCommandLine(tool_.name, problem, tool_.usage); }

}  // namespace zeph::tools
