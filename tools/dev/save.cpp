/*
 * Registers the `save` command, which hands the named file and the optional second path to
 * BinarySerializer::Inspect and prints the text that comes back.
 */
#include "dev/command.h"
#include "shell/persistence/binary_serializer.h"

namespace dev {
namespace {

std::string file;
std::string rewrite;

const Registered<Command> kSave("save", {"Prints a save file as JSON",
                                         {{"FILE", &file, "The save file"},
                                          {"--rewrite", &rewrite, "Also writes it here with the game's writer"}},
                                         [] { Print(BinarySerializer::Inspect(file, rewrite)); }});

}  // namespace
}  // namespace dev
