#pragma once
// AbsynCompare: comparisons and hashes of abstract syntax that differ from the
// derived structural ones: paths with or without a leading dot, integer and
// real literals of equal value, component references, type specifications,
// imports, and the hash of a path for the kernel's tables.

#include <cstdint>

#include "Front/Absyn.h"

namespace AbsynCompare {

// Mix of two hash values below 2^30: ((b << 13) | (b >> 19)) ^ a, low 30 bits.
std::int64_t hashMix(std::int64_t a, std::int64_t b);

bool pathEqualIgnoreFQ(const Absyn::path& a, const Absyn::path& b);
int pathCompareIgnoreFQ(const Absyn::path& a, const Absyn::path& b);
int lexicalPathCompare(const Absyn::path& a, const Absyn::path& b);
bool expEqual(const Absyn::exp& a, const Absyn::exp& b);
bool subscriptEqual(const Absyn::subscript& a, const Absyn::subscript& b);
bool subscriptsEqual(const List<Absyn::subscript>& a, const List<Absyn::subscript>& b);
bool withinEqual(const Absyn::within& a, const Absyn::within& b);
// Hash of one identifier (30 bits).
std::int64_t identHash(const std::string& s);
std::int64_t hashPath(const Absyn::path& p);
// The hash modulo m, made non-negative; m = 0 is a division failure.
std::int64_t pathHashMod(const Absyn::path& p, std::int64_t m);
bool directionEqual(Absyn::direction a, Absyn::direction b);
bool crefEqual(const Absyn::componentRef& a, const Absyn::componentRef& b);
int crefCompare(const Absyn::componentRef& a, const Absyn::componentRef& b);
bool optArrayDimEqual(const std::optional<Absyn::arrayDim>& a, const std::optional<Absyn::arrayDim>& b);
bool typeSpecsEqual(const List<Absyn::typeSpec>& a, const List<Absyn::typeSpec>& b);
bool typeSpecEqual(const Absyn::typeSpec& a, const Absyn::typeSpec& b);
bool importEqual(const Absyn::import& a, const Absyn::import& b);
bool innerOuterEqual(Absyn::innerOuter a, Absyn::innerOuter b);

}  // namespace AbsynCompare
