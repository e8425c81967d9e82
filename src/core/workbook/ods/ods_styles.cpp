#include "core/workbook/ods/ods_styles.h"

#include "core/workbook/ods/ods_namespaces.h"

namespace zelmar {

void OdsStyles::start(const XmlName& name, const XmlAttributes& a) {
  if (name.ns == ods::kNumber) {
    if (name.local == "date-style" || name.local == "time-style") {
      const char* style = a.find(ods::kStyle, "name");
      if (!style) return;
      if (name.local == "time-style") {
        data_styles_[style] = DateStyle::Time;
      } else {
        open_date_style_ = style;
        open_has_time_ = false;
      }
    } else if (!open_date_style_.empty() && (name.local == "hours" || name.local == "minutes" || name.local == "seconds")) {
      open_has_time_ = true;
    }
  } else if (name.is(ods::kStyle, "style")) {
    const char* style = a.find(ods::kStyle, "name");
    if (!style) return;
    const char* data = a.find(ods::kStyle, "data-style-name");
    const char* parent = a.find(ods::kStyle, "parent-style-name");
    cell_styles_[style] = CellStyle{data ? data : "", parent ? parent : ""};
  }
}

void OdsStyles::end(const XmlName& name) {
  if (name.is(ods::kNumber, "date-style") && !open_date_style_.empty()) {
    data_styles_[open_date_style_] = open_has_time_ ? DateStyle::DateTime : DateStyle::Date;
    open_date_style_.clear();
  }
}

std::optional<DateStyle> OdsStyles::date_style_of(std::string_view cell_style) const {
  std::string name(cell_style);
  for (int hops = 0; hops < 16 && !name.empty(); ++hops) {  // a parent chain, never a loop
    const auto it = cell_styles_.find(name);
    if (it == cell_styles_.end()) return std::nullopt;
    if (!it->second.data_style.empty()) {
      const auto d = data_styles_.find(it->second.data_style);
      if (d == data_styles_.end()) return std::nullopt;
      return d->second;
    }
    name = it->second.parent;
  }
  return std::nullopt;
}

}  // namespace zelmar
