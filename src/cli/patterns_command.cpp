#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "cli/cli.h"
#include "core/base/numbers.h"
#include "core/base/path_text.h"
#include "core/exchange/output_folder.h"
#include "core/lithology/user_patterns.h"
#include "core/workbook/blanks.h"

namespace zelmar {
namespace {

struct PatternsOptions {
  std::string patterns;
  bool names = false;
  std::vector<std::string> match;
};

/// Where a drawing comes from, in Chinese: "common practice; FGDC 601" -> "通行画法；FGDC 601".
std::string source_caption(std::string_view source) {
  std::string s(source);
  for (const auto& [from, to] : {std::pair{" (parent's tile with phenocrysts)", "：母岩花纹加斑晶"},
                                 {" (black); hatch is a choice", "：涂黑；以细线排成是本程序选定"},
                                 {"common practice", "通行画法"}, {"choice", "本程序选定"}, {"; ", "；"}})
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at))
      s.replace(at, std::string_view(from).size(), to);
  return s;
}

}  // namespace

void add_patterns_command(CLI::App& app, CliContext& ctx) {
  auto opt = std::make_shared<PatternsOptions>();
  CLI::App* sub = app.add_subcommand(
      "patterns", "列出岩性花纹：内置花纹、" + path_utf8(user_patterns_path()) + " 中的花纹和 --patterns 文件中的花纹");
  if (!ctx.builds("patterns")) return;
  sub->set_help_flag("-h,--help", "显示帮助");
  sub->add_option("--patterns", opt->patterns, "岩性花纹文件：每行一种花纹（名称、花纹宽、花纹高、线段，制表符分隔）");
  CLI::Option* names = sub->add_flag("--names", opt->names, "只列名称，每行一个");
  sub->add_option("--match", opt->match, "岩性名称（可以多个）：列出每个名称画哪种花纹、为什么")->expected(1, -1)->excludes(names);
  sub->callback([opt, &ctx] {
    const PatternLibrary library = pattern_library(opt->patterns.empty() ? std::filesystem::path() : utf8_path(opt->patterns));
    if (!opt->match.empty()) {
      ctx.out << "岩性\t花纹\t类别\t依据\n";
      for (const std::string& rock : opt->match) {
        const PatternMatch m = library.explain(rock);
        ctx.out << rock << "\t" << (m.pattern ? m.pattern->name : "—") << "\t"
                << (m.pattern ? (m.pattern->family.empty() ? "自己的花纹" : m.pattern->family) : "—") << "\t"
                << (m.key != trim_blanks(rock) && !m.key.empty() ? "取“" + m.key + "”，" : "") << match_reason(m)
                << (m.pattern ? "" : "。" + missing_pattern_advice(library, rock)) << "\n";
      }
      return;
    }
    if (!opt->names) ctx.out << "名称\t类别\t花纹（宽 × 高，毫米）\t也认作\t画法来源\n";
    for (const LithologyPattern& p : library.patterns()) {
      ctx.out << p.name;
      if (!opt->names) {
        ctx.out << "\t" << (p.family.empty() ? "自己的花纹" : p.family) << "\t" << format_double(p.width) << " × "
                << format_double(p.height) << "\t";
        for (std::size_t i = 0; i < p.synonyms.size(); ++i) ctx.out << (i ? "、" : "") << p.synonyms[i];
        ctx.out << "\t" << (p.source.empty() ? "自己的花纹" : source_caption(p.source));
      }
      ctx.out << "\n";
    }
  });
}

}  // namespace zelmar
