#include "core/workbook/zip/xml_stream.h"

#include <expat.h>

#include <climits>
#include <new>

namespace zelmar {

XmlStream::XmlStream(XmlHandler& handler)
    : parser_(XML_ParserCreateNS(nullptr, kXmlNamespaceSeparator)), handler_(handler) {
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

void XmlStream::on_start(void* p, const char* name, const char** attributes) {
  auto* self = static_cast<XmlStream*>(p);
  if (++self->depth_ > kMaxXmlDepth)
    return self->refuse("元素嵌套超过 " + std::to_string(kMaxXmlDepth) + " 层，不像是正常的工作簿");
  try {
    self->handler_.start(split_xml_name(name), XmlAttributes(attributes));
  } catch (...) {
    self->stop(std::current_exception());
  }
}

void XmlStream::on_end(void* p, const char* name) {
  auto* self = static_cast<XmlStream*>(p);
  --self->depth_;
  try {
    self->handler_.end(split_xml_name(name));
  } catch (...) {
    self->stop(std::current_exception());
  }
}

void XmlStream::on_text(void* p, const char* data, int length) {
  auto* self = static_cast<XmlStream*>(p);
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
  // expat takes an int length: hand a large piece over in parts
  while (chunk.size() > INT_MAX / 2) {
    feed(chunk.substr(0, INT_MAX / 2));
    chunk.remove_prefix(INT_MAX / 2);
  }
  const XML_Status status = XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), last);
  if (failure_) std::rethrow_exception(failure_);
  if (status != XML_STATUS_OK) {
    const auto line = XML_GetCurrentLineNumber(parser_);
    throw Failure{"第" + std::to_string(line) + "行：XML 格式错误（" +
                  XML_ErrorString(XML_GetErrorCode(parser_)) + "）"};
  }
}

}  // namespace zelmar
