#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbook/zip/xml_handler.h"

struct XML_ParserStruct;

namespace zelmar {

/// A streaming XML parser (expat) with namespaces resolved (by the stream itself, which costs
/// far less than expat's own expansion of every name). It refuses a document type
/// declaration (so no entity is ever declared or expanded) and nesting deeper than
/// kMaxXmlDepth; memory stays that of the current chunk, the open elements and the token being
/// read. A token that runs over many pieces (a long comment, attribute value or processing
/// instruction) would be scanned again from its start with every piece expat is given: the
/// pieces are held back until they are as long as what expat still holds, so each byte is
/// scanned a bounded number of times, however the document is split.
class XmlStream {
 public:
  static constexpr int kMaxXmlDepth = 256;

  /// A reason the document cannot be read, with the line it stops at.
  struct Failure {
    std::string reason;
  };

  explicit XmlStream(XmlHandler& handler);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  /// Parses the next piece of the document; `last` after the final one. Throws Failure for
  /// malformed or refused XML, or whatever the handler threw.
  void feed(std::string_view chunk, bool last = false);

 private:
  /// Hands `chunk` to expat and notes how much of what it was given it has not yet finished.
  void parse(std::string_view chunk, bool last);
  static void on_start(void* self, const char* name, const char** attributes);
  static void on_end(void* self, const char* name);
  static void on_text(void* self, const char* data, int length);
  static void on_doctype(void* self, const char*, const char*, const char*, int);
  static void on_entity(void* self, const char*, int, const char*, int, const char*, const char*, const char*,
                        const char*);
  void stop(std::exception_ptr e);
  void refuse(std::string reason);
  /// Binds the xmlns attributes of an element opening at depth_.
  void bind(const char** attributes);
  XmlName resolve(std::string_view qualified, bool attribute) const;

  struct Binding {
    std::string prefix;  // empty for the default namespace
    std::string uri;
    int depth;
  };

  XML_ParserStruct* parser_;
  XmlHandler& handler_;
  int depth_ = 0;
  std::exception_ptr failure_;
  std::vector<Binding> bindings_;
  std::vector<XmlAttribute> attributes_;
  std::uint64_t given_ = 0;     // bytes handed to expat
  std::uint64_t unfinished_ = 0;  // of them, those of the token it has not seen the end of
  std::string held_;            // pieces held back while that token is long
};

}  // namespace zelmar
