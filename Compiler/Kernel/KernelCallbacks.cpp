#include "Kernel/KernelCallbacks.h"

#include <cadical.hpp>
#include <map>
#include <mutex>

#include "Util/Failure.h"

namespace KernelCallbacks {
namespace {
std::map<std::string, std::any>& registry() {
  static std::map<std::string, std::any> r;
  return r;
}
std::mutex registryMutex;
}  // namespace

void registerCallback(const std::string& name, std::any function) {
  std::lock_guard<std::mutex> lock(registryMutex);
  registry()[name] = std::move(function);
}

const std::any& lookup(const std::string& name) {
  std::lock_guard<std::mutex> lock(registryMutex);
  auto it = registry().find(name);
  if (it == registry().end()) throw InternalFailure("No kernel callback registered as " + name);
  return it->second;  // map nodes are stable: the reference stays valid
}
}  // namespace KernelCallbacks

using namespace KernelCallbacks;

void c_add_message(int id, int kind, int severity, const char* message, const char** tokens, int nTokens) {
  static const AddMessage f = std::any_cast<AddMessage>(lookup("ErrorExt.addMessage"));
  f(id, kind, severity, message ? message : "", charpp_to_kernel_string_list(tokens, nTokens));
}

void c_add_source_message(void*, int id, int kind, int severity, const char* message, const char** tokens,
                          int nTokens, int startLine, int startColumn, int endLine, int endColumn, int isReadOnly,
                          const char* fileName) {
  static const AddSourceMessage f = std::any_cast<AddSourceMessage>(lookup("ErrorExt.addSourceMessage"));
  f(id, kind, severity, startLine, startColumn, endLine, endColumn, isReadOnly != 0, fileName ? fileName : "",
    message ? message : "", charpp_to_kernel_string_list(tokens, nTokens));
}

int num_error_messages() {
  static const GetNumErrorMessages f = std::any_cast<GetNumErrorMessages>(lookup("ErrorExt.getNumErrorMessages"));
  int n = f();
  return n < 0 ? -1 : n;
}

int error_message_id_present(int id) {
  static const GetMessagePresent f = std::any_cast<GetMessagePresent>(lookup("ErrorExt.getMessagePresent"));
  return f(id) ? 1 : 0;
}

List<std::string> charpp_to_kernel_string_list(const char** strings, int count) {
  List<std::string>::Builder b;
  for (int i = 0; i < count; ++i) b.push_back(strings[i] ? std::string(strings[i]) : std::string());
  return b.finish();
}

QString kernelStringToQString(const std::string& text) {
  const size_t nul = text.find('\0');
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(nul == std::string::npos ? text.size() : nul));
}

QStringList kernelStringListToQStringList(const List<std::string>& list) {
  QStringList out;
  for (const std::string& s : list) out << kernelStringToQString(s);
  return out;
}

QList<std::pair<QString, QString>> kernelPairListToQListQPair(const List<std::pair<std::string, std::string>>& list) {
  QList<std::pair<QString, QString>> out;
  for (const auto& p : list) out.append({kernelStringToQString(p.first), kernelStringToQString(p.second)});
  return out;
}

std::string QStringToKernelString(const QString& text) { return text.toUtf8().toStdString(); }

void Sandbox_kernel_setApplicationPath(const QString& directory) {
  static const SetApplicationPath f = std::any_cast<SetApplicationPath>(lookup("Sandbox.setApplicationPath"));
  static const Absolute absolute = std::any_cast<Absolute>(lookup("MPath.absolute"));
  f(absolute, QStringToKernelString(directory));
}

QString Sandbox_kernel_getKernelSessionFilename() {
  static const GetKernelSessionFilename f =
      std::any_cast<GetKernelSessionFilename>(lookup("Sandbox.getKernelSessionFilename"));
  std::optional<std::string> name = f();
  return name ? kernelStringToQString(*name) : QString();
}

void CaDiCaL_addClause(CaDiCaL::Solver& solver, const List<int64_t>& clause) {
  for (int64_t lit : clause) solver.add(static_cast<int>(lit));
  solver.add(0);
}
void CaDiCaL_addClauses(CaDiCaL::Solver& solver, const List<List<int64_t>>& clauses) {
  for (const List<int64_t>& c : clauses) CaDiCaL_addClause(solver, c);
}

SatResult CaDiCaL_solve(int n, const List<List<int64_t>>& clauses) {
  // The solver stops the process on a literal it cannot take: check first.
  for (const List<int64_t>& clause : clauses)
    for (int64_t lit : clause)
      if (lit == 0 || lit > n || lit < -int64_t(n))
        throw InvalidArgument("CaDiCaL_solve: literal " + std::to_string(lit) + " outside the variables 1.." +
                              std::to_string(n));
  CaDiCaL::Solver solver;
  if (n > 0) solver.reserve(n);
  CaDiCaL_addClauses(solver, clauses);
  switch (solver.solve()) {
    case 10: {
      List<bool>::Builder model;
      for (int i = 1; i <= n; ++i) {
        int v = solver.val(i);
        if (v == 0) fail("CaDiCaL returned invalid value of assignment.");
        model.push_back(v > 0);
      }
      return SatResultDetail::Satisfiable{model.finish()};
    }
    case 20:
      return SatResultDetail::Unsatisfiable{};
    default:
      return SatResultDetail::Unknown{"Unknown reason."};
  }
}
