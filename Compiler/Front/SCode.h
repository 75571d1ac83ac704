#pragma once
// SCode: the simplified-code form of classes. So far only the class
// restrictions, which the class-restriction states start from.

#include "Util/Union.h"

namespace SCode {

struct FR_NORMAL_FUNCTION; struct FR_EXTERNAL_FUNCTION; struct FR_OPERATOR_FUNCTION; struct FR_RECORD_CONSTRUCTOR;
struct functionRestriction : Union<functionRestriction, FR_NORMAL_FUNCTION, FR_EXTERNAL_FUNCTION,
                                   FR_OPERATOR_FUNCTION, FR_RECORD_CONSTRUCTOR> {
  using Union::Union;
};
// impure: the source declared the function impure.
struct FR_NORMAL_FUNCTION { bool impure = false; QOR_FIELDS(FR_NORMAL_FUNCTION, impure) };
struct FR_EXTERNAL_FUNCTION { bool impure = false; QOR_FIELDS(FR_EXTERNAL_FUNCTION, impure) };
struct FR_OPERATOR_FUNCTION { QOR_FIELDS(FR_OPERATOR_FUNCTION) };
struct FR_RECORD_CONSTRUCTOR { QOR_FIELDS(FR_RECORD_CONSTRUCTOR) };

struct R_CLASS; struct R_OPTIMIZATION; struct R_MODEL; struct R_RECORD; struct R_BLOCK; struct R_CONNECTOR;
struct R_OPERATOR; struct R_TYPE; struct R_PACKAGE; struct R_FUNCTION; struct R_ENUMERATION;
struct R_PREDEFINED_INTEGER; struct R_PREDEFINED_REAL; struct R_PREDEFINED_STRING; struct R_PREDEFINED_BOOLEAN;
struct R_PREDEFINED_TERNARY; struct R_PREDEFINED_ENUMERATION; struct R_PREDEFINED_CLOCK;
struct restriction
    : Union<restriction, R_CLASS, R_OPTIMIZATION, R_MODEL, R_RECORD, R_BLOCK, R_CONNECTOR, R_OPERATOR, R_TYPE,
            R_PACKAGE, R_FUNCTION, R_ENUMERATION, R_PREDEFINED_INTEGER, R_PREDEFINED_REAL, R_PREDEFINED_STRING,
            R_PREDEFINED_BOOLEAN, R_PREDEFINED_TERNARY, R_PREDEFINED_ENUMERATION, R_PREDEFINED_CLOCK> {
  using Union::Union;
};
struct R_CLASS { QOR_FIELDS(R_CLASS) };
struct R_OPTIMIZATION { QOR_FIELDS(R_OPTIMIZATION) };
struct R_MODEL { QOR_FIELDS(R_MODEL) };
struct R_RECORD { bool operatorRecord = false; QOR_FIELDS(R_RECORD, operatorRecord) };
struct R_BLOCK { QOR_FIELDS(R_BLOCK) };
struct R_CONNECTOR { bool expandable = false; QOR_FIELDS(R_CONNECTOR, expandable) };
struct R_OPERATOR { QOR_FIELDS(R_OPERATOR) };
struct R_TYPE { QOR_FIELDS(R_TYPE) };
struct R_PACKAGE { QOR_FIELDS(R_PACKAGE) };
struct R_FUNCTION { SCode::functionRestriction functionKind; QOR_FIELDS(R_FUNCTION, functionKind) };
struct R_ENUMERATION { QOR_FIELDS(R_ENUMERATION) };
struct R_PREDEFINED_INTEGER { QOR_FIELDS(R_PREDEFINED_INTEGER) };
struct R_PREDEFINED_REAL { QOR_FIELDS(R_PREDEFINED_REAL) };
struct R_PREDEFINED_STRING { QOR_FIELDS(R_PREDEFINED_STRING) };
struct R_PREDEFINED_BOOLEAN { QOR_FIELDS(R_PREDEFINED_BOOLEAN) };
struct R_PREDEFINED_TERNARY { QOR_FIELDS(R_PREDEFINED_TERNARY) };
struct R_PREDEFINED_ENUMERATION { QOR_FIELDS(R_PREDEFINED_ENUMERATION) };
struct R_PREDEFINED_CLOCK { QOR_FIELDS(R_PREDEFINED_CLOCK) };

}  // namespace SCode
