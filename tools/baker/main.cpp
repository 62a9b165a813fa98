/*
 * Reads the command line and runs the one baker that its subcommand names. The options fill
 * strings in main, and the subcommand's callback, which runs inside app.parse, passes them on.
 * Errors of baking therefore come out of the parse call as well.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "baker/pictures.h"
#include "baker/sounds.h"

// NOLINTNEXTLINE(bugprone-exception-escape): only a failure to report a failure escapes; it ends the process too.
int main(int argc, char** argv) {
  CLI::App app("Bakes Gravelo's authored content into what the game loads.", "gravelo-bake");
  app.require_subcommand(1);
  std::string content;
  std::string baked;
  const auto add = [&](const char* name, const char* help, auto bake) {
    CLI::App* command = app.add_subcommand(name, help);
    command->add_option("CONTENT", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    command->add_option("BAKED", baked, "The folder to bake into")->required();
    // `bake` is copied because add() returns before the callback runs; the strings are captured by
    // reference because parsing has yet to fill them.
    command->callback([&, bake] { bake(content, baked); });
    return command;
  };
  add("pictures", "SVG pictures into atlas pages", baker::BakePictures);
  std::string soundFont;
  add("sounds", "Sound recipes and tunes into FLAC files",
      [&](const auto& from, const auto& to) { baker::BakeSounds(from, to, soundFont); })
      ->add_option("SOUNDFONT", soundFont, "The General MIDI instruments")
      ->required()
      ->check(CLI::ExistingFile);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // ParseError is a std::exception too, so it must be caught first. Asking for help also ends up
    // here, and exit() then returns 0.
    return app.exit(error);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
