#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Kernel/ClassReference.h"

TEST(ClassReferenceText, SplitsAndShortensWithQuotes) {
  const QString r = "A.'b.c'.D";
  EXPECT_EQ(ClassReference::split(r), (QStringList{"A", "'b.c'", "D"}));
  EXPECT_EQ(ClassReference::getCompositionalLevelCount(r), 3);
  EXPECT_EQ(ClassReference::last(r), "D");
  EXPECT_EQ(ClassReference::lastRemoved(r), "A.'b.c'");
  EXPECT_EQ(ClassReference::last("A.'x.y'"), "'x.y'");
  EXPECT_EQ(ClassReference::split(QString("A..B")), (QStringList{"A", "", "B"}));
  EXPECT_EQ(ClassReference::split(QString("A.B.")), (QStringList{"A", "B"}));
  EXPECT_EQ(ClassReference::lastRemoved("A"), "");
  EXPECT_EQ(ClassReference::firstRemoved("A.B.C", 5), "");
  EXPECT_EQ(ClassReference::firstRemoved("A.B", 0), "A.B");
  EXPECT_EQ(ClassReference::getCompositionalLevelCount(""), 0);
  QString t = "A.B.C";
  EXPECT_EQ(ClassReference::take(t, 2), "A.B");
  EXPECT_EQ(t, "C");
  EXPECT_EQ(ClassReference::create("A", ""), "A");
  EXPECT_EQ(ClassReference::create("A", "B"), "A.B");
}

TEST(ClassReferenceText, CommonPrefixes) {
  EXPECT_EQ(ClassReference::commonPrefix("A.B.C", "A.B.D"), "A.B");
  EXPECT_EQ(ClassReference::commonPrefixRemoved("A.B.C", "A.B.D"), "D");
  EXPECT_EQ(ClassReference::commonPrefix("A.BC", "A.B"), "A");
  EXPECT_EQ(ClassReference::commonPrefix("X", "Y"), "");
}

TEST(ClassReferenceText, ReferenceLists) {
  struct Case {
    QString text;
    int max;
    QStringList out;
  } cases[] = {
      {"A, B.C D", -1, {"A", "B.CD"}},
      {"A, B.C D", 2, {"A", "B.C"}},
      {"A,", -1, {"A", ""}},
      {"  ", -1, {}},
      {"A,B", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassReference::references(c.text, c.max), c.out) << c.text.toStdString();
  EXPECT_EQ(ComponentReference::references("a[1, 2], b", -1), (QStringList{"a[1, 2]", "b"}));
  QString list = "A, B, C";
  EXPECT_EQ(ClassReference::referencesRemoved(list, 1), " B, C");
  QString list2 = "a[1, 2], b";
  EXPECT_EQ(ComponentReference::referencesRemoved(list2, 1), " b");
}

TEST(ComponentReferenceText, PartsAndSubscripts) {
  EXPECT_EQ(ComponentReference::getCompositionalLevelCount("a[x.y].b"), 2);
  EXPECT_EQ(ComponentReference::arraySubscripts("a"), QStringList{""});
  EXPECT_TRUE(ComponentReference::arraySubscripts("").isEmpty());
  EXPECT_EQ(ComponentReference::arraySubscripts("a[1].b.c[2,3]"), (QStringList{"[1]", "", "[2,3]"}));
  EXPECT_FALSE(ComponentReference::containsArraySubscripts("'a[1]'"));
  EXPECT_EQ(ComponentReference::arraySubscriptsRemoved("a[1].b[2]"), "a.b");
  EXPECT_EQ(ComponentReference::first("a[1].b"), "a[1]");
  EXPECT_EQ(ComponentReference::second("a[1].b"), "b");
  EXPECT_EQ(ComponentReference::last("a.b[x.y]"), "b[x.y]");
  EXPECT_EQ(ComponentReference::lastRemoved("a[1].b.c[2]"), "a[1].b");
  EXPECT_EQ(ComponentReference::firstRemoved("a[1].b.c", 1), "b.c");
  EXPECT_EQ(ComponentReference::split("a[1].'x.y'.c[:]"), (QStringList{"a[1]", "'x.y'", "c[:]"}));
  EXPECT_EQ(ComponentReference::replaceFirstIdent("a[2].b", "z"), "z[2].b");
  using P = QList<std::pair<QString, QString>>;
  EXPECT_EQ(ComponentReference::splitToIdentAndSubscript("x.sens(p)", true), (P{{"x", ""}, {"sens(p)", ""}}));
  EXPECT_EQ(ComponentReference::splitToIdentAndSubscript("x.sens(p)", false), (P{{"x", ""}, {"sens(p)", ""}}));
  EXPECT_EQ(ComponentReference::splitToIdentAndSubscript("x.sens(p.q)", true), (P{{"x", ""}, {"sens(p.q)", ""}}));
  EXPECT_EQ(ComponentReference::splitToIdentAndSubscript("x.sens(p.q)", false).size(), 3);
  EXPECT_EQ(ComponentReference::join(P{{"a", "[1]"}, {"b", ""}}), "a[1].b");
}

TEST(ComponentReferenceText, SimplifyDropsWholeDimensionSubscripts) {
  EXPECT_EQ(ComponentReference::simplify("a[:, :]"), "a");
  EXPECT_EQ(ComponentReference::simplify("a[1]"), "a[1]");
  EXPECT_EQ(ComponentReference::simplify("a[:].b[1,:]"), "a.b[1,:]");
}

TEST(ComponentReferenceText, ScalarizedReferencePattern) {
  const QRegularExpression re("^" + ComponentReference::scalarizedReferencePattern() + "$");
  ASSERT_TRUE(re.isValid());
  for (const char* ok : {"a", "a.b[1]", "a[1,2].'x.y'[3]"}) EXPECT_TRUE(re.match(ok).hasMatch()) << ok;
  for (const char* bad : {"a[1, 2]", "a[:]", "a.", "1a"}) EXPECT_FALSE(re.match(bad).hasMatch()) << bad;
}
