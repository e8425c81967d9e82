/*
 * Splits the bytes of an exchange file into rows of raw fields, then gives each field its kind
 * according to its place in the record. One Reader walks the file once from front to back: next()
 * yields a row, read() follows the blocks, and annotation() or segment() turns rows into records
 * for the handlers. Its position and line counters are shared by all these steps, so rows must be
 * taken strictly in order. The first fault throws, and records handed over before it are not taken
 * back.
 */
#include "core/exchange/exchange_reader.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>

#include "core/base/error.h"
#include "core/base/gbk.h"

namespace zelmar {
namespace {

// The arrays of field names also set how many values a row must have: expect_fields() compares
// against their length, and the index of a name is the index of its value.
constexpr std::string_view kAnnotationFields[16] = {
    "x",    "y",        "序号",     "类型",     "文字",     "字高",     "字宽",     "字间距",
    "角度", "第10个值", "第11个值", "第12个值", "排列方式", "第14个值", "第15个值", "第16个值"};
// the parameter row: everything but the pen width is a fixed integer
constexpr std::string_view kParameterFields[9] = {"参数行", "参数行", "参数行", "笔宽", "参数行",
                                                  "参数行", "参数行", "参数行", "参数行"};
constexpr std::string_view kFirstEnd[2] = {"第一端 x", "第一端 y"};
constexpr std::string_view kSecondEnd[2] = {"第二端 x", "第二端 y"};
constexpr std::string_view kClosingFields[2] = {"闭合行标记", "长度"};
// Indexed by the value of Layout, so the order here must follow the enumerators: Point, then Line.
constexpr std::string_view kLayoutName[2] = {"点文件", "线文件"};

/// One value of a row as it stands in the file, before it is given a kind.
struct Field {
  // A view into the caller's bytes, still in the file's encoding and with doubled quotes left as
  // pairs; value() undoes both.
  std::string_view raw;  // inside the quotes for a quoted value
  bool quoted = false;
  bool doubled_quotes = false;
};

// One row as split, with the line it starts on. A row holding only a quoted empty text is not
// blank, nor is one holding a lone comma, which makes two empty fields.
struct Row {
  int line = 0;
  std::vector<Field> fields;
  bool blank() const { return fields.size() == 1 && !fields[0].quoted && fields[0].raw.empty(); }
};

bool ascii(std::string_view s) {
  // The cast matters where char is signed: a byte such as 0xB0 would be negative there and pass
  // for ASCII.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// The bytes of a value as the user should see them in a message.
std::string shown(std::string_view bytes) {
  std::string utf8;
  if (ascii(bytes) || !gbk_to_utf8(bytes, utf8)) utf8.assign(bytes);
  return "\"" + utf8 + "\"";
}

// False for an empty string, so a lone minus sign does not count as a number.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Reader {
 public:
  Reader(std::string_view name, std::string_view bytes, Layout layout)
      : name_(name), bytes_(bytes), layout_(layout) {
    // end_ is one past the last byte that is not a line break, so the last row has no line feed
    // after it. "WMAP9022\r\n1\r\n\r\n" gives end_ = 11, just after the 1. A file of line breaks
    // alone gives 0 and is reported as empty.
    end_ = bytes.find_last_not_of("\r\n");
    end_ = end_ == std::string_view::npos ? 0 : end_ + 1;  // blank lines at the end do not count
  }

  void read(const ExchangeHandlers& handlers) {
    Row row;
    if (!next(row)) fail(1, "文件是空的，应以 " + std::string(magic_line(layout_)) + " 开头");
    bool more = true;
    while (more) {
      // This tests the first row of the file; later blocks come here only because the inner loop
      // stopped at a magic line.
      expect_magic(row);
      const int line = row.line;
      if (!next(row)) fail(last_line_ + 1, "缺少计数行（文件在此结束）");
      expect_single(row, "计数行");
      // The count is handed on as read and not compared with the number of records that follow.
      handlers.block(line, integer(row, 0, "计数"));
      more = next(row);
      for (bool first = true; more && !is_magic(row, layout_); first = false) {
        if (row.blank()) fail(row.line, "空行");
        if (layout_ == Layout::Point) {
          handlers.annotation(annotation(row), row.line);
        } else {
          // segment() moves `row` on to the closing row of the record, so the starting line is
          // saved first.
          const int starts = row.line;
          handlers.segment(segment(row, first), starts);
        }
        more = next(row);
      }
    }
  }

 private:
  [[noreturn]] void fail(int line, const std::string& problem) const {
    throw Error(std::string(name_) + " 第" + std::to_string(line) + "行：" + problem, ErrorPlace::of_file(std::string(name_), line));
  }
  [[noreturn]] void fail(const Row& row, std::size_t index, std::string_view field, const std::string& problem) const {
    throw Error(std::string(name_) + " 第" + std::to_string(row.line) + "行第" + std::to_string(index + 1) + "个值（" +
                std::string(field) + "）：" + problem,
                ErrorPlace::of_file(std::string(name_), row.line, static_cast<int>(index + 1)));
  }

  /// The next row, or false at the end of the file. A quoted text may hold line breaks.
  bool next(Row& row) {
    if (pos_ >= end_) return false;
    row.line = line_;
    row.fields.clear();
    for (;;) {
      Field f;
      if (pos_ < end_ && bytes_[pos_] == '"') {  // at the end: an empty last value ("1,")
        const std::size_t start = ++pos_;
        for (;;) {
          // The search can work on bytes before decoding: the second byte of a GBK character is
          // 0x40 or above, so it is never a quote, a comma or a line break. For "a""b" the quote
          // after a is followed by another, both are passed over, and raw becomes a""b.
          const std::size_t q = bytes_.find('"', pos_);
          if (q == std::string_view::npos || q >= end_)
            fail(row, row.fields.size(), field_name(row.fields.size()), "引号没有闭合");
          // Line breaks inside the text are counted here, so the rows after it keep their true
          // line numbers, while row.line stays where this row began.
          line_ += static_cast<int>(std::count(bytes_.begin() + pos_, bytes_.begin() + q, '\n'));
          pos_ = q + 1;
          if (pos_ < end_ && bytes_[pos_] == '"') {
            f.doubled_quotes = true;
            ++pos_;
            continue;
          }
          f.raw = bytes_.substr(start, q - start);
          break;
        }
        f.quoted = true;
        // After the closing quote only a comma, LF, CR LF or the end of the data may follow. The
        // step past the line end below relies on this: a CR met there has an LF behind it.
        if (pos_ < end_ && bytes_[pos_] != ',' && bytes_[pos_] != '\n' &&
            !(bytes_[pos_] == '\r' && pos_ + 1 < end_ && bytes_[pos_ + 1] == '\n'))
          fail(row, row.fields.size(), field_name(row.fields.size()), "右引号后还有字符");
      } else {
        std::size_t stop = pos_;
        while (stop < end_ && bytes_[stop] != ',' && bytes_[stop] != '\n') ++stop;
        std::size_t e = stop;
        // A CR is dropped only as part of CR LF. Anywhere else it stays in the value, which then
        // fails as a number. A row of CR LF alone leaves one empty field, which is what blank()
        // looks for.
        if (e > pos_ && stop < end_ && bytes_[stop] == '\n' && bytes_[e - 1] == '\r') --e;
        f.raw = bytes_.substr(pos_, e - pos_);
        pos_ = e;
      }
      row.fields.push_back(f);
      if (pos_ >= end_) break;
      if (bytes_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (bytes_[pos_] == '\r') ++pos_;
      ++pos_;  // the line feed
      ++line_;
      break;
    }
    // Errors about a file that ends too early point to the line after this one.
    last_line_ = row.line;
    return true;
  }

  /// What the field at `index` of the row being split is called, for an unclosed quote.
  std::string_view field_name(std::size_t index) const {
    if (layout_ == Layout::Point && index < 16) return kAnnotationFields[index];
    return "带引号的值";  // a line file holds no texts at all
  }

  static bool is_magic(const Row& row, Layout layout) {
    return row.fields.size() == 1 && !row.fields[0].quoted && row.fields[0].raw == magic_line(layout);
  }

  void expect_magic(const Row& row) const {
    const Layout other = layout_ == Layout::Point ? Layout::Line : Layout::Point;
    const std::string wanted =
        std::string(magic_line(layout_)) + "（" + std::string(kLayoutName[static_cast<int>(layout_)]) + "）";
    // The other layout's magic line gets its own message, which tells a file of the wrong kind
    // from a damaged one.
    if (is_magic(row, other))
      fail(row.line, "文件标记是 " + std::string(magic_line(other)) + "（" +
                         std::string(kLayoutName[static_cast<int>(other)]) + "），应为 " + wanted);
    if (!is_magic(row, layout_)) fail(row.line, "应为文件标记 " + wanted);
  }

  void expect_single(const Row& row, std::string_view what) const {
    // Tested first because a blank row does have one field, an empty one, and would pass the count
    // below.
    if (row.blank()) fail(row.line, "空行，应为" + std::string(what));
    if (row.fields.size() != 1)
      fail(row.line, std::string(what) + "应只有 1 个值，此行有 " + std::to_string(row.fields.size()) + " 个");
  }

  /// Checks the number of values: a short row names its first missing field.
  void expect_fields(const Row& row, std::string_view what, std::span<const std::string_view> names) const {
    const std::size_t n = row.fields.size();
    // With 12 of 16 values, n is 12 and names[12] is the 13th name, so the message points to the
    // first value that is absent. Callers may index the row freely once this returns.
    if (n < names.size())
      fail(row, n, names[n],
           "缺少此值：" + std::string(what) + "应有 " + std::to_string(names.size()) + " 个值，此行只有 " +
               std::to_string(n) + " 个");
    if (n > names.size())
      fail(row.line, std::string(what) + "应有 " + std::to_string(names.size()) + " 个值，此行有 " +
                         std::to_string(n) + " 个");
  }

  ExchangeValue value(const Row& row, std::size_t index, std::string_view field) const {
    const Field& f = row.fields[index];
    if (f.quoted) {
      std::string text;
      if (f.doubled_quotes) {
        text.reserve(f.raw.size());
        for (std::size_t i = 0; i < f.raw.size(); ++i) {
          text.push_back(f.raw[i]);
          if (f.raw[i] == '"') ++i;  // the second quote of a doubled pair
        }
      } else {
        text.assign(f.raw);
      }
      if (ascii(text)) return ExchangeValue::text(std::move(text));
      std::string utf8;
      if (!gbk_to_utf8(text, utf8)) fail(row, index, field, "文字不是有效的 GBK 编码");
      return ExchangeValue::text(std::move(utf8));
    }
    std::string_view s = f.raw;
    if (s.empty()) return ExchangeValue::empty();
    // Only a leading minus is taken as a sign; a plus sign stays in the body and makes the value
    // fail.
    const std::string_view body = s.front() == '-' ? s.substr(1) : s;
    const bool whole_number = all_digits(body);
    if (whole_number) {
      std::int32_t v = 0;
      // 2147483647 fits and stays an integer; 2147483648 does not, and falls through to be read as
      // a double.
      if (std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc()) return ExchangeValue::integer(v);
      // beyond the integers: a whole double, which is written without point
    }
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // Digits may be missing on one side of the point but not both: ".5" and "5." pass, "." does
    // not. "1.2.3" fails because its fraction is "2.3", and exponents, spaces, "inf" and "nan"
    // fail because they are not digits.
    if (whole_number || (point != std::string_view::npos && (whole.empty() || all_digits(whole)) &&
                         (fraction.empty() || all_digits(fraction)) && !(whole.empty() && fraction.empty()))) {
      double v = 0;
      const auto res = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::fixed);
      if (res.ec != std::errc()) fail(row, index, field, shown(s) + " 超出数值范围");
      return ExchangeValue::real(s.front() == '-' ? -v : v);
    }
    fail(row, index, field, shown(s) + " 不是数字");
  }

  // Takes an integer or a double and keeps the kind as written. A quoted "5" is a text and is
  // refused.
  ExchangeValue number(const Row& row, std::size_t index, std::string_view field) const {
    ExchangeValue v = value(row, index, field);
    if (v.kind() == ExchangeValue::Kind::Integer || v.kind() == ExchangeValue::Kind::Double) return v;
    fail(row, index, field, v.kind() == ExchangeValue::Kind::Empty ? std::string("缺少数字") : v.written() + " 不是数字");
  }

  int integer(const Row& row, std::size_t index, std::string_view field) const {
    const ExchangeValue v = number(row, index, field);
    if (v.kind() != ExchangeValue::Kind::Integer) {
      // Without a point, a double can only be a whole number too large for 32 bits, so the two
      // messages differ: 2147483648 is out of range, while 5.0 is not an integer.
      const std::string_view raw = row.fields[index].raw;  // digits only: a double beyond the integers
      fail(row, index, field, shown(raw) + (raw.find('.') == std::string_view::npos ? " 超出整数范围" : " 不是整数"));
    }
    return v.as_integer();
  }

  AnnotationRecord annotation(const Row& row) const {
    expect_fields(row, "注释记录", kAnnotationFields);
    AnnotationRecord r;
    for (std::size_t i = 0; i < r.size(); ++i) {
      // Fields 0, 1, 5, 6 and 7 may be integers or doubles; those under default must be integers,
      // so "45.0" is refused there.
      switch (i) {
        case kTextField: r[i] = value(row, i, kAnnotationFields[i]); break;     // the text: any kind
        case 0: case 1: case 5: case 6: case 7: r[i] = number(row, i, kAnnotationFields[i]); break;
        default: r[i] = ExchangeValue::integer(integer(row, i, kAnnotationFields[i])); break;
      }
    }
    return r;
  }

  /// The next row of a line record that starts at `first`, or an error saying what is missing.
  void next_of_record(Row& row, int first, std::string_view what) {
    const std::string missing = "线记录（从第" + std::to_string(first) + "行起）不完整，缺少" + std::string(what);
    if (!next(row)) fail(last_line_ + 1, missing + "（文件在此结束）");
    // A magic line inside a record means the record was cut short, so it is reported as such and
    // not as a bad value.
    if (is_magic(row, layout_)) fail(row.line, missing + "（此行是文件标记）");
    if (row.blank()) fail(row.line, "空行，应为" + std::string(what));
  }

  /// The line record starting at `row`; `first_of_block` when no record comes before it.
  LineRecord segment(Row& row, bool first_of_block) {
    const int first = row.line;
    // Two values where a parameter row should stand are most likely left over from the record
    // before. If that one had a third vertex row "1,7", it passed as the closing row, and the real
    // closing row turns up here.
    if (!first_of_block && row.fields.size() == 2)
      fail(row.line, "应为线记录的参数行（9 个值），此行有 2 个值：上一条线记录的顶点数与顶点行数不符");
    expect_fields(row, "参数行", kParameterFields);
    LineRecord r;
    for (std::size_t i = 0; i < 9; ++i) {
      if (i == 3) {
        r.pen = number(row, i, kParameterFields[i]);
      } else {
        // Checked and then dropped: of the parameter row, the record keeps only the pen width.
        integer(row, i, kParameterFields[i]);
      }
    }
    next_of_record(row, first, "顶点数行");
    expect_single(row, "顶点数行");
    // Kept because `row` is about to be overwritten, and the messages about a wrong closing row
    // name the count row.
    const int count_line = row.line;
    const int vertices = integer(row, 0, "顶点数");
    if (vertices != 2) fail(row, 0, "顶点数", "应为 2（两点线段），此处为 " + std::to_string(vertices));
    next_of_record(row, first, "第一个顶点行");
    expect_fields(row, "顶点行", kFirstEnd);
    r.x1 = number(row, 0, kFirstEnd[0]);
    r.y1 = number(row, 1, kFirstEnd[1]);
    next_of_record(row, first, "第二个顶点行");
    expect_fields(row, "顶点行", kSecondEnd);
    r.x2 = number(row, 0, kSecondEnd[0]);
    r.y2 = number(row, 1, kSecondEnd[1]);
    next_of_record(row, first, "闭合行");
    const std::string mismatch = "：第" + std::to_string(count_line) + "行的顶点数与顶点行数不符";
    // Nine values are the shape of the next parameter row, so the record ended without its closing
    // row.
    if (row.fields.size() == 9) fail(row.line, "应为闭合行（2 个值），此行有 9 个值" + mismatch);
    expect_fields(row, "闭合行", kClosingFields);
    const ExchangeValue mark = number(row, 0, kClosingFields[0]);
    // A third vertex row also has two values and gets past the field count; its x, say 12.5, is
    // caught here.
    if (!(mark == ExchangeValue::integer(1)))
      fail(row, 0, kClosingFields[0], "应为 1，此处为 " + mark.written() + mismatch);
    r.length = number(row, 1, kClosingFields[1]);
    return r;
  }

  std::string_view name_;
  std::string_view bytes_;
  Layout layout_;
  // pos_ is the next unread byte and line_ the line it is on; next() moves both together.
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  int line_ = 1;
  int last_line_ = 0;
};

}  // namespace

ExchangeContent read_exchange(std::string_view name, std::string_view bytes, Layout layout) {
  ExchangeContent content;
  content.layout = layout;
  read_exchange(name, bytes, layout,
                {[&](int line, int count) { content.blocks.push_back({line, count, {}, {}}); },
                 [&](const AnnotationRecord& r, int) { content.blocks.back().annotations.push_back(r); },
                 [&](const LineRecord& r, int) { content.blocks.back().segments.push_back(r); }});
  return content;
}

void read_exchange(std::string_view name, std::string_view bytes, Layout layout, const ExchangeHandlers& handlers) {
  // The layout decides whether `annotation` or `segment` is called, so the other may be left
  // empty; `block` must be set, since calling an empty std::function throws.
  Reader(name, bytes, layout).read(handlers);
}

}  // namespace zelmar
