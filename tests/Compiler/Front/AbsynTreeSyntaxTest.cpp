#include <gtest/gtest.h>

#include <functional>

#include "Front/Absyn.h"
#include "Front/AbsynTree.h"
#include "support/Raised.h"

namespace {

using namespace Absyn;
using AbsynTree::ctr;
using AbsynTree::tree;
using AbsynTree::typ;

using TestSupport::raised;

// Switches source positions into the comparisons for one test.
struct CompareInfo {
  CompareInfo() { enable_compare_info = true; }
  ~CompareInfo() { enable_compare_info = false; }
};

info at(std::int64_t line, std::optional<std::string> file = std::nullopt) {
  info i;
  if (file) i.fileInfo = fileInfo{*file, lineEnding::Windows, true};
  i.lineNumberStart = line;
  i.columnNumberStart = 2;
  i.lineNumberEnd = line + 1;
  i.columnNumberEnd = 7;
  i.lastEditTime = 1.5;
  i.lastParsedTime = 0.25;
  i.dirty = line % 2 == 0;
  return i;
}

exp cr(const std::string& n) { return CREF{CREF_IDENT{n, {}}}; }
exp num(std::int64_t v) { return INTEGER{v}; }

// A program that uses every constructor of the abstract syntax at least once.
program everyConstructor() {
  comment cmt{annotation{MODIFICATION{false, each::EACH, IDENT{"Icon"}, modification{{}, EQMOD{num(1), at(3)}},
                                      std::string("doc"), at(4)}},
              std::string("a comment")};
  functionArgs fargs = FUNCTIONARGS{{{cr("x"), END{}}, {namedArg{"k", STRING{"s\"q"}}}}};
  forIterator it{"i", cr("g"), RANGE{num(1), num(2), num(10)}};
  exp everyExp = ARRAY{{
      num(-3),
      REAL{"1.5e3"},
      STRING{"text"},
      BOOL{true},
      TERNARY_UNKNOWN{},
      BINARY{num(1), operator_::ADD, cr("x")},
      UNARY{operator_::UMINUS, cr("y")},
      LBINARY{BOOL{false}, operator_::OR, BOOL{true}},
      LUNARY{operator_::NOT, cr("b")},
      RELATION{cr("a"), operator_::LESSEQ, num(3)},
      IFEXP{cr("c"), num(1), num(2), {{cr("d"), num(3)}}},
      CALL{CREF_QUAL{"M", {SUBSCRIPT{num(1)}, NOSUB{}}, CREF_IDENT{"f", {}}}, fargs},
      PARTEVALFUNCTION{CREF_FULLYQUALIFIED{CREF_IDENT{"g", {}}},
                       FOR_ITER_FARG{cr("x"), reductionIterType::THREAD, {it}}},
      MATRIX{{{num(1), num(2)}, {num(3), num(4)}}},
      RANGE{num(1), std::nullopt, num(4)},
      TUPLE{{cr("p"), CREF{WILD{}}}},
      CREF{ALLWILD{}},
      CODE{C_TYPENAME{FULLYQUALIFIED{QUALIFIED{"A", IDENT{"B"}}}}},
      CODE{C_VARIABLENAME{CREF_IDENT{"v", {}}}},
      CODE{C_EXPRESSION{num(0)}},
      CODE{C_MODIFICATION{modification{{}, NOMOD{}}}},
      CODE{C_STR_EXPRESSION{"e"}},
      CODE{C_STR_EQUATION{"q"}},
      CODE{C_STR_ELEMENT{"el"}},
      CODE{C_STR_MODIFICATION{"m"}},
  }};
  algorithmItem assign = ALGORITHMITEM{ALG_ASSIGN{cr("y"), everyExp}, cmt, at(10)};
  List<algorithmItem> stmts{
      assign,
      ALGORITHMITEM{ALG_IF{cr("c"), {assign}, {{cr("d"), {ALGORITHMITEMCOMMENT{"// x"}}}}, {}}, std::nullopt, at(11)},
      ALGORITHMITEM{ALG_FOR{{it}, {ALGORITHMITEM{ALG_BREAK{}, std::nullopt, at(12)}}}, std::nullopt, at(12)},
      ALGORITHMITEM{ALG_WHILE{BOOL{true}, {ALGORITHMITEM{ALG_RETURN{}, std::nullopt, at(13)}}}, std::nullopt, at(13)},
      ALGORITHMITEM{ALG_WHEN_A{cr("w"), {}, {{cr("v"), {}}}}, std::nullopt, at(14)},
      ALGORITHMITEM{ALG_NORETCALL{CREF_IDENT{"print", {}}, fargs}, std::nullopt, at(15)},
  };
  equationItem eq = EQUATIONITEM{EQ_EQUALS{cr("x"), num(2)}, cmt, at(20)};
  List<equationItem> eqs{
      eq,
      EQUATIONITEM{EQ_IF{cr("c"), {eq}, {{cr("d"), {eq}}}, {EQUATIONITEMCOMMENT{"/* e */"}}}, std::nullopt, at(21)},
      EQUATIONITEM{EQ_CONNECT{CREF_IDENT{"a", {SUBSCRIPT{num(1)}}}, CREF_IDENT{"b", {}}}, std::nullopt, at(22)},
      EQUATIONITEM{EQ_FOR{{it}, {eq}}, std::nullopt, at(23)},
      EQUATIONITEM{EQ_WHEN_E{cr("w"), {eq}, {{cr("v"), {eq}}}}, std::nullopt, at(24)},
      EQUATIONITEM{EQ_NORETCALL{CREF_IDENT{"assert", {}}, fargs}, std::nullopt, at(25)},
  };
  elementAttributes attrs{true, false, variability::PARAM, direction::INPUT, {NOSUB{}}};
  typeSpec real{IDENT{"Real"}, arrayDim{SUBSCRIPT{num(3)}}};
  componentItem ci{component{"x", {SUBSCRIPT{num(2)}}, modification{{}, EQMOD{num(1), at(30)}}}, cr("cond"), cmt};
  constrainClass cc{EXTENDS{IDENT{"Base"}, {}, std::nullopt}, cmt};
  auto elt = [&](elementSpec spec, std::optional<redeclare> r = std::nullopt) {
    return elementItem(ELEMENTITEM{ELEMENT{true, r, innerOuter::INNER_OUTER, spec, at(31), cc}});
  };
  elementArg redecl =
      REDECLARATION{false, redeclare::REDECLARE_REPLACEABLE, each::NON_EACH, COMPONENTS{attrs, real, {ci}}, cc, at(32)};
  class_ fn{
      "f",
      false,
      false,
      false,
      R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::IMPURE}},
      PARTS{{},
            {ALGORITHMS{stmts, at(40)}, INITIALALGORITHMS{{}, at(41)},
             EXTERNAL{
                 externalDecl{
                     std::string("cf"), std::string("C"), CREF_IDENT{"y", {}}, {cr("x")}, annotation{redecl}, at(42)},
                 annotation{}}},
            std::nullopt,
            std::nullopt},
      at(43)};
  List<classPart> parts{
      PUBLIC{{elt(COMPONENTS{attrs, real, {ci}}, redeclare::REPLACEABLE),
              elt(EXTENDS{QUALIFIED{"P", IDENT{"Base"}}, {redecl}, annotation{}}),
              elt(IMPORT{NAMED_IMPORT{"N", IDENT{"P"}}, cmt, at(33)}),
              elt(IMPORT{QUAL_IMPORT{IDENT{"Q"}}, std::nullopt, at(33)}),
              elt(IMPORT{UNQUAL_IMPORT{IDENT{"U"}}, std::nullopt, at(33)}),
              elt(IMPORT{GROUP_IMPORT{IDENT{"G"}, {GROUP_IMPORT_NAME{"a"}, GROUP_IMPORT_RENAME{"b", "c"}}},
                         std::nullopt, at(33)}),
              elt(CLASSDEF{true, fn}), LEXER_COMMENT{"// lexer"},
              ELEMENTITEM{DEFINEUNIT{"m", {namedArg{"exp", STRING{"m"}}}}},
              ELEMENTITEM{TEXT{std::string("t"), "text", at(34)}}},
             at(35)},
      PROTECTED{{}, at(36)},
      CONSTRAINTS{{cr("k")}},
      EQUATIONS{eqs, at(37)},
      INITIALEQUATIONS{{}, at(38)},
  };
  List<class_> classes{
      class_{"M", true, false, true, R_MODEL{}, PARTS{{"T"}, parts, annotation{redecl}, std::string("model")},
             at(1, "/l/M.mo")},
      class_{"D", false, true, false, R_TYPE{}, DERIVED{real, attrs, {redecl}, cmt}, at(2)},
      class_{"E", false, false, false, R_ENUMERATION{},
             ENUMERATION{ENUMLITERALS{{enumLiteral{"one", cmt}, enumLiteral{"two", std::nullopt}}}, std::nullopt},
             at(3)},
      class_{"E2", false, false, false, R_TYPE{}, ENUMERATION{ENUM_COLON{}, cmt}, at(3)},
      class_{"O", false, false, false, R_FUNCTION{FR_OPERATOR_FUNCTION{}}, OVERLOAD{{IDENT{"f"}, IDENT{"g"}}, cmt},
             at(4)},
      class_{"X", false, false, false, R_CLASS{}, CLASS_EXTENDS{"B", {redecl}, std::string("c"), parts, annotation{}},
             at(5)},
      class_{"Pd", false, false, false, R_FUNCTION{FR_NORMAL_FUNCTION{functionPurity::NO_PURITY}},
             PDER{IDENT{"f"}, {"x", "y"}, std::nullopt}, at(6)},
  };
  // Every restriction once.
  for (int i = 0; i < restriction::constructorCount; ++i) {
    restriction r = R_FUNCTION{FR_OPERATOR_FUNCTION{}};
    if (i != restriction::index_of<R_FUNCTION>)
      r = AbsynTree::restriction_of_tree(
          tree(typ::T_restriction, static_cast<ctr>(static_cast<int>(ctr::C_R_CLASS) + i), std::nullopt, {}));
    classes =
        cons(class_{"R" + std::to_string(i), false, false, false, r, PARTS{{}, {}, std::nullopt, std::nullopt}, at(7)},
             classes);
  }
  return program{classes, WITHIN{QUALIFIED{"Lib", IDENT{"Sub"}}}, 12.5};
}

TEST(AbsynTreeSyntax, ProgramRoundTripsWithSourcePositions) {
  CompareInfo on;
  program p = everyConstructor();
  tree t = AbsynTree::program_to_tree(p);
  program back = AbsynTree::program_of_tree(t);
  EXPECT_TRUE(equal_program(p, back));
  // The unknown three-valued literal survives the round trip.
  exp unknown = TERNARY_UNKNOWN{};
  EXPECT_TRUE(AbsynTree::exp_of_tree(AbsynTree::exp_to_tree(unknown)).is<TERNARY_UNKNOWN>());

  program top{{}, TOP{}, 0.0};
  EXPECT_TRUE(equal_program(top, AbsynTree::program_of_tree(AbsynTree::program_to_tree(top))));
  for (msg m : {msg(MSG{at(1, "f.mo")}), msg(NO_MSG{})})
    EXPECT_TRUE(equal_msg(m, AbsynTree::msg_of_tree(AbsynTree::msg_to_tree(m))));
  for (ref_ r : {ref_(RCR{CREF_IDENT{"a", {}}}), ref_(RTS{typeSpec{IDENT{"T"}, std::nullopt}}),
                 ref_(RIM{QUAL_IMPORT{IDENT{"I"}}})})
    EXPECT_TRUE(equal_ref_(r, AbsynTree::ref__of_tree(AbsynTree::ref__to_tree(r))));
  for (flowStream f : {flowStream::FLOW, flowStream::STREAM, flowStream::NOT_FLOW_STREAM})
    EXPECT_EQ(AbsynTree::flowStream_of_tree(AbsynTree::flowStream_to_tree(f)), f);
}

TEST(AbsynTreeSyntax, EncodedShapes) {
  // A.B.C: nested QUALIFIED nodes over ident nodes; .A: FULLYQUALIFIED over IDENT.
  tree p = AbsynTree::path_to_tree(QUALIFIED{"A", QUALIFIED{"B", IDENT{"C"}}});
  EXPECT_EQ(p.ctr(), ctr::C_QUALIFIED);
  EXPECT_EQ(p.subs()[0].typ(), typ::T_ident);
  EXPECT_EQ(AbsynTree::string_of_tree(p.subs()[0].subs()[0]), "A");
  EXPECT_EQ(p.subs()[1].subs()[1].ctr(), ctr::C_IDENT);

  // 1 + x: the operator node is the shared constant.
  tree bin = AbsynTree::exp_to_tree(BINARY{num(1), operator_::ADD, cr("x")});
  EXPECT_EQ(bin.subs()[0].subs()[0].typ(), typ::T_int64);
  EXPECT_TRUE(bin.subs()[1].same(AbsynTree::operator_to_tree(operator_::ADD)));
  EXPECT_EQ(bin.subs()[2].subs()[0].subs().size(), 2u);

  // BOOL and TERNARY_UNKNOWN share the tag; only the leaf tells them apart.
  tree b = AbsynTree::exp_to_tree(BOOL{true});
  tree u = AbsynTree::exp_to_tree(TERNARY_UNKNOWN{});
  EXPECT_EQ(b.ctr(), ctr::C_BOOL);
  EXPECT_EQ(u.ctr(), ctr::C_BOOL);
  EXPECT_EQ(u.subs()[0].typ(), typ::T_ternary);

  // A call without arguments: two empty lists directly under FUNCTIONARGS.
  tree call = AbsynTree::exp_to_tree(CALL{CREF_IDENT{"f", {}}, FUNCTIONARGS{{{}, {}}}});
  const tree& args = call.subs()[1];
  ASSERT_EQ(args.subs().size(), 2u);
  EXPECT_EQ(args.subs()[0].typ(), typ::T_list);
  EXPECT_TRUE(args.subs()[1].subs().empty());

  // Line endings: the tags stand opposite to the constructors.
  EXPECT_EQ(AbsynTree::lineEnding_to_tree(lineEnding::Unix).ctr(), ctr::C_Unix);
  EXPECT_EQ(AbsynTree::lineEnding_of_tree(AbsynTree::lineEnding_to_tree(lineEnding::Windows)), lineEnding::Windows);

  // An element without redeclare keywords has an empty option; a redeclaration a bare node.
  tree el = AbsynTree::element_to_tree(ELEMENT{false, std::nullopt, innerOuter::NOT_INNER_OUTER,
                                               EXTENDS{IDENT{"B"}, {}, std::nullopt}, dummyInfo(), std::nullopt});
  EXPECT_TRUE(el.subs()[1].same(AbsynTree::noneTree()));
  tree program = AbsynTree::program_to_tree(Absyn::program{{}, TOP{}, 1.0});
  EXPECT_EQ(program.subs().size(), 3u);
  EXPECT_TRUE(program.subs()[1].same(AbsynTree::within_to_tree(TOP{})));
}

TEST(AbsynTreeSyntax, DecodersCheckShapeBeforeChildren) {
  auto node = [](typ t, std::optional<ctr> c, std::vector<tree> subs) {
    return tree(t, c, std::nullopt, std::move(subs));
  };
  tree end0 = node(typ::T_exp, ctr::C_END, {});
  EXPECT_TRUE(AbsynTree::exp_of_tree(end0).is<END>());
  tree end1 = node(typ::T_exp, ctr::C_END, {AbsynTree::int_to_tree(1)});
  EXPECT_EQ(raised([&] { AbsynTree::exp_of_tree(end1); }), "exp_of_tree: invalid input" + AbsynTree::show_tree(end1));

  struct Case {
    std::function<void(const tree&)> decode;
    tree node;
    std::string prefix;
  } cases[] = {
      {[](const tree& t) { AbsynTree::algorithm_of_tree(t); }, node(typ::T_algorithm, ctr::C_ALG_CONTINUE, {}),
       "algorithm_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::restriction_of_tree(t); }, node(typ::T_restriction, ctr::C_R_UNIONTYPE, {}),
       "restriction_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::restriction_of_tree(t); }, node(typ::T_restriction, ctr::C_R_METARECORD, {}),
       "restriction_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::typeSpec_of_tree(t); }, node(typ::T_typeSpec, ctr::C_TCOMPLEX, {}),
       "typeSpec_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::comment_of_tree(t); },
       node(typ::T_comment, ctr::C_TOP, {AbsynTree::noneTree(), AbsynTree::noneTree()}),
       "comment_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::path_of_tree(t); },
       node(typ::T_path, std::nullopt, {AbsynTree::ident_to_tree("a")}), "path_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::equation_of_tree(t); }, AbsynTree::exp_to_tree(END{}),
       "equation_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::ident_of_tree(t); }, AbsynTree::string_to_tree("a"),
       "ident_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::msg_of_tree(t); }, node(typ::T_msg, ctr::C_MSG, {}),
       "msg_of_tree: invalid input"},
      {[](const tree& t) { AbsynTree::exp_of_tree(t); }, AbsynTree::noneTree(), "exp_of_tree: invalid input"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(raised([&] { c.decode(c.node); }), c.prefix + AbsynTree::show_tree(c.node)) << c.prefix;
  EXPECT_EQ(raised([&] { AbsynTree::exp_of_tree(AbsynTree::noneTree()); }),
            "exp_of_tree: invalid input{ AbsynTree.typ = AbsynTree.T_option; ctr = None; basic = None; subs = [] }");

  // A class node with six children fails as a whole, whatever its children hold.
  tree cls = AbsynTree::class__to_tree(
      class_{"C", false, false, false, R_MODEL{}, PARTS{{}, {}, std::nullopt, std::nullopt}, dummyInfo()});
  std::vector<tree> six(cls.subs().begin(), cls.subs().end() - 1);
  six[0] = AbsynTree::int_to_tree(0);
  tree bad = node(typ::T_class_, std::nullopt, six);
  EXPECT_EQ(raised([&] { AbsynTree::class__of_tree(bad); }),
            "class__of_tree: invalid input" + AbsynTree::show_tree(bad));

  // The first malformed child is reported, by the innermost conversion.
  tree badExp = node(typ::T_exp, std::nullopt, {});
  tree alg = node(typ::T_algorithm, ctr::C_ALG_IF,
                  {AbsynTree::exp_to_tree(cr("c")), AbsynTree::containerTree(typ::T_option, {}),
                   AbsynTree::containerTree(typ::T_list, {}), badExp});
  EXPECT_EQ(raised([&] { AbsynTree::algorithm_of_tree(alg); }),
            "list_of_tree: the input is not a list: " + AbsynTree::show_tree(alg.subs()[1]));

  // Tolerated: a tagged ident node, a leaf value on a path node.
  EXPECT_EQ(AbsynTree::ident_of_tree(node(typ::T_ident, ctr::C_IDENT, {AbsynTree::string_to_tree("n")})), "n");
  tree withLeaf(typ::T_path, ctr::C_IDENT, AbsynTree::basic(AbsynTree::BInt{1}), {AbsynTree::ident_to_tree("p")});
  EXPECT_TRUE(equal_path(AbsynTree::path_of_tree(withLeaf), IDENT{"p"}));

  // A C_BOOL over anything but a bool or unknown leaf fails like bool_of_tree.
  tree known = node(typ::T_exp, ctr::C_BOOL, {AbsynTree::ternary_to_tree(true)});
  EXPECT_EQ(raised([&] { AbsynTree::exp_of_tree(known); }),
            "bool_of_tree: the input is not a bool: " + AbsynTree::show_tree(known.subs()[0]));

  tree info0 = AbsynTree::info_to_tree(dummyInfo());
  EXPECT_FALSE(AbsynTree::info_of_tree(info0).fileInfo.has_value());
}

}  // namespace
