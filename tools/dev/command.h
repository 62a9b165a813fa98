#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "dev/registry.h"

namespace dev {

// "--seed" is an option, a flag when its value is a bool. "SCRIPT" is a required argument.
struct Argument {
  std::string name;
  std::variant<bool*, int*, std::string*> value;
  std::string help;
};

// A subcommand of gravelo-dev. It fails by throwing.
struct Command {
  std::string help;
  std::vector<Argument> arguments;
  std::function<void()> run;
};

// Prints a line at once, so that the lines of several processes stay whole.
void Print(std::string_view line);

}  // namespace dev
