#pragma once
// Modelica names and the product's vocabulary for the class-based code:
// predefined types and attributes, class restrictions and inheritance,
// legality of identifiers and names, annotation clauses in class text, string
// unescaping, file kinds and named lists.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "Kernel/QorGlobals.h"

namespace Modelica {

enum ClassSpecialization {
  Model,
  Package,
  Connector,
  ExpandableConnector,
  Record,
  Block,
  Function,
  Type,
  Operator,
  OperatorRecord,
  OperatorFunction,
  Class
};
enum Ternary { False = 0, True = 1, Unknown = 2 };

struct ComponentAttributes {
  enum Variability { None = 0, Constant = 1, Discrete = 2, Parameter = 3 };
  enum Causality { NoCausality = 0, Input = 1, Output = 2 };

  bool flag1 = false, flag2 = false, flag3 = false;  // reply items 5, 6 and 7
  int visibility = 0;                                // 0 public, 1 protected
  int flag4 = 0;                                     // reply item 8
  int variability = 0;
  int innerOuter = 0;  // 0 none, 1 inner, 2 outer, 3 inner and outer
  int causality = 0;

  ComponentAttributes() = default;
  ComponentAttributes(bool f1, bool f2, bool f3, int vis, int f4, int var, int io, int caus)
      : flag1(f1),
        flag2(f2),
        flag3(f3),
        visibility(vis),
        flag4(f4),
        variability(var),
        innerOuter(io),
        causality(caus) {}
  bool operator==(const ComponentAttributes&) const = default;

  static QString toString(Variability v);
  static QString toString(Causality c);
};

// Attributes of a class as the kernel's class-information reply gives them.
struct ClassAttributes {
  bool flag1 = false, flag2 = false, flag3 = false, flag4 = false;
  int flag5 = 0;
  int causality = 0;
  ClassAttributes(bool f1, bool f2, bool f3, bool f4, int f5, int caus)
      : flag1(f1), flag2(f2), flag3(f3), flag4(f4), flag5(f5), causality(caus) {}
  bool operator==(const ClassAttributes&) const = default;
};

bool isPredefinedType(const QString& name);
bool isPredefinedTypeParameter(const QString& name);
QString toString(ClassSpecialization c);
bool allowedAsComponent(ClassSpecialization c);
bool isLegalInheritance(ClassSpecialization derived, ClassSpecialization base);
Ternary toTernary(const QString& text);
// (start, length) pairs of the annotation clauses, the last clause first.
QList<int> getAnnotationPositions(const QString& text);
QString unescape(QString text);

}  // namespace Modelica

namespace Qor {
enum ProductType { Edition = 0, ProductA = 1, ProductB = 2 };
enum ClientType { DraftoraClient = 0, RunvistaClient = 1, LinkClient = 2 };
enum AddOnType { ReactionNetworks = 0, Rozeza = 1 };
enum LibraryCategoryType { Examples = 0, Libraries = 1, UserClasses = 2, TotalModels = 3 };
enum LibraryArchiveManifestVersion { Manifest_1_0 = 0, Manifest_1_1 = 1 };
enum LengthUnit { Millimeter = 0, Inch = 1 };

bool isModelicaFile(QString name);
bool isSbmlFile(QString name);
bool isLibraryArchiveFile(QString name);
bool isExperimentFile(QString name);
bool isFileSupportedByRunvista(const QString& name);
bool isFMUFile(const QString& name);

QString toString(ClientType t);
QString toString(ProductType t);
QString toString(AddOnType t);
QString toString(LibraryArchiveManifestVersion v);
QStringList getLibraryCategoryStringList();
QString toString(LibraryCategoryType t);
QStringList getLibraryCategoryLocalizedStringList();
QString toLocalizedString(LibraryCategoryType t);
QStringList getLengthUnitLocalizedStringList();
QString toLocalizedString(LengthUnit u);
QStringList getLengthUnitAbbreviationLocalizedStringList();
QString toAbbreviationLocalizedString(LengthUnit u);
double convertUnit(double value, LengthUnit from, LengthUnit to);
QStringList getTranslationErrorVerbosityLevelStringList();
QStringList getTranslationErrorVerbosityLevelLocalizedStringList();
QMap<QString, QString> getLibraryArchiveManifestSchemas();
}  // namespace Qor
