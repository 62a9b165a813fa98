/*
 * Joins the line and its newline into one string, then writes and flushes it.
 */
#include "dev/command.h"

#include <iostream>

namespace dev {

void Print(std::string_view line) { std::cout << std::string(line) + "\n" << std::flush; }

}  // namespace dev
