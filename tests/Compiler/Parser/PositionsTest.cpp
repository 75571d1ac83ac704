#include <gtest/gtest.h>

#include "Parser/FQueue.h"
#include "Parser/Loc.h"
#include "Parser/ModelicaLexer.h"
#include "Parser/ParserError.h"
#include "Parser/Pos.h"
#include "Util/Failure.h"

TEST(Positions, PrintedFormsCountColumnsFromOneOrZero) {
  Pos::position p{Pos::internFile("f.mo"), 3, 40, 40}, q{Pos::internFile("f.mo"), 3, 40, 43};
  EXPECT_EQ(Pos::to_string(p), "{line=3;column=1}");
  EXPECT_EQ(Pos::seg_to_string({p, q}), "({line=3;column=1}, {line=3;column=4})");
  EXPECT_EQ(Pos::seg_to_string({p, q}, true), "({line=3;column=0}, {line=3;column=3})");
  Pos::position m = Pos::min("<interactive>");
  EXPECT_EQ(m.line, 1);
  EXPECT_EQ(m.column(), 1);
}

TEST(Positions, OrderOnlyWithinOneText) {
  Pos::position a{Pos::internFile("a"), 1, 0, 1}, b{Pos::internFile("b"), 1, 0, 5};
  EXPECT_THROW(Pos::lt(a, b), Pos::Undefined);
  EXPECT_TRUE(Pos::leq(a, a));
  EXPECT_FALSE(Pos::lt(a, a));
}

TEST(Locations, ChecksAndOrder) {
  EXPECT_THROW(Loc::make(0, 5), InternalFailure);
  EXPECT_THROW(Loc::make(1, 0), InternalFailure);
  EXPECT_TRUE(Loc::eq(Loc::make(1, 1), Loc::origin));
  EXPECT_NO_THROW(Loc::mk_region({1, 5}, {1, 5}));
  EXPECT_THROW(Loc::mk_region({2, 1}, {1, 9}), InternalFailure);
  EXPECT_TRUE(Loc::lt({1, 9}, {2, 1}));
  EXPECT_FALSE(Loc::lt({1, 9}, {1, 9}));
  EXPECT_EQ(Loc::to_string({4, 1}, true), "{line=4;column=0}");
  EXPECT_TRUE(Loc::eq(Loc::decr_line({1, 5}), {1, 5}));
  EXPECT_TRUE(Loc::eq(Loc::decr_line({3, 2}), {2, 2}));
}

TEST(FunctionalQueue, FirstInFirstOutAndPersistent) {
  auto q = FQueue::enq(3, FQueue::enq(2, FQueue::enq(1, FQueue::empty<int>())));
  auto r1 = FQueue::deq(q);
  auto r2 = FQueue::deq(q);
  ASSERT_TRUE(r1 && r2);
  EXPECT_EQ(r1->second, 1);
  EXPECT_EQ(r2->second, 1);
  auto q2 = FQueue::enq(4, r1->first);
  std::vector<int> out;
  while (auto r = FQueue::deq(q2)) {
    out.push_back(r->second);
    q2 = r->first;
  }
  EXPECT_EQ(out, (std::vector<int>{2, 3, 4}));
}

TEST(Locations, SyncOverTheCurrentLexeme) {
  ModelicaLexer::lex_buffer b;
  b.text = "abc\r\nx";
  b.file = Pos::internFile("t");
  b.lexStart = Pos::position{b.file, 7, 0, 0};
  b.cur = 3;
  EXPECT_TRUE(Loc::eq(Loc::sync({7, 12}, b), {7, 15}));
  b.lexStart = Pos::position{b.file, 7, 0, 3};
  b.cur = 5;
  b.line = 7;
  EXPECT_TRUE(Loc::eq(Loc::sync({7, 12}, b), {8, 1}));
  EXPECT_EQ(b.line, 8);
  EXPECT_EQ(b.bol, 5);
}

TEST(ParserErrorPrint, HeadingsByRegionShape) {
  ParserError::error e{"f.mo", {{2, 3}, {2, 8}}, "bad"};
  ::testing::internal::CaptureStderr();
  ParserError::print(e);
  ParserError::print(e, true);
  ParserError::print({"f.mo", {{2, 3}, {2, 3}}, "bad"});
  ParserError::print({"f.mo", {{2, 3}, {4, 1}}, "bad"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\nFile \"f.mo\", line 2, characters 3-8:\nError: bad.\n"
            "\nFile \"f.mo\", line 2, characters 2-7:\nError: bad.\n"
            "\nFile \"f.mo\", line 2, character 3:\nError: bad.\n"
            "\nFile \"f.mo\", from 2:3 to 4:1:\nError: bad.\n");
  EXPECT_THROW(ParserError::print({"f.mo", {{1, 1}, {1, 1}}, ""}), InternalFailure);
}
