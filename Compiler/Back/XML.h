#pragma once
// XML: small XML documents built in memory and printed, indented by two
// spaces per level, through the print buffer.

#include <string>
#include <utility>

#include "Util/List.h"
#include "Util/Union.h"
#include "shared/Sandbox.h"

namespace XML {

using attribute = std::pair<std::string, std::string>;

struct None;
struct Element;
struct Text;
struct CData;
struct Comment;
struct element : Union<element, None, Element, Text, CData, Comment> {
  using Union::Union;
};
struct None {
  QOR_FIELDS(None)
};
struct Element {
  std::string name;
  List<attribute> attributes;
  List<element> children;
  QOR_FIELDS(Element, name, attributes, children)
};
struct Text {
  std::string text;
  QOR_FIELDS(Text, text)
};
struct CData {
  std::string text;
  QOR_FIELDS(CData, text)
};
struct Comment {
  std::string text;
  QOR_FIELDS(Comment, text)
};

struct document {
  std::string version;
  std::string encoding;
  List<element> elements;
};

attribute makeXmlAttr(const std::string& name, const std::string& value);
attribute makeXmlAttrFromTuple(const std::pair<std::string, std::string>& t);
bool isNotEmptyAttr(const attribute& a);
bool isNone(const element& e);
List<element> pruneNone(const List<element>& elements);
element appendData(const element& e, const List<element>& children);

std::string makeXmlAttributeString(const attribute& a);
std::string makeXmlTag(const std::string& name, const List<attribute>& attributes, bool selfClosing);
std::string makeXmlClosingTag(const std::string& name);

void dumpElement(const std::string& indentation, const element& e);
void dumpDoc(const document& doc);
std::string docToString(const document& doc);
std::string elementToString(const std::string& indentation, const element& e);
void docToFile(const document& doc, const Sandbox::approved_path& path);

}  // namespace XML
