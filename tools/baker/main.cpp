#include <CLI/CLI.hpp>
#include <iostream>

#include "baker/pictures.h"

int main(int argc, char** argv) {
  CLI::App app("Bakes Gravelo's authored content into what the game loads.", "gravelo-bake");
  app.require_subcommand(1);
  std::string content;
  std::string baked;
  const auto add = [&](const char* name, const char* help, auto bake) {
    CLI::App* command = app.add_subcommand(name, help);
    command->add_option("CONTENT", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    command->add_option("BAKED", baked, "The folder to bake into")->required();
    command->callback([&, bake] { bake(content, baked); });
  };
  add("pictures", "SVG pictures into atlas pages", baker::BakePictures);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
