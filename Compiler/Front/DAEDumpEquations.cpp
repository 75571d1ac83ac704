// DAEDump: statements and equations as flat Modelica text.

#include "Front/DAEDump.h"
#include "Front/DAEDumpTplSupport.h"

namespace DAEDump {

using namespace DAE;
using namespace tplSupport;
#define LIT QOR_DAEDUMP_LIT

namespace {

text indent2(const text& txt) { return Tpl::pushBlock(Tpl::INDENT{2}, txt); }

text statementIter(const text& txt, const List<statement>& stmts) {
  text t = Tpl::pushIter(sepNewLine(), txt);
  for (const statement& s : stmts) t = Tpl::nextIter(dAEDumpTpl::dumpStatement(t, s));
  return Tpl::popIter(t);
}

// A statement body: indented by 2, a line break after it unless at a line start.
text statementBody(const text& txt, const List<statement>& stmts) {
  return Tpl::popBlock(Tpl::softNewLine(statementIter(indent2(txt), stmts)));
}

text elementIter(const text& txt, const List<element>& els) {
  text t = Tpl::pushIter(sepNewLine(), txt);
  for (const element& e : els) t = Tpl::nextIter(dAEDumpTpl::dumpEquationElement(t, e));
  return Tpl::popIter(t);
}

text elementBody(const text& txt, const List<element>& els) {
  return Tpl::popBlock(Tpl::softNewLine(elementIter(indent2(txt), els)));
}

text endWith(const text& txt, const elementSource& source) { return LIT(dAEDumpTpl::dumpSource(txt, source), ";"); }

text lhs(const text& txt, const exp& e) {
  if (e.is<IFEXP>()) return LIT(dumpExp(LIT(txt, "("), e), ")");
  return dumpExp(txt, e);
}

}  // namespace

text dumpAssertionLevelWarning(const text& txt, const exp& level) {
  if (const auto* l = level.get<ENUM_LITERAL>(); l && l->index == 1) return LIT(txt, ", AssertionLevel.warning");
  return txt;
}

namespace dAEDumpTpl {

text dumpStatements(const text& txt, const List<statement>& stmts) { return statementIter(txt, stmts); }

text dumpAssignLhs(const text& txt, const exp& e) { return lhs(txt, e); }

text dumpElseIfStatements(const text& txt, const else_& e0) {
  text t = txt;
  const else_* e = &e0;
  for (;;) {
    if (const auto* ei = e->get<ELSEIF>()) {
      t = Tpl::newLine(LIT(dumpExp(LIT(t, "elseif "), ei->exp_), " then"));
      t = statementBody(t, ei->statementLst);
      e = &ei->else__;
    } else if (const auto* el = e->get<ELSE>()) {
      t = Tpl::newLine(LIT(t, "else"));
      return Tpl::popBlock(statementIter(indent2(t), el->statementLst));
    } else {
      return t;
    }
  }
}

text dumpWhenStatement(const text& txt, const whenStmt& w0) {
  text t = txt;
  const whenStmt* w = &w0;
  for (;;) {
    t = Tpl::newLine(LIT(dumpExp(LIT(t, "when "), w->exp_), " then"));
    t = statementBody(t, w->statementLst);
    if (!w->elseWhen) return endWith(LIT(t, "end when"), w->source);
    t = LIT(t, "else");
    w = &**w->elseWhen;
  }
}

text dumpAssert(const text& txt, const exp& cond, const exp& msg, const exp& level, const elementSource& source) {
  text t = dumpExp(LIT(txt, "assert("), cond);
  t = dumpExp(LIT(t, ", "), msg);
  t = LIT(dumpAssertionLevelWarning(t, level), ")");
  return endWith(t, source);
}

text dumpTerminate(const text& txt, const exp& msg, const elementSource& source) {
  return endWith(LIT(dumpExp(LIT(txt, "terminate("), msg), ")"), source);
}

text dumpNoRetCall(const text& txt, const exp& call, const elementSource& source) {
  return endWith(dumpExp(txt, call), source);
}

text dumpStatement(const text& txt, const statement& stmt) {
  switch (stmt.index()) {
    case statement::index_of<STMT_ASSIGN>: {
      const auto& s = stmt.as<STMT_ASSIGN>();
      return endWith(dumpExp(LIT(lhs(txt, s.exp1), " := "), s.exp_), s.source);
    }
    case statement::index_of<STMT_TUPLE_ASSIGN>: {
      const auto& s = stmt.as<STMT_TUPLE_ASSIGN>();
      text t = LIT(dumpExpList(LIT(txt, "("), ", ", s.expExpLst), ") := ");
      return endWith(dumpExp(t, s.exp_), s.source);
    }
    case statement::index_of<STMT_ASSIGN_ARR>: {
      const auto& s = stmt.as<STMT_ASSIGN_ARR>();
      return endWith(dumpExp(LIT(dumpCref(txt, s.lhs), " := "), s.exp_), s.source);
    }
    case statement::index_of<STMT_IF>: {
      const auto& s = stmt.as<STMT_IF>();
      text t = Tpl::newLine(LIT(dumpExp(LIT(txt, "if "), s.exp_), " then"));
      t = statementBody(t, s.statementLst);
      t = Tpl::softNewLine(dumpElseIfStatements(t, s.else__));
      return endWith(LIT(t, "end if"), s.source);
    }
    case statement::index_of<STMT_FOR>: {
      const auto& f = stmt.as<STMT_FOR>().for_;
      text t = Tpl::writeStr(f.iter, LIT(txt, "for "));
      t = Tpl::newLine(LIT(dumpExp(LIT(t, " in "), f.range), " loop"));
      t = statementBody(t, f.statementLst);
      return endWith(LIT(t, "end for"), f.source);
    }
    case statement::index_of<STMT_WHILE>: {
      const auto& s = stmt.as<STMT_WHILE>();
      text t = Tpl::newLine(LIT(dumpExp(LIT(txt, "while "), s.exp_), " loop"));
      t = statementBody(t, s.statementLst);
      return endWith(LIT(t, "end while"), s.source);
    }
    case statement::index_of<STMT_WHEN>: return dumpWhenStatement(txt, stmt.as<STMT_WHEN>().when);
    case statement::index_of<STMT_ASSERT>: {
      const auto& s = stmt.as<STMT_ASSERT>();
      return dumpAssert(txt, s.cond, s.msg, s.level, s.source);
    }
    case statement::index_of<STMT_TERMINATE>: {
      const auto& s = stmt.as<STMT_TERMINATE>();
      return dumpTerminate(txt, s.msg, s.source);
    }
    case statement::index_of<STMT_REINIT>: {
      const auto& [var, value, source] = stmt.as<STMT_REINIT>().reinit;
      text t = dumpExp(LIT(txt, "reinit("), var);
      t = LIT(dumpExp(LIT(t, ", "), value), ")");
      return endWith(t, source);
    }
    case statement::index_of<STMT_NORETCALL>: {
      const auto& s = stmt.as<STMT_NORETCALL>();
      return dumpNoRetCall(txt, s.exp_, s.source);
    }
    case statement::index_of<STMT_RETURN>: return LIT(txt, "return;");
    default: return LIT(txt, "break;");
  }
}

// ---- equations ----------------------------------------------------------------------

text dumpEquation(const text& txt, const exp& l, const exp& r, const elementSource& source) {
  return endWith(dumpExp(LIT(lhs(txt, l), " = "), r), source);
}

text dumpIfEquation(const text& txt, const List<exp>& conds, const List<List<element>>& branches,
                    const List<element>& elseBranch, const elementSource& source) {
  if (conds.empty() || branches.empty()) return txt;
  text t = Tpl::newLine(LIT(dumpExp(LIT(txt, "if "), conds.head()), " then"));
  t = elementBody(t, branches.head());
  auto c = conds.tail().begin();
  auto b = branches.tail().begin();
  for (; c != conds.end() && b != branches.end(); ++c, ++b) {
    t = Tpl::newLine(LIT(dumpExp(LIT(t, "elseif "), *c), " then"));
    t = elementBody(t, *b);
  }
  t = Tpl::softNewLine(t);
  if (!elseBranch.empty()) {
    t = Tpl::newLine(LIT(t, "else"));
    t = Tpl::popBlock(elementIter(indent2(t), elseBranch));
  }
  t = Tpl::softNewLine(t);
  return endWith(LIT(t, "end if"), source);
}

text dumpWhenEquation(const text& txt, const whenEquation& w0) {
  text t = txt;
  const whenEquation* w = &w0;
  for (;;) {
    t = Tpl::newLine(LIT(dumpExp(LIT(t, "when "), w->cond), " then"));
    t = elementBody(t, w->elems);
    if (!w->elseWhen) return endWith(LIT(t, "end when"), w->source);
    t = LIT(t, "else");
    w = &**w->elseWhen;
  }
}

text dumpEquationElement(const text& txt, const element& el) {
  switch (el.index()) {
    case element::index_of<DEFINE>: {
      const auto& d = el.as<DEFINE>();
      return endWith(dumpExp(LIT(dumpCref(txt, d.componentRef_), " = "), d.exp_), d.source);
    }
    case element::index_of<INITIALDEFINE>: {
      const auto& d = el.as<INITIALDEFINE>();
      return endWith(dumpExp(LIT(dumpCref(txt, d.componentRef_), " = "), d.exp_), d.source);
    }
    case element::index_of<EQUATION>: {
      const auto& e = el.as<EQUATION>();
      return dumpEquation(txt, e.exp_, e.scalar, e.source);
    }
    case element::index_of<INITIALEQUATION>: {
      const auto& e = el.as<INITIALEQUATION>();
      return dumpEquation(txt, e.exp1, e.exp2, e.source);
    }
    case element::index_of<COMPLEX_EQUATION>: {
      const auto& e = el.as<COMPLEX_EQUATION>();
      return dumpEquation(txt, e.lhs, e.rhs, e.source);
    }
    case element::index_of<INITIAL_COMPLEX_EQUATION>: {
      const auto& e = el.as<INITIAL_COMPLEX_EQUATION>();
      return dumpEquation(txt, e.lhs, e.rhs, e.source);
    }
    case element::index_of<ARRAY_EQUATION>: {
      const auto& e = el.as<ARRAY_EQUATION>();
      return dumpEquation(txt, e.exp_, e.array, e.source);
    }
    case element::index_of<INITIAL_ARRAY_EQUATION>: {
      const auto& e = el.as<INITIAL_ARRAY_EQUATION>();
      return dumpEquation(txt, e.exp_, e.array, e.source);
    }
    case element::index_of<EQUEQUATION>: {
      const auto& e = el.as<EQUEQUATION>();
      return endWith(dumpCref(LIT(dumpCref(txt, e.cr1), " = "), e.cr2), e.source);
    }
    case element::index_of<REINIT>: {
      const auto& [cr, value, source] = el.as<REINIT>().reinit;
      text t = dumpCref(LIT(txt, "reinit("), cr);
      return endWith(LIT(dumpExp(LIT(t, ", "), value), ")"), source);
    }
    case element::index_of<ASSERT>: {
      const auto& a = el.as<ASSERT>();
      return dumpAssert(txt, a.condition, a.message, a.level, a.source);
    }
    case element::index_of<TERMINATE>: {
      const auto& a = el.as<TERMINATE>();
      return dumpTerminate(txt, a.message, a.source);
    }
    case element::index_of<NORETCALL>: {
      const auto& a = el.as<NORETCALL>();
      return dumpNoRetCall(txt, a.exp_, a.source);
    }
    case element::index_of<INITIAL_NORETCALL>: {
      const auto& a = el.as<INITIAL_NORETCALL>();
      return dumpNoRetCall(txt, a.exp_, a.source);
    }
    case element::index_of<IF_EQUATION>: {
      const auto& i = el.as<IF_EQUATION>();
      return dumpIfEquation(txt, i.condition1, i.equations2, i.equations3, i.source);
    }
    case element::index_of<INITIAL_IF_EQUATION>: {
      const auto& i = el.as<INITIAL_IF_EQUATION>();
      return dumpIfEquation(txt, i.condition1, i.equations2, i.equations3, i.source);
    }
    case element::index_of<WHEN_EQUATION>: return dumpWhenEquation(txt, el.as<WHEN_EQUATION>().when);
    default: return txt;
  }
}

text dumpFunctionAlgorithm(const text& txt, const std::string& label, const algorithm& alg) {
  text t = Tpl::softNewLine(Tpl::writeStr(label, txt));
  return Tpl::popBlock(statementIter(indent2(t), alg.statementLst));
}

}  // namespace dAEDumpTpl

}  // namespace DAEDump
