#pragma once

#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace zelmar {

/// What is wrong with a command line, in Chinese: the parser's own messages are English.
std::string usage_message(const CLI::ParseError& error);

/// The help in Chinese throughout (用法, 选项, 命令, 文本), its columns aligned by display width
/// (a CJK character takes two cells). Subcommands made after it is set take it too.
std::shared_ptr<CLI::Formatter> chinese_help();
/// The option and subcommand groups' Chinese names, for the options and subcommands of `app`
/// and its subcommands (the parser names them in English).
void name_groups_in_chinese(CLI::App& app);

/// The name of `names` nearest to `word` when it is near enough to be a slip of the keyboard:
/// at most a third of its letters (at least one, at most two) differ.
std::string nearest_name(const std::string& word, const std::vector<std::string>& names);
/// "未知命令“al”，是否要用“all”？", or without the question when none is near.
std::string unknown_name_message(const char* what, const std::string& word, const std::vector<std::string>& names);

/// Validators whose messages are Chinese: one of the names ("应为 tsv 或 json"), and a number
/// above 0.
CLI::Validator one_of(std::vector<std::string> names);
CLI::Validator positive_number();

}  // namespace zelmar
