#pragma once

#include <span>
#include <string_view>

namespace zelmar {

/// An element or attribute name with its namespace resolved: `ns` is the namespace URI (empty
/// for none), `local` the name after any prefix.
struct XmlName {
  std::string_view ns;
  std::string_view local;
  bool is(std::string_view uri, std::string_view name) const { return local == name && ns == uri; }
};

/// One attribute of a start tag.
struct XmlAttribute {
  XmlName name;
  const char* value;
};

/// The attributes of one start tag, valid while the handler's start() runs.
class XmlAttributes {
 public:
  explicit XmlAttributes(std::span<const XmlAttribute> all) : all_(all) {}
  /// The value of attribute `local` in namespace `ns`; null when it is absent.
  const char* find(std::string_view ns, std::string_view local) const {
    for (const XmlAttribute& a : all_)
      if (a.name.local == local && a.name.ns == ns) return a.value;
    return nullptr;
  }
  /// The value of attribute `local` in whatever namespace.
  const char* find_local(std::string_view local) const {
    for (const XmlAttribute& a : all_)
      if (a.name.local == local) return a.value;
    return nullptr;
  }
  std::span<const XmlAttribute> all() const { return all_; }

 private:
  std::span<const XmlAttribute> all_;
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
