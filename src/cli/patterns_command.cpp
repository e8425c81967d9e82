#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/cli.h"
#include "core/base/numbers.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "core/lithology/user_patterns.h"

namespace zelmar {
namespace {

struct PatternsOptions {
  std::string patterns;
  bool names = false;
};

}  // namespace

void add_patterns_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<PatternsOptions>();
  CLI::App* sub = app.add_subcommand(
      "patterns", "列出岩性花纹：内置花纹、" + path_utf8(user_patterns_path()) + " 中的花纹和 --patterns 文件中的花纹");
  if (!ctx.builds("patterns")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--patterns", opt->patterns, "岩性花纹文件：每行一种花纹（名称、花纹宽、花纹高、线段，制表符分隔）");
  sub->add_flag("--names", opt->names, "只列名称，每行一个");
  sub->callback([opt, &ctx] {
    const PatternLibrary library = pattern_library(opt->patterns.empty() ? std::filesystem::path() : utf8_path(opt->patterns));
    if (!opt->names) ctx.out << "名称\t花纹（宽 × 高，毫米）\t也认作\n";
    for (const LithologyPattern& p : library.patterns()) {
      ctx.out << p.name;
      if (!opt->names) {
        ctx.out << "\t" << format_double(p.width) << " × " << format_double(p.height) << "\t";
        for (std::size_t i = 0; i < p.synonyms.size(); ++i) ctx.out << (i ? "、" : "") << p.synonyms[i];
      }
      ctx.out << "\n";
    }
  });
}

}  // namespace zelmar
