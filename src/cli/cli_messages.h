#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace zelmar {

/// What is wrong with a command line, in Chinese: the parser's own messages are English.
std::string usage_message(const CLI::ParseError& error);

/// Validators whose messages are Chinese: one of the names ("应为 tsv 或 json"), and a number
/// above 0.
CLI::Validator one_of(std::vector<std::string> names);
CLI::Validator positive_number();

}  // namespace zelmar
