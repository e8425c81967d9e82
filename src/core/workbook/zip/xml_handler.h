#pragma once

#include <cstring>
#include <string_view>

namespace zelmar {

/// An element or attribute name with its namespace resolved: `ns` is the namespace URI (empty
/// for none), `local` the name after any prefix.
struct XmlName {
  std::string_view ns;
  std::string_view local;
  bool is(std::string_view uri, std::string_view name) const { return local == name && ns == uri; }
};

/// The separator the parser puts between a namespace URI and a local name.
inline constexpr char kXmlNamespaceSeparator = '\t';

inline XmlName split_xml_name(const char* full) {
  const std::string_view s(full);
  const auto at = s.rfind(kXmlNamespaceSeparator);
  if (at == std::string_view::npos) return {{}, s};
  return {s.substr(0, at), s.substr(at + 1)};
}

/// The attributes of one start tag, as the parser gives them: name, value, name, value, null.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  /// The value of attribute `local` in namespace `ns`; null when it is absent.
  const char* find(std::string_view ns, std::string_view local) const {
    for (const char** p = pairs_; *p; p += 2)
      if (const XmlName n = split_xml_name(*p); n.local == local && n.ns == ns) return p[1];
    return nullptr;
  }
  /// Calls fn(name, value) for each attribute in order.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const char** p = pairs_; *p; p += 2) fn(split_xml_name(*p), p[1]);
  }
  /// The value of attribute `local` in whatever namespace.
  const char* find_local(std::string_view local) const {
    for (const char** p = pairs_; *p; p += 2)
      if (split_xml_name(*p).local == local) return p[1];
    return nullptr;
  }

 private:
  const char** pairs_;
};

/// What a streaming reader of one XML part does with what the parser meets. A handler may
/// throw: the parser stops and the exception comes out of XmlStream::feed.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual void end(const XmlName& name) = 0;
  /// Character data, in pieces as they come (one text may arrive in several).
  virtual void text(std::string_view) {}
};

}  // namespace zelmar
