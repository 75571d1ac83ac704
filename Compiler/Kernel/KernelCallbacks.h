#pragma once
// How the kernel's class-based code reaches back into the kernel's modules:
// modules register functions under fixed names during start-up; the functions
// below look their callback up once and keep it. Also the small conversions
// between kernel values and plain C or Qt values, and the SAT-solver binding.

#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Util/List.h"
#include "Util/Union.h"

namespace KernelCallbacks {
// The signatures of the named callbacks.
using AddMessage = std::function<void(int id, int kind, int severity, const std::string& message,
                                      const List<std::string>& tokens)>;
using AddSourceMessage =
    std::function<void(int id, int kind, int severity, int startLine, int startColumn, int endLine, int endColumn,
                       bool readOnly, const std::string& fileName, const std::string& message,
                       const List<std::string>& tokens)>;
using GetNumErrorMessages = std::function<int()>;
using GetMessagePresent = std::function<bool(int id)>;
using Absolute = std::function<std::string(const std::string&)>;
using SetApplicationPath = std::function<void(const Absolute& absolute, const std::string& directory)>;
using GetKernelSessionFilename = std::function<std::optional<std::string>()>;

// Registers (or replaces) the callback under `name`. Callers that already
// looked a name up keep the function they found.
void registerCallback(const std::string& name, std::any function);
// The callback registered under `name`; InternalFailure when none was.
const std::any& lookup(const std::string& name);
}  // namespace KernelCallbacks

void c_add_message(int id, int kind, int severity, const char* message, const char** tokens, int nTokens);
void c_add_source_message(void* ignored, int id, int kind, int severity, const char* message, const char** tokens,
                          int nTokens, int startLine, int startColumn, int endLine, int endColumn, int isReadOnly,
                          const char* fileName);
int num_error_messages();
int error_message_id_present(int id);

List<std::string> charpp_to_kernel_string_list(const char** strings, int count);
QStringList kernelStringListToQStringList(const List<std::string>& list);
QList<std::pair<QString, QString>> kernelPairListToQListQPair(const List<std::pair<std::string, std::string>>& list);
std::string QStringToKernelString(const QString& text);
// Kernel strings decode as UTF-8 up to their first zero byte.
QString kernelStringToQString(const std::string& text);

void Sandbox_kernel_setApplicationPath(const QString& directory);
QString Sandbox_kernel_getKernelSessionFilename();

// SAT problems in conjunctive normal form: variables 1..n, a literal v means
// variable v is true, -v that it is false.
namespace SatResultDetail {
struct Unsatisfiable;
struct Unknown;
struct Satisfiable;
}  // namespace SatResultDetail
struct SatResult : Union<SatResult, SatResultDetail::Unsatisfiable, SatResultDetail::Unknown,
                         SatResultDetail::Satisfiable> {
  using Union::Union;
};
namespace SatResultDetail {
struct Unsatisfiable {
  QOR_FIELDS(Unsatisfiable)
};
struct Unknown {
  std::string reason;
  QOR_FIELDS(Unknown, reason)
};
struct Satisfiable {
  // Element i-1 is the value of variable i. A list rather than an array:
  // Array<bool> would sit on std::vector<bool>, whose elements are proxies.
  List<bool> model;
  QOR_FIELDS(Satisfiable, model)
};
}  // namespace SatResultDetail

SatResult CaDiCaL_solve(int n, const List<List<int64_t>>& clauses);

namespace CaDiCaL {
class Solver;
}
// The clause-adding steps on a given solver: one clause (its literals, then
// 0), or every clause of a list.
void CaDiCaL_addClause(CaDiCaL::Solver& solver, const List<int64_t>& clause);
void CaDiCaL_addClauses(CaDiCaL::Solver& solver, const List<List<int64_t>>& clauses);
