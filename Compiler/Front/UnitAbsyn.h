#pragma once
// UnitAbsyn: the vocabulary of unit checking. Units of store locations
// (unspecified, or specified by rational base-unit exponents and unknown
// units), unit terms over locations, the unit store, the store of one
// instantiation and the checker's verdict. The store's slot array and the
// instantiation's location table are the only mutable objects: both are
// shared by every value that holds them and written in place.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Front/DAE.h"
#include "Util/BaseHashTable.h"
#include "Util/Union.h"

namespace UnitAbsyn {

// A rational exponent: numerator and denominator as the rational operations
// leave them (reduced by a gcd that may be negative; zero is 0/1).
struct rational {
  std::int64_t num = 0;
  std::int64_t den = 1;
  QOR_FIELDS(rational, num, den)
};
// (ad + cb)/(bd), (ad - cb)/(bd), (ac)/(bd), (ad)/(bc), reduced by MRozo's
// arithmetic with -1 kept as 1/-1. Both parts 0 raises DivisionByZero; an
// unreduced part outside 64 bits raises InvalidArgument.
rational addRational(const rational& a, const rational& b);
rational subRational(const rational& a, const rational& b);
rational multRational(const rational& a, const rational& b);
rational divRational(const rational& a, const rational& b);
bool rationalEqual(const rational& a, const rational& b);  // parts compared as they stand

// An unknown unit: a name and the store location holding its unit (0 while
// it has none).
struct typeParameter {
  std::string name;
  std::int64_t location = 0;
  QOR_FIELDS(typeParameter, name, location)
};

struct specUnit {
  std::vector<std::pair<rational, typeParameter>> typeParameters;
  std::vector<rational> units;  // exponents of the base units, in the unit parser's order
};

struct UNSPECIFIED;
struct SPECIFIED;
struct unit : Union<unit, UNSPECIFIED, SPECIFIED> {
  using Union::Union;
};
struct UNSPECIFIED {
  QOR_FIELDS(UNSPECIFIED)
};
struct SPECIFIED {
  specUnit specUnit_;
  QOR_FIELDS(SPECIFIED, specUnit_)
};

struct ADD;
struct SUB;
struct MUL;
struct DIV;
struct EQUALITY;
struct LOCATION;
struct POW;
struct unitTerm : Union<unitTerm, ADD, SUB, MUL, DIV, EQUALITY, LOCATION, POW> {
  using Union::Union;
};
struct ADD {
  unitTerm term1;
  unitTerm term2;
  DAE::exp origExp;
  QOR_FIELDS(ADD, term1, term2, origExp)
};
struct SUB {
  unitTerm term1;
  unitTerm term2;
  DAE::exp origExp;
  QOR_FIELDS(SUB, term1, term2, origExp)
};
struct MUL {
  unitTerm term1;
  unitTerm term2;
  DAE::exp origExp;
  QOR_FIELDS(MUL, term1, term2, origExp)
};
struct DIV {
  unitTerm term1;
  unitTerm term2;
  DAE::exp origExp;
  QOR_FIELDS(DIV, term1, term2, origExp)
};
struct EQUALITY {
  unitTerm term1;
  unitTerm term2;
  DAE::exp origExp;
  QOR_FIELDS(EQUALITY, term1, term2, origExp)
};
struct LOCATION {
  std::int64_t location = 0;
  DAE::exp origExp;
  QOR_FIELDS(LOCATION, location, origExp)
};
struct POW {
  unitTerm term1;
  rational exponent;
  DAE::exp origExp;
  QOR_FIELDS(POW, term1, exponent, origExp)
};

// Location n (from 1) is slot n; slots after `count` are free.
struct store {
  std::shared_ptr<std::vector<std::optional<unit>>> slots;
  std::int64_t count = 0;
};

using locationTable = BaseHashTable::HashTable<DAE::componentRef, std::int64_t>;

struct CONSISTENT;
struct INCONSISTENT;
struct unitCheckResult : Union<unitCheckResult, CONSISTENT, INCONSISTENT> {
  using Union::Union;
};
struct CONSISTENT {
  QOR_FIELDS(CONSISTENT)
};
struct INCONSISTENT {
  specUnit unit1;
  specUnit unit2;
  QOR_FIELDS(INCONSISTENT, unit1, unit2)
};

struct NOSTORE;
struct INSTSTORE;
struct instStore : Union<instStore, NOSTORE, INSTSTORE> {
  using Union::Union;
};
struct NOSTORE {
  QOR_FIELDS(NOSTORE)
};
struct INSTSTORE {
  UnitAbsyn::store store;
  locationTable locations;
  std::optional<unitCheckResult> checkResult;
  QOR_FIELDS(INSTSTORE, store, locations, checkResult)
};

struct matched {};
std::optional<matched> match_UNSPECIFIED(const unit& u);
std::optional<specUnit> match_SPECIFIED(const unit& u);
std::pair<std::vector<std::pair<rational, typeParameter>>, std::vector<rational>> match_SPECUNIT(const specUnit& s);

}  // namespace UnitAbsyn
