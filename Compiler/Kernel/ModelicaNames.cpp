#include "Kernel/ModelicaNames.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include "Kernel/ClassReference.h"
#include "Kernel/QorGlobals.h"

namespace Modelica {

QString ComponentAttributes::toString(Variability v) {
  switch (v) {
    case Constant: return QStringLiteral("constant");
    case Discrete: return QStringLiteral("discrete");
    case Parameter: return QStringLiteral("parameter");
    default: return QString();
  }
}

QString ComponentAttributes::toString(Causality c) {
  switch (c) {
    case Input: return QStringLiteral("input");
    case Output: return QStringLiteral("output");
    default: return QString();
  }
}

bool isPredefinedType(const QString& name) {
  static const QSet<QString> types = {"Real",           "Integer",     "Boolean", "String",           "Enumeration",
                                      "ExternalObject", "StateSelect", "Clock",   "__Vantrel_Ternary"};
  return types.contains(name);
}

bool isPredefinedTypeParameter(const QString& name) {
  static const QSet<QString> attributes = {"quantity", "unit",  "displayUnit", "min",       "max",
                                           "start",    "fixed", "nominal",     "unbounded", "stateSelect"};
  return attributes.contains(name);
}

QString toString(ClassSpecialization c) { return ClassSpecializationStringList.at(c); }

bool allowedAsComponent(ClassSpecialization c) {
  switch (c) {
    case Model:
    case Connector:
    case ExpandableConnector:
    case Record:
    case Block:
    case Type:
    case OperatorRecord:
    case Class: return true;
    default: return false;
  }
}

bool isLegalInheritance(ClassSpecialization derived, ClassSpecialization base) {
  if (derived == base || base == Class) return true;
  switch (derived) {
    case Model: return base == Record || base == Block;
    case Block: return base == Record;
    case Connector: return base == Record || base == Type || base == OperatorRecord;
    case OperatorFunction: return base == Function;
    default: return false;
  }
}

Ternary toTernary(const QString& text) {
  if (text == QLatin1String("true")) return True;
  if (text == QLatin1String("false")) return False;
  return Unknown;
}

QList<int> getAnnotationPositions(const QString& text) {
  static const QRegularExpression startPattern(QStringLiteral(R"((\bannotation[\s]*\()|(")|(//[^\n]*)|(/\*))"));
  static const QRegularExpression endPattern(QStringLiteral(R"((\)[\s]*;)|(")|(//[^\n]*)|(/\*))"));
  static const QRegularExpression stringEnd(QStringLiteral(R"([^\\]")"));
  static const QRegularExpression commentEnd(QStringLiteral(R"(\*/)"));
  QList<int> result;
  qsizetype pos = 0, clauseStart = 0;
  bool inside = false;
  for (;;) {
    const QRegularExpressionMatch m = (inside ? endPattern : startPattern).match(text, pos);
    if (!m.hasMatch()) break;
    if (m.capturedStart(1) >= 0) {
      if (!inside) {
        clauseStart = m.capturedStart(1);
        pos = m.capturedEnd(0);
        inside = true;
      } else {
        const qsizetype semicolon = m.capturedEnd(1) - 1;
        result.prepend(static_cast<int>(semicolon - clauseStart));
        result.prepend(static_cast<int>(clauseStart));
        pos = m.capturedEnd(0);
        inside = false;
      }
    } else if (m.capturedStart(2) >= 0) {
      const QRegularExpressionMatch e = stringEnd.match(text, m.capturedStart(2));
      if (!e.hasMatch()) break;
      pos = e.capturedEnd(0);
    } else if (m.capturedStart(3) >= 0) {
      pos = m.capturedEnd(3);
      inside = false;  // an annotation holding a line comment is not reported
    } else {
      const QRegularExpressionMatch e = commentEnd.match(text, m.capturedStart(4));
      if (!e.hasMatch()) break;
      pos = e.capturedEnd(0);
    }
  }
  return result;
}

QString unescape(QString text) {
  static const QRegularExpression escape(QStringLiteral(R"(\\(n|\\|"|'|\?|a|b|f|r|t|v))"));
  qsizetype pos = 0;
  while (pos + 1 < text.size()) {
    const QRegularExpressionMatch m = escape.match(text, pos);
    if (!m.hasMatch()) break;
    QChar c;
    switch (m.captured(1).at(0).unicode()) {
      case 'n': c = QChar(0x0A); break;
      case 'a': c = QChar(0x07); break;
      case 'b': c = QChar(0x08); break;
      case 'f': c = QChar(0x0C); break;
      case 'r': c = QChar(0x0D); break;
      case 't': c = QChar(0x09); break;
      case 'v': c = QChar(0x0B); break;
      default: c = m.captured(1).at(0); break;
    }
    text.replace(m.capturedStart(0), m.capturedLength(0), c);
    pos = m.capturedStart(0) + 1;
  }
  return text;
}

}  // namespace Modelica

bool ModelicaName::isLegalIdentifier(QString id, bool allowReserved) {
  static const QRegularExpression plain(QStringLiteral("^") + Modelica::IdentPattern + QStringLiteral("$"));
  static const QRegularExpression quoted(QStringLiteral("^") + Modelica::QIdentPattern + QStringLiteral("$"));
  if (!allowReserved && ModelicaName::reservedIdentifiers_.contains(id)) return false;
  return plain.match(id).hasMatch() || quoted.match(id).hasMatch();
}

bool ModelicaName::isLegalName(QString name, bool allowReserved) {
  static const QRegularExpression dotted(QStringLiteral(R"(^[a-zA-Z_]+[0-9a-zA-Z_]*(\.([a-zA-Z_]+[0-9a-zA-Z_]*))*$)"));
  if (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  if (!name.contains(QLatin1Char('\''))) {
    if (!dotted.match(name).hasMatch()) return false;
    for (const QString& part : ClassReference::split(name))
      if (!isLegalIdentifier(part, allowReserved)) return false;
    return true;
  }
  QString buf;
  bool quotedPart = false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c == QLatin1Char('\'') && (i == 0 || name[i - 1] != QLatin1Char('\\'))) {
      quotedPart = !quotedPart;
      buf += c;
    } else if (c == QLatin1Char('.') && !quotedPart) {
      if (!isLegalIdentifier(buf, allowReserved)) return false;
      buf.clear();
    } else {
      buf += c;
    }
  }
  return isLegalIdentifier(buf, allowReserved);
}

QString ModelicaName::makeLegalIdentifier(QString text) {
  auto letter = [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           c == QLatin1Char('_');
  };
  auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  if (text.isEmpty() || !letter(text[0])) text.prepend(QLatin1Char('_'));
  for (qsizetype i = 1; i < text.size(); ++i)
    if (!letter(text[i]) && !digit(text[i])) text[i] = QLatin1Char('_');
  return text;
}

namespace Qor {

namespace {
bool endsWith(const QString& name, std::initializer_list<const char*> suffixes) {
  for (const char* s : suffixes)
    if (name.endsWith(QLatin1String(s), Qt::CaseInsensitive)) return true;
  return false;
}
QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }
}  // namespace

bool isModelicaFile(QString name) { return endsWith(name, {".mo"}); }
bool isSbmlFile(QString name) { return endsWith(name, {".sbml", ".xml"}); }
bool isLibraryArchiveFile(QString name) { return endsWith(name, {".cva", ".zip"}); }
bool isExperimentFile(QString name) { return endsWith(name, {".rvx", ".bmx"}); }
bool isFileSupportedByRunvista(const QString& name) {
  return endsWith(name, {".rvx", ".bmx", ".mat", ".sim", ".csv", ".base.json", ".out.json"});
}
bool isFMUFile(const QString& name) { return endsWith(name, {".fmu"}); }

QString toString(ClientType t) { return ClientTypeStringList.at(t); }
QString toString(ProductType t) { return ProductTypeStringList.at(t); }
QString toString(AddOnType t) { return AddOnTypeStringList.at(t); }
QString toString(LibraryArchiveManifestVersion v) { return LibraryArchiveManifestVersionStringList.at(v); }

QStringList getLibraryCategoryStringList() {
  static const QStringList list = {"Examples", "Libraries", "User Classes", "Total Models"};
  return list;
}
QString toString(LibraryCategoryType t) { return getLibraryCategoryStringList().at(t); }
QStringList getLibraryCategoryLocalizedStringList() {
  return {tr("Examples"), tr("Libraries"), tr("User Classes"), tr("Total Models")};
}
QString toLocalizedString(LibraryCategoryType t) { return getLibraryCategoryLocalizedStringList().at(t); }
QStringList getLengthUnitLocalizedStringList() { return {tr("Millimeter"), tr("Inches")}; }
QString toLocalizedString(LengthUnit u) { return getLengthUnitLocalizedStringList().at(u); }
QStringList getLengthUnitAbbreviationLocalizedStringList() { return {tr("mm"), tr("in")}; }
QString toAbbreviationLocalizedString(LengthUnit u) { return getLengthUnitAbbreviationLocalizedStringList().at(u); }

double convertUnit(double value, LengthUnit from, LengthUnit to) {
  static const double factors[4] = {1.0, 0.03937007874015748, 25.4, 1.0};
  return value * factors[from * 2 + to];
}

QStringList getTranslationErrorVerbosityLevelStringList() { return {"normal", "pedantic"}; }
QStringList getTranslationErrorVerbosityLevelLocalizedStringList() { return {tr("Normal"), tr("Pedantic")}; }
QMap<QString, QString> getLibraryArchiveManifestSchemas() { return LibraryArchiveManifestSchemas; }

}  // namespace Qor
