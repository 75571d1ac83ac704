#include "Front/SCodeUtilZo.h"

namespace SCodeUtilZo {

using namespace SCode;

namespace {

const subMod* findSubMod(const List<subMod>& subs, const std::string& name) {
  for (const subMod& s : subs)
    if (s.ident == name) return &s;
  return nullptr;
}

bool isReactionRateName(const std::string& name) {
  return name == "__Vantrel_reactionrate" || name == "__Quintor_reactionrate";
}

}  // namespace

std::optional<mod_> getNamedAnnotationMod(const mod_& annotation, const std::string& name) {
  if (const MOD* m = annotation.get<MOD>())
    if (const subMod* s = findSubMod(m->submods, name)) return s->mod_;
  return std::nullopt;
}

std::optional<Absyn::exp> getNamedAnnotationModBindingExp(const mod_& annotation, const std::string& name) {
  return getOptionBindingExp(getNamedAnnotationMod(annotation, name));
}

std::optional<Absyn::exp> getOptionBindingExp(const std::optional<mod_>& mod) {
  if (mod)
    if (const MOD* m = mod->get<MOD>()) return m->binding;
  return std::nullopt;
}

// The search runs as a loop over the comments; each step is the check below.
std::optional<mod_> getNamedAnnotationComments(const List<comment>& comments, const std::string& name) {
  for (List<comment> rest = comments; !rest.empty(); rest = rest.tail()) {
    const comment& c = rest.head();
    if (!c.annotation) continue;
    const MOD* m = c.annotation->get<MOD>();
    if (!m) continue;
    if (const subMod* s = findSubMod(m->submods, name)) return s->mod_;
  }
  return std::nullopt;
}

std::optional<mod_> getNamedAnnotationsOptionSubModCheck(const List<comment>& comments, const std::string& name,
                                                         const std::optional<subMod>& found) {
  if (found) return found->mod_;
  return getNamedAnnotationComments(comments, name);
}

std::optional<mod_> getQuintorReactionRateModificationValue(const mod_& mod) {
  if (const MOD* m = mod.get<MOD>()) return getQuintorReactionRateModificationValueSubs(m->submods);
  return std::nullopt;
}

std::optional<mod_> getQuintorReactionRateModificationValueSubs(const List<subMod>& subs) {
  for (const subMod& s : subs) {
    if (!isReactionRateName(s.ident)) continue;
    const MOD* m = s.mod_.get<MOD>();
    if (!m || !m->binding) continue;
    const Absyn::BOOL* b = m->binding->get<Absyn::BOOL>();
    if (b && b->value) return s.mod_;
  }
  return std::nullopt;
}

}  // namespace SCodeUtilZo
