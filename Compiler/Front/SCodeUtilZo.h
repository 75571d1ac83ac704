#pragma once
// SCodeUtilZo: named entries of annotations in simplified code. An annotation
// is a modification whose sub-modifications are its entries; an entry's value
// is the binding after "=". Names are matched exactly (case-sensitive), the
// first match wins; a missing answer is no result, never a failure.

#include <optional>
#include <string>

#include "Front/SCode.h"

namespace SCodeUtilZo {

// The modification of the first entry with this name.
std::optional<SCode::mod_> getNamedAnnotationMod(const SCode::mod_& annotation, const std::string& name);
// The value of the first entry with this name ("Evaluate = true" gives true).
std::optional<Absyn::exp> getNamedAnnotationModBindingExp(const SCode::mod_& annotation, const std::string& name);
// The binding of a modification, when it has one.
std::optional<Absyn::exp> getOptionBindingExp(const std::optional<SCode::mod_>& mod);
// The entry's modification in the first comment whose annotation has it.
std::optional<SCode::mod_> getNamedAnnotationComments(const List<SCode::comment>& comments, const std::string& name);
// One step of that search: the found entry, else the search of the remaining comments.
std::optional<SCode::mod_> getNamedAnnotationsOptionSubModCheck(const List<SCode::comment>& comments,
                                                                const std::string& name,
                                                                const std::optional<SCode::subMod>& found);
// The reaction-rate entry set to true, when present.
std::optional<SCode::mod_> getQuintorReactionRateModificationValue(const SCode::mod_& mod);
std::optional<SCode::mod_> getQuintorReactionRateModificationValueSubs(const List<SCode::subMod>& subs);

}  // namespace SCodeUtilZo
