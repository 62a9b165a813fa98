/*
 * Turns each registered command into a subcommand and runs the one named on the command line. Its
 * callback runs inside the parse, after the arguments have been written into the command's own
 * variables, so the catch blocks take both parsing errors and the command's.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "dev/command.h"

// NOLINTNEXTLINE(bugprone-exception-escape): only a failure to report a failure escapes; it ends the process too.
int main(int argc, char** argv) {
  CLI::App tool("Runs the real game without a window, to check, test and measure it.", "gravelo-dev");
  tool.require_subcommand(1);
  for (const auto& [name, command] : dev::Registered<dev::Command>::All()) {
    CLI::App& subcommand = *tool.add_subcommand(name, command.help)->callback(command.run);
    for (const dev::Argument& argument : command.arguments) {
      const auto add = [&]<class Value>(Value* value) {
        if constexpr (std::same_as<Value, bool>) {
          subcommand.add_flag(argument.name, *value, argument.help);
        } else {
          // A name without a leading dash is positional, and must be given.
          subcommand.add_option(argument.name, *value, argument.help)->required(!argument.name.starts_with('-'));
        }
      };
      std::visit(add, argument.value);
    }
  }

  try {
    tool.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return tool.exit(request);
  } catch (const std::exception& error) {
    std::cerr << "gravelo-dev: " << error.what() << '\n';
    return 1;
  }
}
