#include "Kernel/QorGlobals.h"

namespace Modelica {
const QString IdentPattern = QStringLiteral("[a-zA-Z_]+[0-9a-zA-Z_]*");
const QString QIdentPattern =
    QStringLiteral(R"('("|[0-9a-zA-Z_!#$%&()*+,\-./:;<>=?@\[\]^{}|~ ]|\\('|"|\?|\\|a|b|f|n|r|t|v))*')");
const QStringList ClassSpecializationStringList = {
    "model", "package",  "connector",       "expandable connector", "record", "block", "function",
    "type",  "operator", "operator record", "operator function",    "class"};
}  // namespace Modelica

const QStringList ModelicaName::reservedIdentifiers_ = {
    "algorithm", "and",          "annotation",    "block",       "Boolean",   "break",       "class",   "connect",
    "connector", "constant",     "constrainedby", "der",         "discrete",  "each",        "else",    "elseif",
    "elsewhen",  "encapsulated", "end",           "enumeration", "equation",  "expandable",  "extends", "external",
    "false",     "final",        "flow",          "for",         "function",  "if",          "import",  "impure",
    "in",        "initial",      "inner",         "input",       "Integer",   "loop",        "model",   "not",
    "operator",  "or",           "outer",         "output",      "package",   "parameter",   "partial", "protected",
    "public",    "pure",         "Real",          "record",      "redeclare", "replaceable", "return",  "StateSelect",
    "stream",    "String",       "then",          "time",        "true",      "type",        "when",    "while",
    "within"};

namespace Qor {
const QString BaseProductName = QStringLiteral("Corvanta");
const QStringList ProductTypeStringList = {"Corvanta Edu", "Corvanta", "Corvanta"};
const QStringList ClientTypeStringList = {"Draftora", "Runvista", "Corvanta Link"};
const QStringList AddOnTypeStringList = {"Reaction Networks", "ROZEZA"};
const QString SystemsBiologyLibraryName = QStringLiteral("Cellora");
const QString LibraryArchiveXmlSchema = QStringLiteral(":/xsd/cva.xsd");
const QStringList LibraryArchiveManifestVersionStringList = {"1.0", "1.1"};
const QMap<QString, QString> LibraryArchiveManifestSchemas = {{"1.0", ":/xsd/cva-manifest-1.0.xsd"},
                                                              {"1.1", ":/xsd/cva-manifest-1.1.xsd"}};

namespace MimeTypes {
const QString ClassReference = QStringLiteral("application/x-qor-class-reference");
const QString ComponentReference = QStringLiteral("application/x-qor-component-reference");
const QString PlotAnnotationReference = QStringLiteral("application/x-qor-plot-annotation-reference");
const QString PlotDataSetReference = QStringLiteral("application/x-qor-plot-data-set-reference");
const QString SubplotDrag = QStringLiteral("application/x-qor-subplot-drag");
}  // namespace MimeTypes

namespace {
// __DATE__ is "Mmm dd yyyy", __TIME__ "hh:mm:ss": rebuilt once as ISO 8601.
QByteArray isoBuildTime() {
  static const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* d = __DATE__;
  int month = 1;
  for (int i = 0; i < 12; ++i)
    if (QByteArray(months + 3 * i, 3) == QByteArray(d, 3)) month = i + 1;
  int day = (d[4] == ' ' ? 0 : d[4] - '0') * 10 + (d[5] - '0');
  return QByteArray(d + 7, 4) + '-' + QByteArray::number(month).rightJustified(2, '0') + '-' +
         QByteArray::number(day).rightJustified(2, '0') + 'T' + QByteArray(__TIME__) + ".000000";
}
const QByteArray creationDate = isoBuildTime();
}  // namespace
const char* const ClientCreationDate = creationDate.constData();
const char* const ClientBuildRevisions = "qor source tree";
}  // namespace Qor
