#pragma once
// Splitting of dotted Modelica class names into their identifiers, aware of
// quoted identifiers ('a.b' is one identifier).

#include <string>
#include <string_view>
#include <vector>

#include "Util/List.h"

class ClassReference {
public:
  // The identifiers of a dotted name, in order. Dots inside a quoted
  // identifier do not split; quotes and backslashes stay in the parts. A
  // leading dot gives an empty first part, two adjacent dots an empty part
  // between them, a trailing dot adds nothing; "" gives no parts.
  static std::vector<std::string> split(std::string_view name);
};

// The kernel binding of ClassReference::split (texts are UTF-8 bytes).
List<std::string> splitModelicaPath_ext(const std::string& name);
