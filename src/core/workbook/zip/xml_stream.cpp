#include "core/workbook/zip/xml_stream.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <new>

namespace zelmar {
namespace {

constexpr std::string_view kXmlPrefixUri = "http://www.w3.org/XML/1998/namespace";

}  // namespace

XmlStream::XmlStream(XmlHandler& handler) : parser_(XML_ParserCreate(nullptr)), handler_(handler) {
  if (!parser_) throw std::bad_alloc();
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, on_start, on_end);
  XML_SetCharacterDataHandler(parser_, on_text);
  XML_SetStartDoctypeDeclHandler(parser_, on_doctype);
  XML_SetEntityDeclHandler(parser_, on_entity);
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream() { XML_ParserFree(parser_); }

void XmlStream::stop(std::exception_ptr e) {
  if (!failure_) failure_ = std::move(e);
  XML_StopParser(parser_, XML_FALSE);
}

void XmlStream::refuse(std::string reason) {
  const auto line = XML_GetCurrentLineNumber(parser_);
  stop(std::make_exception_ptr(Failure{"第" + std::to_string(line) + "行：" + std::move(reason)}));
}

void XmlStream::bind(const char** attributes) {
  for (const char** a = attributes; *a; a += 2) {
    const char* n = *a;
    if (std::strncmp(n, "xmlns", 5) != 0 || (n[5] != '\0' && n[5] != ':')) continue;
    bindings_.push_back({n[5] ? std::string(n + 6) : std::string(), a[1], depth_});
  }
}

XmlName XmlStream::resolve(std::string_view qualified, bool attribute) const {
  const auto colon = qualified.find(':');
  if (colon == std::string_view::npos) {
    // an attribute without a prefix is in no namespace; an element is in the default one
    if (!attribute)
      for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->prefix.empty()) return {b->uri, qualified};
    return {{}, qualified};
  }
  const std::string_view prefix = qualified.substr(0, colon);
  const std::string_view local = qualified.substr(colon + 1);
  for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
    if (b->prefix == prefix) return {b->uri, local};
  if (prefix == "xml") return {kXmlPrefixUri, local};
  return {{}, local};  // an undeclared prefix: read leniently, by its local name
}

void XmlStream::on_start(void* p, const char* name, const char** attributes) {
  auto* self = static_cast<XmlStream*>(p);
  if (self->failure_) return;
  if (++self->depth_ > kMaxXmlDepth)
    return self->refuse("元素嵌套超过 " + std::to_string(kMaxXmlDepth) + " 层，不像是正常的工作簿");
  try {
    self->bind(attributes);
    self->attributes_.clear();
    for (const char** a = attributes; *a; a += 2) self->attributes_.push_back({self->resolve(*a, true), a[1]});
    self->handler_.start(self->resolve(name, false), XmlAttributes(self->attributes_));
  } catch (...) {
    self->stop(std::current_exception());
  }
}

void XmlStream::on_end(void* p, const char* name) {
  auto* self = static_cast<XmlStream*>(p);
  if (self->failure_) return;
  try {
    self->handler_.end(self->resolve(name, false));
  } catch (...) {
    self->stop(std::current_exception());
  }
  while (!self->bindings_.empty() && self->bindings_.back().depth == self->depth_) self->bindings_.pop_back();
  --self->depth_;
}

void XmlStream::on_text(void* p, const char* data, int length) {
  auto* self = static_cast<XmlStream*>(p);
  if (self->failure_) return;
  try {
    self->handler_.text(std::string_view(data, static_cast<std::size_t>(length)));
  } catch (...) {
    self->stop(std::current_exception());
  }
}

void XmlStream::on_doctype(void* p, const char*, const char*, const char*, int) {
  static_cast<XmlStream*>(p)->refuse("含有文档类型声明（DTD），工作簿不应有，已拒绝读取");
}

void XmlStream::on_entity(void* p, const char*, int, const char*, int, const char*, const char*, const char*,
                          const char*) {
  static_cast<XmlStream*>(p)->refuse("含有实体声明，已拒绝读取");
}

void XmlStream::feed(std::string_view chunk, bool last) {
  if (failure_) std::rethrow_exception(failure_);
  if (held_.empty() && (last || chunk.size() >= unfinished_)) return parse(chunk, last);
  held_.append(chunk);
  if (!last && held_.size() < unfinished_) return;
  const std::string pieces = std::move(held_);
  held_.clear();
  parse(pieces, last);
}

void XmlStream::parse(std::string_view chunk, bool last) {
  // expat takes an int length: hand a large piece over in parts
  while (chunk.size() > INT_MAX / 2) {
    parse(chunk.substr(0, INT_MAX / 2), false);
    chunk.remove_prefix(INT_MAX / 2);
  }
  const XML_Status status = XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), last);
  if (failure_) std::rethrow_exception(failure_);
  if (status != XML_STATUS_OK) {
    const auto line = XML_GetCurrentLineNumber(parser_);
    throw Failure{"第" + std::to_string(line) + "行：XML 格式错误（" +
                  XML_ErrorString(XML_GetErrorCode(parser_)) + "）"};
  }
  given_ += chunk.size();
  // between calls expat's current byte is the start of the token it has not finished
  const XML_Index at = XML_GetCurrentByteIndex(parser_);
  unfinished_ = at >= 0 && static_cast<std::uint64_t>(at) <= given_ ? given_ - static_cast<std::uint64_t>(at) : 0;
}

}  // namespace zelmar
