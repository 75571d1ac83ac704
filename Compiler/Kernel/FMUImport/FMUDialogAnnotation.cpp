#include "Kernel/FMUImport/FMUDialogAnnotation.h"

#include <QStringList>

#include "Kernel/FMUImport/ModelicaString.h"

QString ModelicaString::escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"')) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}
QString ModelicaString::quote(const QString& text) { return QStringLiteral("\"%1\"").arg(escape(text)); }
QString ModelicaString::quote(const char* utf8) { return quote(QString::fromUtf8(utf8)); }

constinit std::atomic<std::uint64_t> FMUDialogAnnotation::nextSortKey{0};

FMUDialogAnnotation::FMUDialogAnnotation(const QString& tab_, const QString& group_, int visibility_,
                                         const std::optional<QString>& enable_)
    : sortKey(nextSortKey++), tab(tab_), group(group_), visibility(visibility_), enable(enable_.value_or(QString())) {}

QString FMUDialogAnnotation::toString() const {
  QStringList parts;
  if (visibility == 0) parts << QStringLiteral("__Vantrel_show=false");
  if (visibility == 2) parts << QStringLiteral("__Vantrel_show=true");
  if (!enable.isNull()) parts << QStringLiteral("enable=%1").arg(enable);
  if (!tab.isEmpty()) parts << QStringLiteral("tab=%1").arg(ModelicaString::quote(tab));
  if (!group.isEmpty()) parts << QStringLiteral("group=%1").arg(ModelicaString::quote(group));
  return parts.isEmpty() ? QString() : QStringLiteral("Dialog(%1)").arg(parts.join(QStringLiteral(", ")));
}

// In this order: the sort keys 0 to 12 follow the definition order.
const FMUDialogAnnotation DIALOG_ANNOTATION_MAIN("", "", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FIXED_START("General", "Fixed start values", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_NONFIXED_START("General", "Non-fixed start values", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_INITIAL_EXACT("General", "Exact initial conditions", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_INITIAL_APPROX("General", "Approximate initial conditions", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FINAL_CONSTANT("General", "Constants", 2, QStringLiteral("false"));
const FMUDialogAnnotation DIALOG_ANNOTATION_WRAPPER_FILTERS("Wrapper", "Input and output filters", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_MAIN("FMU", "", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_PARAMETERS("FMU", "Parameters", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_LOGGING_CATEGORIES("FMU", "Logging categories", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_INTERNAL("Vantrel Internal", "Internal", 0, QStringLiteral("false"));
const FMUDialogAnnotation DIALOG_ANNOTATION_CO_SIMULATION("Co-Simulation", "", 1);
const FMUDialogAnnotation DIALOG_ANNOTATION_CO_SIMULATION_STEP("Co-Simulation", "", 1,
                                                               QStringLiteral("not useTriggerInput_"));

#define QOR_FMI_INSTANCE(Class)    \
  Class* Class::getInstancePtr() { \
    static Class instance;         \
    return &instance;              \
  }
QOR_FMI_INSTANCE(FMIBaseTypeReal)
QOR_FMI_INSTANCE(FMIBaseTypeInt)
QOR_FMI_INSTANCE(FMIBaseTypeBool)
QOR_FMI_INSTANCE(FMIBaseTypeStr)
QOR_FMI_INSTANCE(FMIBaseTypeEnum)
QOR_FMI_INSTANCE(FMIModelicaReal)
QOR_FMI_INSTANCE(FMIModelicaInteger)
QOR_FMI_INSTANCE(FMIModelicaBoolean)
QOR_FMI_INSTANCE(FMIModelicaString)
#undef QOR_FMI_INSTANCE

FMIType* const FMIBaseType::REAL = FMIBaseTypeReal::getInstancePtr();
FMIType* const FMIBaseType::INT = FMIBaseTypeInt::getInstancePtr();
FMIType* const FMIBaseType::BOOL = FMIBaseTypeBool::getInstancePtr();
FMIType* const FMIBaseType::STR = FMIBaseTypeStr::getInstancePtr();
FMIType* const FMIBaseType::ENUM = FMIBaseTypeEnum::getInstancePtr();
FMIType* const FMIModelicaType::REAL = FMIModelicaReal::getInstancePtr();
FMIType* const FMIModelicaType::INT = FMIModelicaInteger::getInstancePtr();
FMIType* const FMIModelicaType::BOOL = FMIModelicaBoolean::getInstancePtr();
FMIType* const FMIModelicaType::STR = FMIModelicaString::getInstancePtr();
