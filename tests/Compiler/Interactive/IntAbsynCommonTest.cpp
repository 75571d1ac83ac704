// Marks on the source position of a changed class.

#include "Interactive/IntAbsynCommon.h"

#include <gtest/gtest.h>

using namespace Absyn;
using IntAbsynCommon::dirtyMark;

namespace {

class_ sample() {
  info in;
  in.lineNumberStart = 4;
  in.lastEditTime = -1.0;
  in.lastParsedTime = 2.5;
  return class_{"A", false, false, false, R_MODEL{}, PARTS{{}, {}, std::nullopt, std::nullopt}, in};
}

TEST(IntAbsynCommon, DirtyMarks) {
  class_ c = sample();
  class_ set = IntAbsynCommon::updateDirtyInsideClass(c, dirtyMark::SET);
  EXPECT_TRUE(set.info.dirty);
  EXPECT_EQ(set.info.lineNumberStart, 4);
  EXPECT_EQ(set.info.lastParsedTime, 2.5);
  EXPECT_TRUE(set.body.same(c.body));
  EXPECT_FALSE(IntAbsynCommon::updateDirtyInsideClass(set, dirtyMark::CLEAR).info.dirty);
  EXPECT_TRUE(IntAbsynCommon::updateDirtyInsideClass(set, dirtyMark::KEEP).info.dirty);
}

TEST(IntAbsynCommon, EditTime) {
  class_ c = IntAbsynCommon::updateTimeStampsInsideClass(sample());
  EXPECT_GE(c.info.lastEditTime, 0.0);
  EXPECT_EQ(c.info.lastParsedTime, 2.5);
  EXPECT_FALSE(c.info.dirty);
}

}  // namespace
