#pragma once
// Splitting, shortening and joining of dotted Modelica class and component
// references as text, aware of quoted identifiers ('a.b' is one identifier)
// and, for component references, of array subscripts.

#include <QString>
#include <QStringList>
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
  static std::vector<std::string> split(const char* name) { return split(std::string_view(name)); }

  // The same rules on Qt strings, for the class-based code and the clients.
  static int getCompositionalLevelCount(const QString& ref);
  static QString first(const QString& ref);
  static QString last(const QString& ref);
  static QString firstRemoved(QString ref, int count);
  static QString lastRemoved(QString ref);
  static QString takeFirst(QString& ref);
  static QString take(QString& ref, int count);
  static QStringList split(QString ref);
  static QString commonPrefix(QString a, QString b);
  static QString commonPrefixRemoved(const QString& a, const QString& b);
  // The references of a comma- or blank-separated list; a negative maxCount
  // means no limit.
  static QStringList references(const QString& text, int maxCount = -1);
  static QString& referencesRemoved(QString& text, unsigned count);
  static QString create(const QString& a, const QString& b);
};

// Component references ("a.b[1,2].'x.y'.c[:]"): a dot inside a quoted
// identifier or inside array subscripts never separates.
class ComponentReference {
public:
  static int getCompositionalLevelCount(const QString& ref);
  static QString first(const QString& ref);
  static QString second(const QString& ref);
  static QString last(const QString& ref);
  static QString firstRemoved(QString ref, int count);
  static QString lastRemoved(const QString& ref);
  static QString takeFirst(QString& ref);
  static QString replaceFirstIdent(const QString& ref, const QString& ident);
  static bool containsArraySubscripts(const QString& ref);
  static QString arraySubscriptsRemoved(const QString& ref);
  static QStringList arraySubscripts(const QString& ref);
  static QStringList split(QString ref);
  static QList<std::pair<QString, QString>> splitToIdentAndSubscript(const QString& ref, bool stopAtSensitivity);
  static QString simplify(const QString& ref);
  static QStringList references(QString text, int maxCount = -1);
  static QString& referencesRemoved(QString& text, unsigned count);
  static QString join(const std::pair<QString, QString>& p);
  static QString join(const QList<std::pair<QString, QString>>& parts);
  static QString scalarizedReferencePattern();
  static QString create(const QString& a, const QString& b);
};

// The kernel binding of ClassReference::split (texts are UTF-8 bytes).
List<std::string> splitModelicaPath_ext(const std::string& name);
