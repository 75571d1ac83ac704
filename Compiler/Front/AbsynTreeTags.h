#pragma once
// The tag vocabularies of the generic syntax tree, as X-macro lists: type tags
// (one per basic type, container and syntax type) and constructor tags (one per
// constructor of a syntax variant type, grouped by type).

#define QOR_ABSYNTREE_TYPS(X)                                                                                          \
  X(T_float)                                                                                                           \
  X(T_int) X(T_string) X(T_bool) X(T_ternary) X(T_option) X(T_list) X(T_tuple) X(T_int64) X(T_redeclareKeywords)       \
      X(T_flowStream) X(T_each) X(T_lineEnding) X(T_fileInfo) X(T_info) X(T_ident) X(T_reductionIterType)              \
          X(T_innerOuter) X(T_path) X(T_operator) X(T_direction) X(T_variability) X(T_functionPurity)                  \
              X(T_functionRestriction) X(T_restriction) X(T_groupImport) X(T_import) X(T_algorithm) X(T_algorithmItem) \
                  X(T_annotation) X(T_arrayDim) X(T_classDef) X(T_classPart) X(T_class_) X(T_codeNode) X(T_comment)    \
                      X(T_component) X(T_componentItem) X(T_componentRef) X(T_constrainClass) X(T_element)             \
                          X(T_elementArg) X(T_elementAttributes) X(T_elementItem) X(T_elementSpec) X(T_enumDef)        \
                              X(T_enumLiteral) X(T_eqMod) X(T_equation) X(T_equationItem) X(T_exp) X(T_externalDecl)   \
                                  X(T_forIterator) X(T_forIterators) X(T_functionArgs) X(T_modification) X(T_namedArg) \
                                      X(T_subscript) X(T_typeSpec) X(T_ref_) X(T_within) X(T_program) X(T_msg)

#define QOR_ABSYNTREE_CTRS(X)                                                                                          \
  X(C_REDECLARE)                                                                                                       \
  X(C_REPLACEABLE) X(C_REDECLARE_REPLACEABLE) X(C_FLOW) X(C_STREAM) X(C_NOT_FLOW_STREAM) X(C_EACH) X(C_NON_EACH) X(    \
      C_Windows) X(C_Unix) X(C_COMBINE) X(C_THREAD) X(C_INNER) X(C_OUTER) X(C_INNER_OUTER) X(C_NOT_INNER_OUTER)        \
      X(C_QUALIFIED) X(C_IDENT) X(C_FULLYQUALIFIED) X(C_ADD) X(C_SUB) X(C_MUL) X(C_DIV) X(C_POW) X(C_UPLUS) X(         \
          C_UMINUS) X(C_ADD_EW) X(C_SUB_EW) X(C_MUL_EW) X(C_DIV_EW) X(C_POW_EW) X(C_UPLUS_EW) X(C_UMINUS_EW) X(C_AND)  \
          X(C_OR) X(C_NOT) X(C_LESS) X(C_LESSEQ) X(C_GREATER) X(C_GREATEREQ) X(C_EQUAL) X(C_NEQUAL) X(C_INPUT) X(      \
              C_OUTPUT) X(C_BIDIR) X(C_VAR) X(C_DISCRETE) X(C_PARAM) X(C_CONST) X(C_PURE) X(C_IMPURE) X(C_NO_PURITY)   \
              X(C_FR_NORMAL_FUNCTION) X(C_FR_OPERATOR_FUNCTION) X(C_R_CLASS) X(C_R_OPTIMIZATION) X(C_R_MODEL) X(       \
                  C_R_RECORD) X(C_R_BLOCK) X(C_R_CONNECTOR) X(C_R_EXP_CONNECTOR) X(C_R_TYPE)                           \
                  X(C_R_PACKAGE) X(C_R_FUNCTION) X(C_R_OPERATOR) X(C_R_OPERATOR_RECORD) X(C_R_ENUMERATION) X(          \
                      C_R_PREDEFINED_INTEGER) X(C_R_PREDEFINED_REAL)                                                   \
                      X(C_R_PREDEFINED_STRING) X(C_R_PREDEFINED_BOOLEAN) X(C_R_PREDEFINED_TERNARY) X(                  \
                          C_R_PREDEFINED_ENUMERATION) X(C_R_PREDEFINED_CLOCK) X(C_R_UNIONTYPE)                         \
                          X(C_R_METARECORD) X(C_GROUP_IMPORT_NAME) X(C_GROUP_IMPORT_RENAME) X(C_NAMED_IMPORT) X(       \
                              C_QUAL_IMPORT) X(C_UNQUAL_IMPORT)                                                        \
                              X(C_GROUP_IMPORT) X(C_ALG_ASSIGN) X(C_ALG_IF) X(C_ALG_FOR) X(                            \
                                  C_ALG_WHILE) X(C_ALG_WHEN_A) X(C_ALG_NORETCALL) X(C_ALG_RETURN) X(C_ALG_BREAK)       \
                                  X(C_ALG_CONTINUE) X(C_ALGORITHMITEM) X(C_ALGORITHMITEMCOMMENT) X(C_PARTS) X(         \
                                      C_DERIVED) X(C_ENUMERATION) X(C_OVERLOAD) X(C_CLASS_EXTENDS)                     \
                                      X(C_PDER) X(C_PUBLIC) X(C_PROTECTED) X(C_CONSTRAINTS) X(C_EQUATIONS) X(          \
                                          C_INITIALEQUATIONS) X(C_ALGORITHMS) X(C_INITIALALGORITHMS)                   \
                                          X(C_EXTERNAL) X(C_C_TYPENAME) X(C_C_VARIABLENAME) X(C_C_EXPRESSION) X(       \
                                              C_C_MODIFICATION)                                                        \
                                              X(C_C_STR_EXPRESSION) X(C_C_STR_EQUATION) X(C_C_STR_ELEMENT) X(          \
                                                  C_C_STR_MODIFICATION) X(C_CREF_FULLYQUALIFIED)                       \
                                                  X(C_CREF_QUAL) X(C_CREF_IDENT) X(C_WILD) X(C_ALLWILD)                \
                                                      X(C_ELEMENT) X(C_DEFINEUNIT) X(C_TEXT) X(C_MODIFICATION) X(      \
                                                          C_REDECLARATION) X(C_ELEMENTITEM) X(C_LEXER_COMMENT)         \
                                                          X(C_CLASSDEF) X(C_EXTENDS) X(C_IMPORT) X(C_COMPONENTS) X(    \
                                                              C_ENUMLITERALS) X(C_ENUM_COLON) X(C_NOMOD) X(C_EQMOD)    \
                                                              X(C_EQ_IF) X(C_EQ_EQUALS) X(C_EQ_CONNECT) X(C_EQ_FOR) X( \
                                                                  C_EQ_WHEN_E) X(C_EQ_NORETCALL) X(C_EQUATIONITEM)     \
                                                                  X(C_EQUATIONITEMCOMMENT) X(C_INTEGER) X(C_REAL) X(   \
                                                                      C_CREF) X(C_STRING) X(C_BOOL) X(C_BINARY)        \
                                                                      X(C_UNARY)                                       \
                                                                          X(C_LBINARY) X(C_LUNARY) X(C_RELATION) X(    \
                                                                              C_IFEXP) X(C_CALL) X(C_PARTEVALFUNCTION) \
                                                                              X(C_ARRAY) X(C_MATRIX) X(C_RANGE) X(     \
                                                                                  C_TUPLE) X(C_END) X(C_CODE)          \
                                                                                  X(C_FUNCTIONARGS) X(C_FOR_ITER_FARG) \
                                                                                      X(C_NOSUB) X(C_SUBSCRIPT)        \
                                                                                          X(C_TPATH) X(C_TCOMPLEX) X(  \
                                                                                              C_RCR) X(C_RTS) X(C_RIM) \
                                                                                              X(C_WITHIN)              \
                                                                                                  X(C_TOP) X(C_MSG)    \
                                                                                                      X(C_NO_MSG)
