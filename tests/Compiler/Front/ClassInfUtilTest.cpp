#include "Front/ClassInfUtil.h"

#include <gtest/gtest.h>

#include "AbsynTestSupport.h"

namespace {

using namespace AbsynTest;

TEST(ClassInfUtil, StartStateForEachRestriction) {
  path p = P("A.B");
  struct Case {
    SCode::restriction r;
    int state;
    bool flag;
  } cases[] = {
      {SCode::R_CLASS{}, ClassInf::state::index_of<ClassInf::UNKNOWN>, false},
      {SCode::R_RECORD{true}, ClassInf::state::index_of<ClassInf::RECORD>, false},
      {SCode::R_CONNECTOR{true}, ClassInf::state::index_of<ClassInf::CONNECTOR>, true},
      {SCode::R_OPERATOR{}, ClassInf::state::index_of<ClassInf::FUNCTION>, false},
      {SCode::R_FUNCTION{SCode::FR_EXTERNAL_FUNCTION{true}}, ClassInf::state::index_of<ClassInf::FUNCTION>, true},
      {SCode::R_FUNCTION{SCode::FR_RECORD_CONSTRUCTOR{}}, ClassInf::state::index_of<ClassInf::FUNCTION>, false},
      {SCode::R_PREDEFINED_BOOLEAN{}, ClassInf::state::index_of<ClassInf::TYPE_BOOL>, false},
      {SCode::R_PREDEFINED_ENUMERATION{}, ClassInf::state::index_of<ClassInf::TYPE_ENUM>, false},
      {SCode::R_PREDEFINED_CLOCK{}, ClassInf::state::index_of<ClassInf::TYPE_CLOCK>, false},
  };
  for (const Case& c : cases) {
    ClassInf::state s = ClassInfUtil::start_dispatch(c.r, p);
    EXPECT_EQ(s.index(), c.state) << c.r.ctorName();
    if (auto* k = s.get<ClassInf::CONNECTOR>()) {
      EXPECT_EQ(k->isExpandable, c.flag);
    }
    if (auto* f = s.get<ClassInf::FUNCTION>()) {
      EXPECT_EQ(f->isImpure, c.flag);
      EXPECT_TRUE(f->path.same(p));
    }
  }
}

}  // namespace
