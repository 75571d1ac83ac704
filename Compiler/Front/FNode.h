#pragma once
// FNode: the names of the auxiliary nodes of the environment graph. Every
// one begins with "$", which no Modelica identifier does, so they never
// clash with the program's elements.

#include <string>

#include "Util/List.h"

namespace FNode {

inline const std::string extendsPrefix = "$ext_";  // followed by the base class's dotted name
inline const std::string topNodeName = "$top";
inline const std::string tyNodeName = "$ty";
inline const std::string ftNodeName = "$ft";
inline const std::string refNodeName = "$ref";
inline const std::string modNodeName = "$mod";
inline const std::string bndNodeName = "$bnd";
inline const std::string cndNodeName = "$cnd";
inline const std::string dimsNodeName = "$dims";
inline const std::string tydimsNodeName = "$tydims";
inline const std::string subsNodeName = "$subs";
inline const std::string ccNodeName = "$cc";
inline const std::string eqNodeName = "$eq";
inline const std::string ieqNodeName = "$ieq";
inline const std::string alNodeName = "$al";
inline const std::string ialNodeName = "$ial";
inline const std::string optNodeName = "$opt";
inline const std::string edNodeName = "$ed";
inline const std::string forNodeName = "$for";
inline const std::string matchNodeName = "$match";
inline const std::string cloneNodeName = "$clone";
inline const std::string origNodeName = "$original";
inline const std::string feNodeName = "$functionEvaluation";
inline const std::string duNodeName = "$definedUnits";
inline const std::string veNodeName = "$ve";
inline const std::string imNodeName = "$imp";
inline const std::string itNodeName = "$it";
inline const std::string assertNodeName = "$assert";
inline const std::string statusNodeName = "$status";

// The twenty-nine names above, in this order.
const List<std::string>& specialNames();
// A name of an implicit (auxiliary) node or scope: it begins with "$".
inline bool isImplicitName(const std::string& n) { return !n.empty() && n[0] == '$'; }

}  // namespace FNode
