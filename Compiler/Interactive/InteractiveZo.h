#pragma once
// InteractiveZo: the flat-program transformation. In a flat model written as
// Modelica text a reference such as a.b.c names the one variable whose name
// is that text; before such a program is instantiated every component
// reference becomes a one-part reference carrying the dotted text as its
// name (the subscripts of the last part stay subscripts). Pure functions:
// nothing is looked up and nothing is reported. A construct without a flat
// form (a constraint section, a for-loop that is not a single guard-free
// ranged iterator, an assignment to something other than a reference or a
// tuple, a wildcard reference) fails the whole transformation with an
// InternalFailure.

#include <optional>
#include <tuple>
#include <utility>

#include "Front/Absyn.h"
#include "Util/List.h"

namespace InteractiveZo {

Absyn::program transformFlatProgram(const Absyn::program& program);
// The visitor form used over every class of a program: the class is
// transformed, the enclosing path and the argument pass through.
std::optional<std::tuple<Absyn::class_, std::optional<Absyn::path>, int>> transformFlatClass(
    const std::tuple<Absyn::class_, std::optional<Absyn::path>, int>& visited);

Absyn::class_ transformFlatClass(const Absyn::class_& c);
Absyn::classDef transformFlatClassDef(const Absyn::classDef& body);
Absyn::classPart transformFlatPart(const Absyn::classPart& part);
Absyn::elementItem transformFlatElementItem(const Absyn::elementItem& item);
Absyn::element transformFlatElement(const Absyn::element& element);
Absyn::elementSpec transformFlatElementSpec(const Absyn::elementSpec& spec);
Absyn::componentItem transformFlatComponentItem(const Absyn::componentItem& item);
Absyn::component transformFlatComponent(const Absyn::component& component);
Absyn::subscript transformFlatSubscript(const Absyn::subscript& subscript);
std::optional<Absyn::modification> transformFlatModificationOption(const std::optional<Absyn::modification>& mod);
Absyn::elementArg transformFlatElementArg(const Absyn::elementArg& arg);
Absyn::equationItem transformFlatEquationItem(const Absyn::equationItem& item);
Absyn::equation transformFlatEquation(const Absyn::equation& equation);
std::pair<Absyn::exp, List<Absyn::equationItem>> transformFlatElseIfPart(
    const std::pair<Absyn::exp, List<Absyn::equationItem>>& branch);
Absyn::algorithmItem transformFlatAlgorithmItem(const Absyn::algorithmItem& item);
Absyn::algorithm transformFlatAlgorithm(const Absyn::algorithm& statement);
std::pair<Absyn::exp, List<Absyn::algorithmItem>> transformFlatElseIfAlgorithm(
    const std::pair<Absyn::exp, List<Absyn::algorithmItem>>& branch);
Absyn::functionArgs transformFlatFunctionArgs(const Absyn::functionArgs& args);
Absyn::namedArg transformFlatNamedArg(const Absyn::namedArg& arg);
// Every reference expression inside, bottom-up.
Absyn::exp transformFlatExpTrav(const Absyn::exp& e);
// One node: a reference expression gets the flat form of its reference.
Absyn::exp transformFlatExp(const Absyn::exp& e);
// a.b[1].c[2] becomes the one-part reference named a.b[1].c with subscript 2.
Absyn::componentRef transformFlatComponentRef(const Absyn::componentRef& cref);

}  // namespace InteractiveZo
