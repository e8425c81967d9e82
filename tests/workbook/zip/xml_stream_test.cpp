#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/workbook/zip/xml_stream.h"

namespace zelmar {
namespace {

/// What a handler meets, as one line per event.
class Recorder : public XmlHandler {
 public:
  void start(const XmlName& name, const XmlAttributes& attributes) override {
    events += "<" + std::string(name.local);
    for (const XmlAttribute& a : attributes.all()) events += " " + std::string(a.name.local) + "=" + std::to_string(std::strlen(a.value));
    events += "\n";
  }
  void end(const XmlName& name) override { events += "</" + std::string(name.local) + "\n"; }
  void text(std::string_view data) override { characters += data.size(); }
  std::string events;
  std::size_t characters = 0;
};

/// A document read in pieces of whatever size gives what it gives whole, and one that is
/// refused is refused however it is split: a long comment, attribute value or processing
/// instruction runs over many pieces, the document's damage lies after it. (Fed a byte at a
/// time, a reader that scans such a token again with every piece would not finish.)
TEST(XmlStream, ReadsTheSameHoweverItsBytesAreSplit) {
  const std::string letters(3 << 20, 'q');
  const struct {
    const char* name;
    std::string document;
    bool refused;
  } cases[] = {
      {"comment", "<a><b>1</b><!--" + letters + "--><b>2</b></a>", false},
      {"attribute", "<a><b x=\"" + letters + "\">1</b><b>2</b></a>", false},
      {"processing instruction", "<a><?p " + letters + "?><b>2</b></a>", false},
      {"text", "<a><b>" + letters + "</b></a>", false},
      {"an unclosed comment", "<a><!--" + letters + "</a>", true},
      {"damage after a long attribute", "<a><b x=\"" + letters + "\"/><b></a>", true},
  };
  const std::size_t pieces[] = {1, 7, 4096, 64 * 1024, 1 << 20, std::string::npos};
  for (const auto& c : cases) {
    std::string whole_events;
    std::size_t whole_characters = 0;
    for (const std::size_t piece : pieces) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      Recorder r;
      XmlStream stream(r);
      bool refused = false;
      try {
        const std::string_view doc = c.document;
        for (std::size_t at = 0; at < doc.size(); at += piece) stream.feed(doc.substr(at, piece));
        stream.feed({}, true);
      } catch (const XmlStream::Failure&) {
        refused = true;
      }
      EXPECT_EQ(refused, c.refused);
      if (piece == pieces[0]) whole_events = r.events, whole_characters = r.characters;
      EXPECT_EQ(r.events, whole_events);
      EXPECT_EQ(r.characters, whole_characters);
    }
  }
}

}  // namespace
}  // namespace zelmar
