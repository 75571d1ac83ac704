#pragma once
// The Dialog(...) annotation of an element of a generated FMU wrapper, the
// dialog groups the wrappers use, and the singleton type descriptors of the
// FMU importer.

#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>

class FMUDialogAnnotation {
public:
  // The sort key of the next annotation made; the globals below take 0 to 12.
  static std::atomic<std::uint64_t> nextSortKey;

  FMUDialogAnnotation(const QString& tab, const QString& group, int visibility,
                      const std::optional<QString>& enable = std::nullopt);
  // "Dialog(...)" with what applies, or an empty string.
  QString toString() const;

  std::uint64_t sortKey;
  QString tab;
  QString group;
  int visibility;  // 0 hidden, 1 default, 2 shown
  QString enable;  // null when there is no condition
};

extern const FMUDialogAnnotation DIALOG_ANNOTATION_MAIN;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FIXED_START;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_NONFIXED_START;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_INITIAL_EXACT;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_INITIAL_APPROX;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FINAL_CONSTANT;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_WRAPPER_FILTERS;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_MAIN;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_PARAMETERS;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_LOGGING_CATEGORIES;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_FMU_INTERNAL;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_CO_SIMULATION;
extern const FMUDialogAnnotation DIALOG_ANNOTATION_CO_SIMULATION_STEP;

// Type descriptors: one instance each, made on first use.
class FMIType {
public:
  virtual ~FMIType() = default;
  virtual QString name() const = 0;
};
#define QOR_FMI_TYPE(Class, Name)                                  \
  class Class : public FMIType {                                   \
  public:                                                          \
    static Class* getInstancePtr();                                \
    QString name() const override { return QStringLiteral(Name); } \
  };
QOR_FMI_TYPE(FMIBaseTypeReal, "Real")
QOR_FMI_TYPE(FMIBaseTypeInt, "Integer")
QOR_FMI_TYPE(FMIBaseTypeBool, "Boolean")
QOR_FMI_TYPE(FMIBaseTypeStr, "String")
QOR_FMI_TYPE(FMIBaseTypeEnum, "Enumeration")
QOR_FMI_TYPE(FMIModelicaReal, "Real")
QOR_FMI_TYPE(FMIModelicaInteger, "Integer")
QOR_FMI_TYPE(FMIModelicaBoolean, "Boolean")
QOR_FMI_TYPE(FMIModelicaString, "String")
#undef QOR_FMI_TYPE

namespace FMIBaseType {
extern FMIType* const REAL;
extern FMIType* const INT;
extern FMIType* const BOOL;
extern FMIType* const STR;
extern FMIType* const ENUM;
}  // namespace FMIBaseType
namespace FMIModelicaType {
extern FMIType* const REAL;
extern FMIType* const INT;
extern FMIType* const BOOL;
extern FMIType* const STR;
}  // namespace FMIModelicaType
