#include "Front/FNode.h"

namespace FNode {

const List<std::string>& specialNames() {
  static const List<std::string> names{extendsPrefix, topNodeName,  tyNodeName,     ftNodeName,    refNodeName,
                                       modNodeName,   bndNodeName,  cndNodeName,    dimsNodeName,  tydimsNodeName,
                                       subsNodeName,  ccNodeName,   eqNodeName,     ieqNodeName,   alNodeName,
                                       ialNodeName,   optNodeName,  edNodeName,     forNodeName,   matchNodeName,
                                       cloneNodeName, origNodeName, feNodeName,     duNodeName,    veNodeName,
                                       imNodeName,    itNodeName,   assertNodeName, statusNodeName};
  return names;
}

}  // namespace FNode
