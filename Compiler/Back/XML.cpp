#include "Back/XML.h"

#include "Back/MPrint.h"
#include "Back/MSystem.h"
#include "Util/Failure.h"
#include "shared/StringZo.h"

namespace XML {

namespace {

// Character data: "&", "<" and ">" escaped so the document stays well-formed.
std::string escapeText(const std::string& v) {
  std::string r;
  for (char c : v) {
    switch (c) {
      case '&': r += "&#38;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default: r += c;
    }
  }
  return r;
}

// A "]]>" inside a CDATA section ends it; split the section there.
std::string cdataBody(const std::string& v) {
  std::string r;
  std::size_t start = 0;
  for (std::size_t pos = v.find("]]>"); pos != std::string::npos; pos = v.find("]]>", start)) {
    r += v.substr(start, pos - start) + "]]]]><![CDATA[>";
    start = pos + 3;
  }
  return r + v.substr(start);
}

}  // namespace

attribute makeXmlAttr(const std::string& name, const std::string& value) { return {name, value}; }
attribute makeXmlAttrFromTuple(const std::pair<std::string, std::string>& t) { return t; }
bool isNotEmptyAttr(const attribute& a) { return !a.second.empty(); }
bool isNone(const element& e) { return e.is<None>(); }

List<element> pruneNone(const List<element>& elements) {
  List<element>::Builder b;
  for (const element& e : elements)
    if (!isNone(e)) b.push_back(e);
  return b.finish();
}

element appendData(const element& e, const List<element>& children) {
  const Element* el = e.get<Element>();
  if (!el) throw InvalidArgument("XML.appendData");
  List<element>::Builder b;
  for (const element& c : el->children) b.push_back(c);
  return Element{el->name, el->attributes, b.finish(pruneNone(children))};
}

std::string makeXmlAttributeString(const attribute& a) { return a.first + "=" + StringZo::xmlQuote(a.second); }

std::string makeXmlTag(const std::string& name, const List<attribute>& attributes, bool selfClosing) {
  std::string r = "<" + name;
  for (const attribute& a : attributes) r += " " + makeXmlAttributeString(a);
  return r + (selfClosing ? " />\n" : ">\n");
}

std::string makeXmlClosingTag(const std::string& name) { return "</" + name + ">\n"; }

void dumpElement(const std::string& indentation, const element& e) {
  switch (e.index()) {
    case element::index_of<None>: return;
    case element::index_of<Element>: {
      const Element& el = e.as<Element>();
      if (el.children.empty()) {
        MPrint::printBuf(indentation + makeXmlTag(el.name, el.attributes, true));
        return;
      }
      MPrint::printBuf(indentation + makeXmlTag(el.name, el.attributes, false));
      for (const element& c : el.children) dumpElement(indentation + "  ", c);
      MPrint::printBuf(indentation + makeXmlClosingTag(el.name));
      return;
    }
    case element::index_of<Text>: MPrint::printBuf(escapeText(e.as<Text>().text)); return;
    case element::index_of<CData>:
      MPrint::printBuf(indentation + "<![CDATA[" + cdataBody(e.as<CData>().text) + "]]>\n");
      return;
    default: MPrint::printBuf(indentation + "<!-- " + e.as<Comment>().text + " -->\n");
  }
}

void dumpDoc(const document& doc) {
  MPrint::printBuf("<?xml version = \"" + doc.version + "\" encoding = \"" + doc.encoding + "\"?>\n");
  for (const element& e : doc.elements) dumpElement("", e);
}

std::string docToString(const document& doc) {
  MPrint::clearBuf();
  dumpDoc(doc);
  return MPrint::popString();
}

std::string elementToString(const std::string& indentation, const element& e) {
  MPrint::clearBuf();
  dumpElement(indentation, e);
  return MPrint::popString();
}

void docToFile(const document& doc, const Sandbox::approved_path& path) {
  MSystem::writeFile_approved(path, docToString(doc));
}

}  // namespace XML
