#include "core/workbook/ods/ods_styles.h"

#include "core/workbook/ods/ods_namespaces.h"

namespace zelmar {

void OdsStyles::start(const XmlName& name, const XmlAttributes& a) {
  if (name.ns == ods::kNumber) {
    if (name.local == "date-style" || name.local == "time-style") {
      const char* style = a.find(ods::kStyle, "name");
      if (!style) return;
      if (name.local == "time-style") {
        data_styles_[style] = DateFormat{DateStyle::Time, {}};
      } else {
        open_date_style_ = style;
        open_has_time_ = false;
        open_code_.clear();
      }
      return;
    }
    if (open_date_style_.empty()) return;
    const char* length = a.find(ods::kNumber, "style");
    const bool long_form = length && std::string_view(length) == "long";
    const char* textual = a.find(ods::kNumber, "textual");
    if (name.local == "hours" || name.local == "minutes" || name.local == "seconds" || name.local == "am-pm") {
      open_has_time_ = true;
    } else if (name.local == "year") {
      open_code_ += long_form ? "yyyy" : "yy";
    } else if (name.local == "month") {
      // a month's name is no pattern shown as it stands
      open_code_ += textual && std::string_view(textual) == "true" ? "mmmm" : long_form ? "mm" : "m";
    } else if (name.local == "day") {
      open_code_ += long_form ? "dd" : "d";
    } else if (name.local == "text") {
      in_text_ = true;
      open_code_ += '"';
    } else {
      open_code_ += "[other]e";  // an era, a weekday, a quarter, a week
    }
  } else if (name.is(ods::kStyle, "style")) {
    const char* style = a.find(ods::kStyle, "name");
    if (!style) return;
    const char* data = a.find(ods::kStyle, "data-style-name");
    const char* parent = a.find(ods::kStyle, "parent-style-name");
    cell_styles_[style] = CellStyle{data ? data : "", parent ? parent : ""};
  }
}

void OdsStyles::text(std::string_view data) {
  if (!in_text_) return;
  for (const char c : data)
    if (c != '"') open_code_ += c;
}

void OdsStyles::end(const XmlName& name) {
  if (name.is(ods::kNumber, "text") && in_text_) {
    in_text_ = false;
    open_code_ += '"';
  } else if (name.is(ods::kNumber, "date-style") && !open_date_style_.empty()) {
    data_styles_[open_date_style_] = open_has_time_ ? DateFormat{DateStyle::DateTime, {}}
                                                    : DateFormat{DateStyle::Date, shown_pattern(open_code_)};
    open_date_style_.clear();
  }
}

const DateFormat* OdsStyles::date_style_of(std::string_view cell_style) const {
  std::string name(cell_style);
  for (int hops = 0; hops < 16 && !name.empty(); ++hops) {  // a parent chain, never a loop
    const auto it = cell_styles_.find(name);
    if (it == cell_styles_.end()) return nullptr;
    if (!it->second.data_style.empty()) {
      const auto d = data_styles_.find(it->second.data_style);
      if (d == data_styles_.end()) return nullptr;
      return &d->second;
    }
    name = it->second.parent;
  }
  return nullptr;
}

}  // namespace zelmar
