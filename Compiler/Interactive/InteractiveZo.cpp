#include "Interactive/InteractiveZo.h"

#include "Front/AbsynTraverse.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Script/GlobalScriptTraverse.h"
#include "shared/MList.h"
#include "Util/Failure.h"

namespace InteractiveZo {

using namespace Absyn;

namespace {

// A for-loop has a flat form only with one guard-free iterator over a range.
forIterators flatIterators(const forIterators& iterators, const char* failure) {
  if (iterators.size() != 1) throw InternalFailure(failure);
  const forIterator& it = iterators.head();
  if (it.guardExp || !it.range) throw InternalFailure(failure);
  return {forIterator{it.name, std::nullopt, transformFlatExpTrav(*it.range)}};
}

List<equationItem> equationItems(const List<equationItem>& items) {
  return MList::map(transformFlatEquationItem, items);
}
List<algorithmItem> algorithmItems(const List<algorithmItem>& items) {
  return MList::map(transformFlatAlgorithmItem, items);
}
List<elementArg> elementArgs(const List<elementArg>& args) { return MList::map(transformFlatElementArg, args); }

}  // namespace

Absyn::program transformFlatProgram(const Absyn::program& p) {
  auto visit = [](const std::tuple<class_, std::optional<path>, int>& v) { return transformFlatClass(v); };
  return std::get<0>(GlobalScriptTraverse::traverseClasses(p, std::nullopt, visit, 0, true));
}

std::optional<std::tuple<class_, std::optional<path>, int>> transformFlatClass(
    const std::tuple<class_, std::optional<path>, int>& visited) {
  return std::make_tuple(transformFlatClass(std::get<0>(visited)), std::get<1>(visited), std::get<2>(visited));
}

class_ transformFlatClass(const class_& c) {
  class_ r = c;
  r.body = transformFlatClassDef(c.body);
  return r;
}

classDef transformFlatClassDef(const classDef& body) {
  auto sections = [](const List<classPart>& parts) {
    for (const classPart& p : parts)
      if (p.is<CONSTRAINTS>()) throw InternalFailure("Interactive.transformFlatClassDef failed");
    return MList::map(transformFlatPart, parts);
  };
  if (const auto* p = body.get<PARTS>()) {
    PARTS r = *p;
    r.classParts = sections(p->classParts);
    return r;
  }
  if (const auto* e = body.get<CLASS_EXTENDS>()) {
    CLASS_EXTENDS r = *e;
    r.parts = sections(e->parts);
    return r;
  }
  return body;  // DERIVED, ENUMERATION, OVERLOAD, PDER
}

classPart transformFlatPart(const classPart& part) {
  switch (part.index()) {
    case classPart::index_of<PUBLIC>: {
      const auto& x = part.as<PUBLIC>();
      return PUBLIC{MList::map(transformFlatElementItem, x.contents), x.info};
    }
    case classPart::index_of<PROTECTED>: {
      const auto& x = part.as<PROTECTED>();
      return PROTECTED{MList::map(transformFlatElementItem, x.contents), x.info};
    }
    case classPart::index_of<EQUATIONS>: {
      const auto& x = part.as<EQUATIONS>();
      return EQUATIONS{equationItems(x.contents), x.info};
    }
    case classPart::index_of<INITIALEQUATIONS>: {
      const auto& x = part.as<INITIALEQUATIONS>();
      return INITIALEQUATIONS{equationItems(x.contents), x.info};
    }
    case classPart::index_of<ALGORITHMS>: {
      const auto& x = part.as<ALGORITHMS>();
      return ALGORITHMS{algorithmItems(x.contents), x.info};
    }
    case classPart::index_of<INITIALALGORITHMS>: {
      const auto& x = part.as<INITIALALGORITHMS>();
      return INITIALALGORITHMS{algorithmItems(x.contents), x.info};
    }
    case classPart::index_of<CONSTRAINTS>: throw InternalFailure("Interactive.transformFlatClassDef failed");
    default: return part;  // EXTERNAL
  }
}

elementItem transformFlatElementItem(const elementItem& item) {
  if (const auto* e = item.get<ELEMENTITEM>()) return ELEMENTITEM{transformFlatElement(e->element)};
  return item;
}

element transformFlatElement(const element& el) {
  if (const auto* e = el.get<ELEMENT>()) {
    ELEMENT r = *e;
    r.specification = transformFlatElementSpec(e->specification);
    return r;
  }
  return el;  // DEFINEUNIT, TEXT
}

elementSpec transformFlatElementSpec(const elementSpec& spec) {
  switch (spec.index()) {
    case elementSpec::index_of<CLASSDEF>: {
      const auto& x = spec.as<CLASSDEF>();
      return CLASSDEF{x.replaceable, transformFlatClass(x.class_)};
    }
    case elementSpec::index_of<EXTENDS>: {
      const auto& x = spec.as<EXTENDS>();
      return EXTENDS{x.path, elementArgs(x.elementArg), x.annotationOpt};
    }
    case elementSpec::index_of<COMPONENTS>: {
      const auto& x = spec.as<COMPONENTS>();
      return COMPONENTS{x.attributes, x.typeSpec, MList::map(transformFlatComponentItem, x.components)};
    }
    default: return spec;  // IMPORT
  }
}

componentItem transformFlatComponentItem(const componentItem& item) {
  return componentItem{transformFlatComponent(item.component), item.condition, item.comment};
}

component transformFlatComponent(const component& c) {
  return component{c.name, MList::map(transformFlatSubscript, c.arrayDim),
                   transformFlatModificationOption(c.modification)};
}

subscript transformFlatSubscript(const subscript& s) {
  if (const auto* x = s.get<SUBSCRIPT>()) return SUBSCRIPT{transformFlatExpTrav(x->subscript)};
  return s;  // NOSUB
}

std::optional<modification> transformFlatModificationOption(const std::optional<modification>& mod) {
  if (!mod) return mod;
  eqMod eq = mod->eqMod;
  if (const auto* e = eq.get<EQMOD>()) eq = EQMOD{transformFlatExpTrav(e->exp), e->info};
  return modification{elementArgs(mod->elementArgLst), eq};
}

elementArg transformFlatElementArg(const elementArg& arg) {
  if (const auto* m = arg.get<MODIFICATION>()) {
    MODIFICATION r = *m;
    r.modification = transformFlatModificationOption(m->modification);
    return r;
  }
  return arg;  // REDECLARATION
}

equationItem transformFlatEquationItem(const equationItem& item) {
  if (const auto* e = item.get<EQUATIONITEM>())
    return EQUATIONITEM{transformFlatEquation(e->equation), e->comment, e->info};
  return item;  // EQUATIONITEMCOMMENT
}

equation transformFlatEquation(const equation& eq) {
  switch (eq.index()) {
    case equation::index_of<EQ_IF>: {
      const auto& x = eq.as<EQ_IF>();
      return EQ_IF{transformFlatExpTrav(x.condition), equationItems(x.thenEquations),
                   MList::map(transformFlatElseIfPart, x.elseIfBranches), equationItems(x.elseEquations)};
    }
    case equation::index_of<EQ_EQUALS>: {
      const auto& x = eq.as<EQ_EQUALS>();
      return EQ_EQUALS{transformFlatExpTrav(x.left), transformFlatExpTrav(x.right)};
    }
    case equation::index_of<EQ_CONNECT>: {
      const auto& x = eq.as<EQ_CONNECT>();
      return EQ_CONNECT{transformFlatComponentRef(x.connectorA), transformFlatComponentRef(x.connectorB)};
    }
    case equation::index_of<EQ_FOR>: {
      const auto& x = eq.as<EQ_FOR>();
      return EQ_FOR{flatIterators(x.loopIterators, "InteractiveZo.transformFlatEquation: weird for-statement"),
                    equationItems(x.body)};
    }
    case equation::index_of<EQ_WHEN_E>: {
      const auto& x = eq.as<EQ_WHEN_E>();
      return EQ_WHEN_E{transformFlatExpTrav(x.condition), equationItems(x.body),
                       MList::map(transformFlatElseIfPart, x.elseWhenBranches)};
    }
    case equation::index_of<EQ_NORETCALL>: {
      const auto& x = eq.as<EQ_NORETCALL>();
      return EQ_NORETCALL{x.callee, transformFlatFunctionArgs(x.arguments)};
    }
    default: return eq;
  }
}

std::pair<exp, List<equationItem>> transformFlatElseIfPart(const std::pair<exp, List<equationItem>>& branch) {
  return {transformFlatExpTrav(branch.first), equationItems(branch.second)};
}

algorithmItem transformFlatAlgorithmItem(const algorithmItem& item) {
  if (const auto* a = item.get<ALGORITHMITEM>())
    return ALGORITHMITEM{transformFlatAlgorithm(a->statement), a->comment, a->info};
  return item;  // ALGORITHMITEMCOMMENT
}

algorithm transformFlatAlgorithm(const algorithm& statement) {
  switch (statement.index()) {
    case algorithm::index_of<ALG_ASSIGN>: {
      const auto& x = statement.as<ALG_ASSIGN>();
      exp target;
      if (const auto* c = x.target.get<CREF>())
        target = CREF{transformFlatComponentRef(c->componentRef)};
      else if (const auto* t = x.target.get<TUPLE>())
        target = TUPLE{MList::map(transformFlatExpTrav, t->elements)};
      else
        throw InternalFailure("InteractiveZo.transformFlatAlgorithm: invalid statement assign");
      return ALG_ASSIGN{target, transformFlatExpTrav(x.expression)};
    }
    case algorithm::index_of<ALG_IF>: {
      const auto& x = statement.as<ALG_IF>();
      return ALG_IF{transformFlatExpTrav(x.condition), algorithmItems(x.thenStatements),
                    MList::map(transformFlatElseIfAlgorithm, x.elseIfBranches), algorithmItems(x.elseStatements)};
    }
    case algorithm::index_of<ALG_FOR>: {
      const auto& x = statement.as<ALG_FOR>();
      return ALG_FOR{flatIterators(x.loopIterators, "InteractiveZo.transformFlatAlgorithm: weird for-statement"),
                     algorithmItems(x.body)};
    }
    case algorithm::index_of<ALG_WHILE>: {
      const auto& x = statement.as<ALG_WHILE>();
      return ALG_WHILE{transformFlatExpTrav(x.condition), algorithmItems(x.body)};
    }
    case algorithm::index_of<ALG_WHEN_A>: {
      const auto& x = statement.as<ALG_WHEN_A>();
      return ALG_WHEN_A{transformFlatExpTrav(x.condition), algorithmItems(x.body),
                        MList::map(transformFlatElseIfAlgorithm, x.elseWhenBranches)};
    }
    case algorithm::index_of<ALG_NORETCALL>: {
      const auto& x = statement.as<ALG_NORETCALL>();
      return ALG_NORETCALL{transformFlatComponentRef(x.callee), transformFlatFunctionArgs(x.arguments)};
    }
    default: return statement;  // ALG_RETURN, ALG_BREAK
  }
}

std::pair<exp, List<algorithmItem>> transformFlatElseIfAlgorithm(const std::pair<exp, List<algorithmItem>>& branch) {
  return {transformFlatExpTrav(branch.first), algorithmItems(branch.second)};
}

functionArgs transformFlatFunctionArgs(const functionArgs& args) {
  if (const auto* f = args.get<FUNCTIONARGS>())
    return FUNCTIONARGS{
        {MList::map(transformFlatExpTrav, f->arguments.first), MList::map(transformFlatNamedArg, f->arguments.second)}};
  return args;  // FOR_ITER_FARG
}

namedArg transformFlatNamedArg(const namedArg& arg) {
  return namedArg{arg.argName, transformFlatExpTrav(arg.argValue)};
}

exp transformFlatExpTrav(const exp& e) {
  auto up = [](const exp& x, int arg) { return std::make_pair(transformFlatExp(x), arg); };
  return AbsynTraverse::traverseExp(e, up, 0).first;
}

exp transformFlatExp(const exp& e) {
  if (const auto* c = e.get<CREF>()) return CREF{transformFlatComponentRef(c->componentRef)};
  return e;
}

componentRef transformFlatComponentRef(const componentRef& cref) {
  const std::string name = Dump::printComponentRefStr(AbsynUtil::crefStripLastSubs(cref));
  return CREF_IDENT{name, AbsynUtil::crefLastSubs(cref)};
}

}  // namespace InteractiveZo
