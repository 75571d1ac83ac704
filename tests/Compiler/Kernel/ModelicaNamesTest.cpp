#include "Kernel/ModelicaNames.h"

#include <gtest/gtest.h>

#include "Kernel/QorGlobals.h"

using namespace Modelica;

TEST(ModelicaNames, IdentifiersAndNames) {
  struct Case {
    QString text;
    bool allowReserved;
    bool identifier;
  } idents[] = {
      {"model", false, false}, {"model", true, true},    {"'model'", false, true}, {"2a", true, false},
      {"''", false, true},     {"'a\\'b'", false, true}, {"'a`'", false, false},   {"_x1", false, true},
  };
  for (const Case& c : idents)
    EXPECT_EQ(ModelicaName::isLegalIdentifier(c.text, c.allowReserved), c.identifier) << c.text.toStdString();
  EXPECT_TRUE(ModelicaName::isLegalName(".A.B", false));
  EXPECT_FALSE(ModelicaName::isLegalName("A..B", false));
  EXPECT_FALSE(ModelicaName::isLegalName("A.", false));
  EXPECT_TRUE(ModelicaName::isLegalName("A.'b.c'.D", false));
  EXPECT_FALSE(ModelicaName::isLegalName("A.model", false));
  EXPECT_EQ(ModelicaName::makeLegalIdentifier("2a"), "_2a");
  EXPECT_EQ(ModelicaName::makeLegalIdentifier("a b-c"), "a_b_c");
  EXPECT_EQ(ModelicaName::makeLegalIdentifier(""), "_");
}

TEST(ModelicaNames, RestrictionsAndVocabulary) {
  EXPECT_TRUE(isLegalInheritance(Model, Block));
  EXPECT_FALSE(isLegalInheritance(Block, Model));
  EXPECT_TRUE(isLegalInheritance(Package, Class));
  EXPECT_TRUE(isLegalInheritance(OperatorFunction, Function));
  EXPECT_FALSE(allowedAsComponent(Package));
  EXPECT_TRUE(allowedAsComponent(OperatorRecord));
  EXPECT_EQ(toString(ExpandableConnector), "expandable connector");
  EXPECT_EQ(toTernary("True"), Unknown);
  EXPECT_EQ(toTernary("true"), True);
  EXPECT_TRUE(isPredefinedType("Clock"));
  EXPECT_FALSE(isPredefinedType("real"));
  EXPECT_EQ(ComponentAttributes::toString(ComponentAttributes::Parameter), "parameter");
  EXPECT_DOUBLE_EQ(Qor::convertUnit(1.0, Qor::Inch, Qor::Millimeter), 25.4);
  EXPECT_TRUE(Qor::isModelicaFile("A.MO"));
  EXPECT_TRUE(Qor::isFileSupportedByRunvista("r.base.json"));
  QString product = Qor::toString(Qor::ProductB);
  EXPECT_EQ(product.remove(' '), "Corvanta");
  EXPECT_EQ(ModelicaName::reservedIdentifiers_.size(), 65);
}

TEST(ModelicaNames, AnnotationPositionsSkipStringsAndComments) {
  const QString text =
      "model M\n  Real x annotation(Dialog(tab=\"a);b\"));\n"
      "  // annotation(x);\n  /* annotation(y); */\n  \"annotation(z);\"\nend M;";
  QList<int> pos = getAnnotationPositions(text);
  ASSERT_EQ(pos.size(), 2);
  const int start = static_cast<int>(text.indexOf("annotation(Dialog"));
  EXPECT_EQ(pos[0], start);
  EXPECT_EQ(text.mid(pos[0], pos[1]), "annotation(Dialog(tab=\"a);b\"))");
  // Two clauses come last clause first.
  QList<int> two = getAnnotationPositions("annotation(a); annotation(b);");
  EXPECT_EQ(two, (QList<int>{15, 13, 0, 13}));
}

TEST(ModelicaNames, Unescape) {
  EXPECT_EQ(unescape("a\\\\n"), "a\\n");
  EXPECT_EQ(unescape("x\\ty\\\"z"), "x\ty\"z");
  EXPECT_EQ(unescape("end\\"), "end\\");
}

#include "Kernel/FMUImport/FMUDialogAnnotation.h"
#include "Kernel/FMUImport/ModelicaString.h"

TEST(FMUDialogAnnotation, GlobalsTakeTheFirstSortKeysAndPrint) {
  EXPECT_EQ(DIALOG_ANNOTATION_MAIN.sortKey, 0u);
  EXPECT_EQ(DIALOG_ANNOTATION_MAIN.toString(), "");
  EXPECT_EQ(DIALOG_ANNOTATION_CO_SIMULATION_STEP.sortKey, 12u);
  EXPECT_EQ(DIALOG_ANNOTATION_FMU_INTERNAL.toString(),
            "Dialog(__Vantrel_show=false, enable=false, tab=\"Vantrel Internal\", group=\"Internal\")");
  EXPECT_EQ(DIALOG_ANNOTATION_FINAL_CONSTANT.toString(),
            "Dialog(__Vantrel_show=true, enable=false, tab=\"General\", group=\"Constants\")");
  FMUDialogAnnotation later("T", "", 1);
  EXPECT_GE(later.sortKey, 13u);
  EXPECT_EQ(later.toString(), "Dialog(tab=\"T\")");
  EXPECT_EQ(ModelicaString::quote("a\"b\\"), "\"a\\\"b\\\\\"");
  EXPECT_EQ(FMIBaseType::REAL, FMIBaseTypeReal::getInstancePtr());
  EXPECT_EQ(FMIModelicaType::STR->name(), "String");
}
