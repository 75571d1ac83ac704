#pragma once
// Constants shared by the kernel's class-based code and the client programs:
// Modelica patterns and reserved words, the product's vocabulary, clipboard
// formats, library-archive schemas, version and file names. Built before main
// runs and read-only afterwards.

#include <QMap>
#include <QString>
#include <QStringList>

namespace Modelica {
extern const QString IdentPattern;
extern const QString QIdentPattern;
extern const QStringList ClassSpecializationStringList;
}  // namespace Modelica

// Legality of Modelica identifiers and names (defined with ModelicaNames).
class ModelicaName {
public:
  static const QStringList reservedIdentifiers_;  // the 65 reserved words
  static bool isLegalIdentifier(QString id, bool allowReserved);
  static bool isLegalName(QString name, bool allowReserved);
  static QString makeLegalIdentifier(QString text);
};

namespace Qor {
extern const QString BaseProductName;
extern const QStringList ProductTypeStringList;
extern const QStringList ClientTypeStringList;
extern const QStringList AddOnTypeStringList;
extern const QString SystemsBiologyLibraryName;
extern const QString LibraryArchiveXmlSchema;
extern const QStringList LibraryArchiveManifestVersionStringList;
extern const QMap<QString, QString> LibraryArchiveManifestSchemas;

namespace MimeTypes {
extern const QString ClassReference;
extern const QString ComponentReference;
extern const QString PlotAnnotationReference;
extern const QString PlotDataSetReference;
extern const QString SubplotDrag;
}  // namespace MimeTypes

constexpr int MajorVersion = 13;
constexpr int MinorVersion = 1;
constexpr int PatchVersion = 0;
constexpr int SettingsVersion = 2;
constexpr const char* ProductMajorMinorPatchVersion = "13.1.0";
constexpr const char* ProductMajorMinorVersion = "13.1";
constexpr const char* ClientVersion = "13.1.0.4";
extern const char* const ClientCreationDate;
extern const char* const ClientBuildRevisions;
// Executables carry no suffix on this platform.
constexpr const char* KernelFileName = "TessaryX";
constexpr const char* KernelDebugFileName = "TessaryX.debug";
constexpr const char* DraftoraFileName = "Draftora";
constexpr const char* RunvistaFileName = "Runvista";
constexpr const char* SymbrixFileName = "Symbrix";
constexpr const char* VantrelKernelFileName = "VantrelKernel";
constexpr const char* VantrelPlayerFileName = "VantrelPlayer";
constexpr const char* DraftoraAppId = "QorDraftora.13.1";
constexpr const char* RunvistaAppId = "QorRunvista.13.1";
constexpr const char* HyperlinkColor = "#003CAF";
constexpr const char* GraphicTextDefaultFontName = "Arial";
constexpr const char* TextEditDefaultFontName = "Courier New";
}  // namespace Qor
