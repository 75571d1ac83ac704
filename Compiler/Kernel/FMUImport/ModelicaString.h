#pragma once
// Modelica string literals from plain text.

#include <QString>

namespace ModelicaString {
// The text with backslashes and double quotes escaped.
QString escape(const QString& text);
// The text as a Modelica string literal: "\"" + escape(text) + "\"".
QString quote(const QString& text);
QString quote(const char* utf8);
}  // namespace ModelicaString
