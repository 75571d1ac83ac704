#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "Back/Json.h"
#include "Back/MPrint.h"
#include "Back/MSystem.h"
#include "Back/XML.h"
#include "Util/Failure.h"

namespace {
class PrintBufferTest : public ::testing::Test {
protected:
  void SetUp() override {
    MPrint::reset();
    Sandbox::reset();
  }
};
}  // namespace

TEST_F(PrintBufferTest, PrintBufferBasics) {
  EXPECT_EQ(MPrint::popString(), "");
  EXPECT_FALSE(MPrint::hasBufNewLineAtEnd());
  MPrint::printBuf("ab");
  MPrint::printBufSpace(3);
  EXPECT_EQ(MPrint::getBufLength(), 5);
  MPrint::printBufNewLine();
  EXPECT_TRUE(MPrint::hasBufNewLineAtEnd());
  MPrint::printBufSpace(0);  // an empty piece does not hide the line feed
  EXPECT_TRUE(MPrint::hasBufNewLineAtEnd());
  EXPECT_THROW(MPrint::printBufSpace(-1), InvalidArgument);
  EXPECT_EQ(MPrint::getString(), "ab   \n");
  EXPECT_EQ(MPrint::popString(), "ab   \n");
  EXPECT_EQ(MPrint::getBufLength(), 0);
}

TEST_F(PrintBufferTest, SaveAndRestore) {
  MPrint::printBuf("first");
  EXPECT_EQ(MPrint::saveAndClearBuf(), 0);
  MPrint::printBuf("second");
  EXPECT_EQ(MPrint::saveAndClearBuf(), 1);
  MPrint::printBuf("lost");
  MPrint::restoreBuf(1);
  EXPECT_EQ(MPrint::getString(), "second");
  testing::internal::CaptureStdout();
  MPrint::restoreBuf(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot restore the buffer. Creating a new one.\n");
  EXPECT_EQ(MPrint::getString(), "");
  MPrint::restoreBuf(0);
  EXPECT_EQ(MPrint::getString(), "first");
}

TEST_F(PrintBufferTest, NamedBuffersAndFiles) {
  StringList::t& held = MPrint::getNamedBuf(MPrint::namedBuffer::main);
  MPrint::printNamedBuf(MPrint::namedBuffer::main, "x");
  MPrint::clearAllNamedBufs();
  EXPECT_EQ(held.length, 0);
  StringList::append(held, "via list");
  EXPECT_EQ(MPrint::getNamedString(MPrint::namedBuffer::main), "via list");

  QTemporaryDir tmp;
  auto path = Sandbox::approve(Sandbox::Permissions::read_write, tmp.path().toStdString() + "/f.c");
  MSystem::writeFile_approved(path, "old");
  MPrint::writeNamedBuf(MPrint::namedBuffer::tmp, path);
  EXPECT_EQ(MSystem::readFile_approved(path), "");
  MPrint::printNamedBuf(MPrint::namedBuffer::ode, "a");
  MPrint::printNamedBufNewLine(MPrint::namedBuffer::ode);
  MPrint::writeNamedBuf(MPrint::namedBuffer::ode, path);
  MPrint::writeNamedBufAppend(MPrint::namedBuffer::ode, path);
  EXPECT_EQ(MSystem::readFile_approved(path), "a\na\n");
  MPrint::printBuf("p");
  MPrint::writeBufAppend_approved(path);
  EXPECT_EQ(MSystem::readFile_approved(path), "a\na\np");

  testing::internal::CaptureStdout();
  MPrint::printBufferStatus();
  std::string status = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status.rfind("- Buffer = 'ode' size ='2'\n", 0), 0u);
  EXPECT_NE(status.find("- Buffer = 'extern' size ='0'\n"), std::string::npos);
  EXPECT_EQ(status.substr(status.size() - 27), "- Buffer = 'tmp' size ='0'\n");
}

TEST_F(PrintBufferTest, JsonLayout) {
  using namespace Json;
  jsonToPrintBuffer(Dictionary{{stringPair("name", "a\"b"), intPair("n", -3)}});
  EXPECT_EQ(MPrint::popString(), "{\n\"name\" : \"a\\\"b\",\n\"n\" : -3\n}");
  jsonToPrintBuffer(List_{});
  EXPECT_EQ(MPrint::popString(), "[]");
  jsonToPrintBuffer(List_{{json(Null{})}});
  EXPECT_EQ(MPrint::popString(), "[\nnull\n]");
  jsonToPrintBuffer(Dictionary{});
  EXPECT_EQ(MPrint::popString(), "{\n\n}");
  jsonToPrintBuffer(realListToArray({INFINITY, -INFINITY, NAN, 0.1, 1e300, 3.0}));
  EXPECT_EQ(MPrint::popString(), "[\n1e999,\n-1e999,\nnull,\n0.10000000000000001,\n1.0000000000000001e+300,\n3.0\n]");
  EXPECT_TRUE(floatPairNonNegativeOption("k", -0.5).second.is<Null>());
  EXPECT_TRUE(floatPairNonNegativeOption("k", 0.0).second.is<Float>());
  // Keys and control characters are escaped so the document stays valid.
  jsonPairToPrintBuffer(stringPair("'a\"b'", "tab\there"));
  EXPECT_EQ(MPrint::popString(), "\"'a\\\"b'\" : \"tab\\u0009here\"");
  jsonToPrintBuffer(stringListToArray_tail({"c"}, {json(String{"b"}), json(String{"a"})}));
  EXPECT_EQ(MPrint::popString(), "[\n\"a\",\n\"b\",\n\"c\"\n]");
}

TEST_F(PrintBufferTest, XmlLayout) {
  using namespace XML;
  MPrint::printBuf("discarded");
  document doc{"1.0", "UTF-8", {element(Element{"a", {makeXmlAttr("x", "1<2")}, {}})}};
  EXPECT_EQ(docToString(doc), "<?xml version = \"1.0\" encoding = \"UTF-8\"?>\n<a x=\"1&lt;2\" />\n");
  EXPECT_EQ(MPrint::getBufLength(), 0);
  EXPECT_EQ(elementToString("", Element{"b", {}, {element(Element{"c", {}, {}})}}), "<b>\n  <c />\n</b>\n");
  EXPECT_EQ(elementToString("  ", Element{"t", {}, {element(Text{"x & y"})}}), "  <t>\nx &#38; y  </t>\n");
  EXPECT_EQ(elementToString("", CData{"a]]>b"}), "<![CDATA[a]]]]><![CDATA[>b]]>\n");
  element withComment = appendData(Element{"e", {}, {}}, {element(None{}), element(Comment{"c"})});
  EXPECT_EQ(elementToString("", withComment), "<e>\n  <!-- c -->\n</e>\n");
  EXPECT_EQ(elementToString("", Element{"n", {}, {element(None{})}}), "<n>\n</n>\n");
  try {
    appendData(Text{"t"}, {});
    FAIL();
  } catch (const InvalidArgument& e) {
    EXPECT_STREQ(e.what(), "XML.appendData");
  }
  EXPECT_EQ(makeXmlTag("m", {}, false), "<m>\n");
  EXPECT_EQ(makeXmlAttributeString({"q", "&\"'>"}), "q=\"&#38;&#34;&#39;&gt;\"");
}
