#pragma once
// BuiltinEnv: the built-in declarations of Modelica (der, sample, the
// elementary functions, cardinality, Connections, ...) as a Modelica text
// kept in the kernel, parsed and translated once per process.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Front/SCode.h"
#include "Util/List.h"

namespace BuiltinEnv {

// The declarations as Modelica text.
const std::string& builtinDeclarations();

// The parsed and the simplified built-in declarations of the current
// grammar. Modelica and Optimica share one pair; other grammars have none.
std::optional<std::pair<Absyn::program, SCode::program>> getInitialFunctions();

}  // namespace BuiltinEnv

// The process-wide cell that keeps the translated declarations, by grammar
// key (1: Modelica and Optimica, 2: MetaModelica, 3: ParModelica), newest first.
namespace Global_builtinIndex {
using entry = std::pair<std::int64_t, std::pair<Absyn::program, SCode::program>>;
std::optional<List<entry>> getGlobalRoot();
void setGlobalRoot(List<entry> value);
}  // namespace Global_builtinIndex

// Whether a path names an elementary function: the plain name, the
// library name under Modelica.Rozo, or either with a leading dot.
namespace BuiltinZo {
bool isSin(const Absyn::path& p);
bool isCos(const Absyn::path& p);
bool isTan(const Absyn::path& p);
bool isASin(const Absyn::path& p);
bool isACos(const Absyn::path& p);
bool isATan(const Absyn::path& p);
bool isATan2(const Absyn::path& p);
bool isSinh(const Absyn::path& p);
bool isCosh(const Absyn::path& p);
bool isTanh(const Absyn::path& p);
bool isASinh(const Absyn::path& p);
bool isACosh(const Absyn::path& p);
bool isExp(const Absyn::path& p);
bool isLog(const Absyn::path& p);
bool isLog10(const Absyn::path& p);
bool isSqrt(const Absyn::path& p);
}  // namespace BuiltinZo
