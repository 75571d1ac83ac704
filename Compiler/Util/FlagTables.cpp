// The tables of debug and configuration flags.
#include "Util/Flags.h"

namespace Flags {

namespace {

using ErrorTypes::translatable;

List<std::pair<std::string, std::int64_t>> grammarNames() {
  return {{"Modelica", 1}, {"MetaModelica", 2}, {"ParModelica", 3}, {"Optimica", 4}};
}
List<std::pair<std::string, std::int64_t>> stdNames() {
  return {{"1.x", 10}, {"2.x", 20}, {"3.0", 30}, {"3.1", 31}, {"3.2", 32}, {"3.3", 33}};
}
// One description shared by the alias-elimination modules of both lists.
const ErrorTypes::translatableContent& removeSimpleDescription() {
  static const ErrorTypes::translatableContent d = translatable{
      "Performs alias elimination and removes constant variables from the DAE, replacing all occurrences of the old "
      "variable reference with the new value (constants) or variable reference (alias elimination)."};
  return d;
}

}  // namespace

// ---- the debug flags ---------------------------------------------------------------
const debugFlag FAILTRACE{1, "failtrace", false, ErrorTypes::translatable{"Sets whether to print a failtrace or not."}};
const debugFlag CEVAL{2, "ceval", false, ErrorTypes::translatable{"Prints extra information from Ceval."}};
const debugFlag CHECK_BACKEND_DAE{
    3, "checkBackendDae", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named checkBackendDae."}};
const debugFlag PARMODAUTO{4, "parmodauto", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named parmodauto."}};
const debugFlag PTHREADS{5, "pthreads", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named pthreads."}};
const debugFlag EVENTS{6, "events", true, ErrorTypes::translatable{"Turns on/off events handling."}};
const debugFlag DUMP_INLINE_SOLVER{
    7, "dumpInlineSolver", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpInlineSolver."}};
const debugFlag EVALFUNC{8, "evalfunc", true, ErrorTypes::translatable{"Turns on/off symbolic function evaluation."}};
const debugFlag GEN{9, "gen", true,
                    ErrorTypes::translatable{
                        "Turns on/off dynamic loading of functions that are compiled during translation. Only enable "
                        "this if external functions are needed to calculate structural parameters or constants."}};
const debugFlag DYNLOAD{
    10, "dynload", false,
    ErrorTypes::translatable{"Display debug information about dynamic loading of compiled functions."}};
const debugFlag GENERATE_CODE_CHEAT{
    11, "generateCodeCheat", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named generateCodeCheat."}};
const debugFlag CGRAPH_GRAPH_VIZ_FILE{
    12, "cgraphGraphVizFile", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named cgraphGraphVizFile."}};
const debugFlag CGRAPH_GRAPH_VIZ_SHOW{
    13, "cgraphGraphVizShow", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named cgraphGraphVizShow."}};
const debugFlag USEDEP{14, "usedep", false,
                       ErrorTypes::translatable{"Enables the debug output or behaviour named usedep."}};
const debugFlag CHECK_DAECREF_TYPE{
    15, "checkDAECrefType", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named checkDAECrefType."}};
const debugFlag CHECK_ASUB{16, "checkASUB", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named checkASUB."}};
const debugFlag INSTANCE{17, "instance", false,
                         ErrorTypes::translatable{"Prints extra failtrace from InstanceHierarchy."}};
const debugFlag CACHE{18, "Cache", true, ErrorTypes::translatable{"Turns off the instantiation cache."}};
const debugFlag RML{19, "rml", false, ErrorTypes::translatable{"Converts Modelica-style arrays to lists."}};
const debugFlag TAIL{
    20, "tail", false,
    ErrorTypes::translatable{"Prints out a notification if tail recursion optimization has been applied."}};
const debugFlag LOOKUP{21, "lookup", false,
                       ErrorTypes::translatable{"Enables the debug output or behaviour named lookup."}};
const debugFlag PATTERNM_SKIP_FILTER_UNUSED_BINDINGS{22, "patternmSkipFilterUnusedBindings", false,
                                                     ErrorTypes::verbatim{""}};
const debugFlag PATTERNM_ALL_INFO{
    23, "patternmAllInfo", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named patternmAllInfo."}};
const debugFlag PATTERNM_DEAD_CODE_ELIMINIATION{
    24, "patternmDeadCodeEliminiation", true,
    ErrorTypes::translatable{"Performs dead code elimination in match-expressions."}};
const debugFlag PATTERNM_MOVE_LAST_EXP{
    25, "patternmMoveLastExp", true,
    ErrorTypes::translatable{"Optimization that moves the last assignment(s) into the result of a match-expression. "
                             "For example: equation c = fn(b); then c; => then fn(b);"}};
const debugFlag EXPERIMENTAL_REDUCTIONS{
    26, "experimentalReductions", false,
    ErrorTypes::translatable{"Turns on custom reduction functions (Osmarion extension)."}};
const debugFlag EVALPARAM{27, "evalparam", false, ErrorTypes::translatable{"Constant evaluates parameters if set."}};
const debugFlag TYPES{28, "types", false,
                      ErrorTypes::translatable{"Enables the debug output or behaviour named types."}};
const debugFlag SHOW_STATEMENT{29, "showStatement", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named showStatement."}};
const debugFlag DUMP{30, "dump", false, ErrorTypes::translatable{"Enables the debug output or behaviour named dump."}};
const debugFlag GRAPHVIZ{31, "graphviz", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named graphviz."}};
const debugFlag EXECSTAT{32, "execstat", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named execstat."}};
const debugFlag TRANSFORMSBEFOREDUMP{
    33, "transformsbeforedump", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named transformsbeforedump."}};
const debugFlag DAEDUMPGRAPHV{34, "daedumpgraphv", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named daedumpgraphv."}};
const debugFlag INTERACTIVE{35, "interactive", false,
                            ErrorTypes::translatable{"Starts vst as a server listening on the socket interface."}};
const debugFlag INTERACTIVE_CORBA{36, "interactiveCorba", false,
                                  ErrorTypes::translatable{"Starts vst as a server listening on the Corba interface."}};
const debugFlag INTERACTIVEDUMP{
    37, "interactivedump", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named interactivedump."}};
const debugFlag RELIDX{
    38, "relidx", false,
    ErrorTypes::verbatim{"Prints out debug information about relations, that are used as zero crossings."}};
const debugFlag DUMPREPL{39, "dumprepl", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named dumprepl."}};
const debugFlag DUMP_FPREPL{40, "dumpFPrepl", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dumpFPrepl."}};
const debugFlag DUMP_PARAMREPL{41, "dumpParamrepl", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named dumpParamrepl."}};
const debugFlag DUMP_PPREPL{42, "dumpPPrepl", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dumpPPrepl."}};
const debugFlag DUMP_EAREPL{43, "dumpEArepl", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dumpEArepl."}};
const debugFlag DEBUG_ALIAS{44, "debugAlias", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named debugAlias."}};
const debugFlag TEARINGDUMP{45, "tearingdump", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named tearingdump."}};
const debugFlag SYMJACDUMP{46, "symjacdump", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named symjacdump."}};
const debugFlag SYMJACDUMPVERBOSE{
    47, "symjacdumpverbose", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named symjacdumpverbose."}};
const debugFlag SYMJACDUMPEQN{48, "symjacdumpeqn", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named symjacdumpeqn."}};
const debugFlag SYMJACWARNINGS{49, "symjacwarnings", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named symjacwarnings."}};
const debugFlag DUMP_SPARSE_PATTERN{
    50, "dumpSparsePattern", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpSparsePattern."}};
const debugFlag DUMP_SPARSE_PATTERN_VERBOSE{
    51, "dumpSparsePatternVerbose", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpSparsePatternVerbose."}};
const debugFlag BLTDUMP{52, "bltdump", false,
                        ErrorTypes::translatable{"Enables the debug output or behaviour named bltdump."}};
const debugFlag DUMMYSELECT{53, "dummyselect", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dummyselect."}};
const debugFlag DUMPDAELOW{54, "dumpdaelow", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named dumpdaelow."}};
const debugFlag DUMPINDXDAE{55, "dumpindxdae", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dumpindxdae."}};
const debugFlag OPTDAEDUMP{56, "optdaedump", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named optdaedump."}};
const debugFlag EXEC_HASH{57, "execHash", false,
                          ErrorTypes::translatable{"Enables the debug output or behaviour named execHash."}};
const debugFlag PARAMDLOWDUMP{58, "paramdlowdump", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named paramdlowdump."}};
const debugFlag DUMP_ENCAPSULATE_WHEN_CONDITIONS{
    59, "dumpEncapsulateWhenConditions", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpEncapsulateWhenConditions."}};
const debugFlag ON_RELAXATION{60, "onRelaxation", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named onRelaxation."}};
const debugFlag SHORT_OUTPUT{61, "shortOutput", false,
                             ErrorTypes::translatable{"Enables short output of the simulate() command."}};
const debugFlag COUNT_OPERATIONS{
    62, "countOperations", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named countOperations."}};
const debugFlag CGRAPH{63, "cgraph", false, ErrorTypes::translatable{"Prints out connection graph information."}};
const debugFlag UPDMOD{64, "updmod", false, ErrorTypes::translatable{"Prints information about modification updates."}};
const debugFlag STATIC{65, "static", false,
                       ErrorTypes::translatable{"Enables extra debug output from the static elaboration."}};
const debugFlag TPL_PERF_TIMES{66, "tplPerfTimes", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named tplPerfTimes."}};
const debugFlag CHECK_SIMPLIFY{67, "checkSimplify", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named checkSimplify."}};
const debugFlag SCODE_INST{68, "scodeInst", false,
                           ErrorTypes::translatable{"Enables experimental SCode instantiation phase."}};
const debugFlag WRITE_TO_BUFFER{69, "writeToBuffer", false,
                                ErrorTypes::translatable{"Enables the debug output or behaviour named writeToBuffer."}};
const debugFlag BACKENDDAEINFO{70, "backenddaeinfo", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named backenddaeinfo."}};
const debugFlag GENDEBUGSYMBOLS{
    71, "gendebugsymbols", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named gendebugsymbols."}};
const debugFlag STATESELECTION{72, "stateselection", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named stateselection."}};
const debugFlag DUMPEQNINORDER{73, "dumpeqninorder", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named dumpeqninorder."}};
const debugFlag SYMBOLIC_INITIALIZATION{
    74, "symbolicInitialization", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named symbolicInitialization."}};
const debugFlag DUMPOPTINIT{75, "dumpoptinit", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named dumpoptinit."}};
const debugFlag SEMI_LINEAR{76, "semiLinear", false,
                            ErrorTypes::translatable{"Enables the debug output or behaviour named semiLinear."}};
const debugFlag UNCERTAINTIES{77, "uncertainties", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named uncertainties."}};
const debugFlag SHOW_START_ORIGIN{
    78, "showStartOrigin", false,
    ErrorTypes::translatable{"Enables dumping of the DAE startOrigin attribute of the variables."}};
const debugFlag DO_LINEAR_TEARING{
    79, "doLinearTearing", true,
    ErrorTypes::translatable{
        "Enables tearing of linear systems, but for now they aren't handled efficent in the runtime."}};
const debugFlag DUMPINITIALSYSTEM{
    80, "dumpinitialsystem", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpinitialsystem."}};
const debugFlag GRAPH_INST{81, "graphInst", false, ErrorTypes::translatable{"Do graph based instantation."}};
const debugFlag GRAPH_INST_RUN_DEP{
    82, "graphInstRunDep", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named graphInstRunDep."}};
const debugFlag GRAPH_INST_GEN_GRAPH{
    83, "graphInstGenGraph", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named graphInstGenGraph."}};
const debugFlag GRAPH_INST_SHOW_GRAPH{
    84, "graphInstShowGraph", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named graphInstShowGraph."}};
const debugFlag DUMP_CONSTREPL{85, "dumpConstrepl", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named dumpConstrepl."}};
const debugFlag PEDANTIC{86, "pedantic", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named pedantic."}};
const debugFlag SHOW_EQUATION_SOURCE{
    87, "showEquationSource", false,
    ErrorTypes::translatable{"Display the element source information in the dumped DAE for easier debugging."}};
const debugFlag NLSANALYTIC_JACOBIAN{
    88, "NLSanalyticJacobian", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named NLSanalyticJacobian."}};
const debugFlag INLINE_SOLVER{89, "inlineSolver", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named inlineSolver."}};
const debugFlag HPCOM{90, "hpcom", false,
                      ErrorTypes::translatable{"Enables the debug output or behaviour named hpcom."}};
const debugFlag INITIALIZATION{91, "initialization", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named initialization."}};
const debugFlag INLINE_FUNCTIONS{92, "inlineFunctions", true,
                                 ErrorTypes::translatable{"Controls if function inlining should be performed."}};
const debugFlag DUMP_SCCGRAPH_ML{
    93, "dumpSCCGraphML", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpSCCGraphML."}};
const debugFlag TEARINGDUMP_V{94, "tearingdumpV", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named tearingdumpV."}};
const debugFlag DISABLE_SINGLE_FLOW_EQ{95, "disableSingleFlowEq", false,
                                       ErrorTypes::translatable{"Disables the generation of single flow equations."}};
const debugFlag PARTLINTORNSYSTEM{
    96, "partlintornsystem", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named partlintornsystem."}};
const debugFlag DISCRETEINFO{97, "discreteinfo", false,
                             ErrorTypes::translatable{"Enables the debug output or behaviour named discreteinfo."}};
const debugFlag GRAPHVIZ_DUMP{98, "graphvizDump", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named graphvizDump."}};
const debugFlag INFO_XML_OPERATIONS{
    99, "infoXmlOperations", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named infoXmlOperations."}};
const debugFlag HPCOM_DUMP{100, "hpcomDump", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named hpcomDump."}};
const debugFlag RESOLVE_LOOPS{101, "resolveLoops", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named resolveLoops."}};
const debugFlag DISABLE_WINDOWS_PATH_CHECK_WARNING{
    102, "disableWindowsPathCheckWarning", false,
    ErrorTypes::translatable{"Disables warnings on Windows if OSMARIONHOME/MinGW is missing."}};
const debugFlag DISABLE_RECORD_CONSTRUCTOR_OUTPUT{
    103, "disableRecordConstructorOutput", false,
    ErrorTypes::translatable{"Disables output of record constructors in the flat code."}};
const debugFlag DUMP_TRANSFORMED_MODELICA{
    104, "dumpTransformedModelica", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpTransformedModelica."}};
const debugFlag EVAL_CONST_FUNCS{
    105, "evalConstFuncs", true,
    ErrorTypes::translatable{"Evaluates functions complete and partially and checks for constant output."}};
const debugFlag HPCOM_ANALYZATION_MODE{
    106, "hpcomAnalyzationMode", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named hpcomAnalyzationMode."}};
const debugFlag STRICT_RML{107, "strictRml", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named strictRml."}};
const debugFlag IMPL_ODE{108, "implOde", false,
                         ErrorTypes::translatable{"Enables the debug output or behaviour named implOde."}};
const debugFlag EVAL_FUNC_DUMP{109, "evalFuncDump", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named evalFuncDump."}};
const debugFlag PRINT_STRUCTURAL_PARAMETERS{
    110, "printStructuralParameters", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named printStructuralParameters."}};
const debugFlag ITERATION_VARS{111, "iterationVars", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named iterationVars."}};
const debugFlag ACCEPT_TOO_MANY_FIELDS{
    112, "acceptTooManyFields", false,
    ErrorTypes::translatable{"Accepts passing records with more fields than expected to a function. This is not "
                             "allowed, but is used in Fluid.Dissipation."}};
const debugFlag HPCOM_MEMORY_OPT{
    113, "hpcomMemoryOpt", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named hpcomMemoryOpt."}};
const debugFlag DUMP_SYNCHRONOUS{
    114, "dumpSynchronous", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpSynchronous."}};
const debugFlag STRIP_PREFIX{
    115, "stripPrefix", true,
    ErrorTypes::translatable{"Strips the environment prefix from path/crefs. Defaults to true."}};
const debugFlag DO_SCODE_DEP{
    116, "doSCodeDep", true,
    ErrorTypes::translatable{"Does scode dependency analysis prior to instantiation. Defaults to true."}};
const debugFlag SHOW_INST_CACHE_INFO{
    117, "showInstCacheInfo", false,
    ErrorTypes::translatable{"Prints information about instantiation cache hits and additions. Defaults to false."}};
const debugFlag DUMP_UNITS{118, "dumpUnits", false,
                           ErrorTypes::translatable{"Enables the debug output or behaviour named dumpUnits."}};
const debugFlag DUMP_EQ_IN_UC{119, "dumpEqInUC", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named dumpEqInUC."}};
const debugFlag DUMP_EQ_UCSTRUCT{
    120, "dumpEqUCStruct", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named dumpEqUCStruct."}};
const debugFlag SHOW_DAE_GENERATION{121, "showDaeGeneration", false,
                                    ErrorTypes::translatable{"Show the dae variable declarations as they happen."}};
const debugFlag RESHUFFLE_POST{122, "reshufflePost", false,
                               ErrorTypes::translatable{"Enables the debug output or behaviour named reshufflePost."}};
const debugFlag SHOW_EXPANDABLE_INFO{
    123, "showExpandableInfo", false,
    ErrorTypes::translatable{"Enables the debug output or behaviour named showExpandableInfo."}};
const debugFlag DUMP_HOMOTOPY{124, "dumpHomotopy", false,
                              ErrorTypes::translatable{"Enables the debug output or behaviour named dumpHomotopy."}};
const debugFlag DUMPMIXED{125, "dumpmixed", false,
                          ErrorTypes::translatable{"Enables the debug output or behaviour named dumpmixed."}};

// ---- the configuration flags ---------------------------------------------------------
const configFlag DEBUG{1,
                       "debug",
                       std::optional<std::string>("d"),
                       flagVisibility::PUBLIC_FLAG,
                       STRING_LIST_VALUE{{}},
                       std::nullopt,
                       ErrorTypes::translatable{"Sets debug flags. Use +help=debug to see available flags."}};
const configFlag HELP{2,
                      "help",
                      std::optional<std::string>("h"),
                      flagVisibility::PUBLIC_FLAG,
                      STRING_VALUE{""},
                      std::nullopt,
                      ErrorTypes::translatable{"Displays the help text. Use +help=topics for more information."}};
const configFlag RUNNING_TESTSUITE{3,
                                   "running-testsuite",
                                   std::nullopt,
                                   flagVisibility::INTERNAL_FLAG,
                                   STRING_VALUE{""},
                                   std::nullopt,
                                   ErrorTypes::translatable{"Used when running the testsuite."}};
const configFlag VERSION{4,
                         "version",
                         std::optional<std::string>("+v"),
                         flagVisibility::PUBLIC_FLAG,
                         BOOL_VALUE{false},
                         std::nullopt,
                         ErrorTypes::translatable{"Print the version and exit."}};
const configFlag TARGET{5,
                        "target",
                        std::nullopt,
                        flagVisibility::PUBLIC_FLAG,
                        STRING_VALUE{"gcc"},
                        validOptions(NAME_OPTIONS{List<std::string>{"gcc", "msvc"}}),
                        ErrorTypes::translatable{"Sets the target compiler to use."}};
const configFlag GRAMMAR{
    6,
    "grammar",
    std::optional<std::string>("g"),
    flagVisibility::PUBLIC_FLAG,
    ENUM_VALUE{1, grammarNames()},
    validOptions(NAME_OPTIONS{List<std::string>{"Modelica", "MetaModelica", "ParModelica", "Optimica"}}),
    ErrorTypes::translatable{"Sets the grammar and semantics to accept."}};
const configFlag ANNOTATION_VERSION{7,
                                    "annotationVersion",
                                    std::nullopt,
                                    flagVisibility::PUBLIC_FLAG,
                                    STRING_VALUE{"3.x"},
                                    validOptions(NAME_OPTIONS{List<std::string>{"1.x", "2.x", "3.x"}}),
                                    ErrorTypes::translatable{"Sets the annotation version that should be used."}};
const configFlag STD{8,
                     "std",
                     std::nullopt,
                     flagVisibility::PUBLIC_FLAG,
                     ENUM_VALUE{1000, stdNames()},
                     validOptions(NAME_OPTIONS{List<std::string>{"1.x", "2.x", "3.1", "3.2", "3.3"}}),
                     ErrorTypes::translatable{"Sets the language standard that should be used."}};
const configFlag SHOW_ERROR_MESSAGES{9,
                                     "showErrorMessages",
                                     std::nullopt,
                                     flagVisibility::PUBLIC_FLAG,
                                     BOOL_VALUE{false},
                                     std::nullopt,
                                     ErrorTypes::translatable{"Show error messages immediately when they happen."}};
const configFlag SHOW_ANNOTATIONS{10,
                                  "showAnnotations",
                                  std::nullopt,
                                  flagVisibility::PUBLIC_FLAG,
                                  BOOL_VALUE{false},
                                  std::nullopt,
                                  ErrorTypes::translatable{"Show annotations in the flattened code."}};
const configFlag NO_SIMPLIFY{11,
                             "noSimplify",
                             std::nullopt,
                             flagVisibility::PUBLIC_FLAG,
                             BOOL_VALUE{false},
                             std::nullopt,
                             ErrorTypes::translatable{"Do not simplify expressions if set."}};
const configFlag PRE_OPT_MODULES{
    12,
    "preOptModules",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_LIST_VALUE{List<std::string>{"unitChecking", "evaluateReplaceProtectedFinalEvaluateParameters",
                                        "simplifyIfEquations", "removeEqualFunctionCalls", "clockPartitioning",
                                        "expandDerOperator", "findStateOrder", "replaceEdgeChange", "inlineArrayEqn",
                                        "removeSimpleEquations", "resolveLoops", "evalFunc"}},
    validOptions(DESCRIBED_OPTIONS{
        {{"unitChecking", ErrorTypes::translatable{"Runs the back-end module unitChecking."}},
         {"removeSimpleEquations", removeSimpleDescription()},
         {"removeAllSimpleEquations", removeSimpleDescription()},
         {"inlineArrayEqn", ErrorTypes::translatable{"Runs the back-end module inlineArrayEqn."}},
         {"evaluateFinalParameters", ErrorTypes::translatable{"Runs the back-end module evaluateFinalParameters."}},
         {"evaluateEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateEvaluateParameters."}},
         {"evaluateFinalEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateFinalEvaluateParameters."}},
         {"evaluateReplaceFinalParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceFinalParameters."}},
         {"evaluateReplaceEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceEvaluateParameters."}},
         {"evaluateReplaceFinalEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceFinalEvaluateParameters."}},
         {"evaluateReplaceProtectedFinalEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceProtectedFinalEvaluateParameters."}},
         {"removeEqualFunctionCalls", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"removeProtectedParameters", ErrorTypes::translatable{"Runs the back-end module removeProtectedParameters."}},
         {"removeUnusedParameter", ErrorTypes::translatable{"Runs the back-end module removeUnusedParameter."}},
         {"removeUnusedVariables", ErrorTypes::translatable{"Runs the back-end module removeUnusedVariables."}},
         {"clockPartitioning", ErrorTypes::translatable{"Runs the back-end module clockPartitioning."}},
         {"expandDerOperator", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"findStateOrder", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"simplifyIfEquations", ErrorTypes::translatable{"Runs the back-end module simplifyIfEquations."}},
         {"replaceEdgeChange", ErrorTypes::translatable{"Runs the back-end module replaceEdgeChange."}},
         {"residualForm", ErrorTypes::translatable{"Runs the back-end module residualForm."}},
         {"addInitialStmtsToAlgorithms",
          ErrorTypes::translatable{"Runs the back-end module addInitialStmtsToAlgorithms."}},
         {"resolveLoops", ErrorTypes::translatable{"Runs the back-end module resolveLoops."}},
         {"evalFunc", ErrorTypes::translatable{"Runs the back-end module evalFunc."}}}}),
    ErrorTypes::translatable{
        "Sets the pre optimization modules to use in the back end. See +help=optmodules for more info."}};
const configFlag CHEAPMATCHING_ALGORITHM{
    13,
    "cheapmatchingAlgorithm",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    INT_VALUE{3},
    validOptions(DESCRIBED_OPTIONS{
        {{"0", ErrorTypes::translatable{"No cheap matching."}},
         {"1", ErrorTypes::translatable{"Cheap matching, traverses all equations and match the first free variable."}},
         {"3", ErrorTypes::translatable{"Random Karp-Sipser matching."}}}}),
    ErrorTypes::translatable{"Sets the cheap matching algorithm to use. A cheap matching algorithm gives a jump start "
                             "matching by heuristics."}};
const configFlag MATCHING_ALGORITHM{
    14,
    "matchingAlgorithm",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"PFPlusExt"},
    validOptions(DESCRIBED_OPTIONS{
        {{"BFSB", ErrorTypes::translatable{"Breadth First Search based algorithm."}},
         {"DFSB", ErrorTypes::translatable{"Depth First Search based algorithm."}},
         {"MC21A", ErrorTypes::translatable{"Depth First Search based algorithm with look ahead feature."}},
         {"PF", ErrorTypes::translatable{"Depth First Search based algorithm with look ahead feature."}},
         {"PFPlus",
          ErrorTypes::translatable{
              "Depth First Search based algorithm with look ahead feature and fair row traversal."}},
         {"HK", ErrorTypes::translatable{"Combined BFS and DFS algorithm."}},
         {"HKDW", ErrorTypes::translatable{"Combined BFS and DFS algorithm."}},
         {"ABMP", ErrorTypes::translatable{"Combined BFS and DFS algorithm."}},
         {"PR", ErrorTypes::translatable{"Matching algorithm using push relabel mechanism."}},
         {"DFSBExt", ErrorTypes::translatable{"Depth First Search based algorithm, external c implementation."}},
         {"BFSBExt", ErrorTypes::translatable{"Breadth First Search based algorithm, external c implementation."}},
         {"MC21AExt",
          ErrorTypes::translatable{
              "Depth First Search based algorithm with look ahead feature, external c implementation."}},
         {"PFExt",
          ErrorTypes::translatable{
              "Depth First Search based algorithm with look ahead feature, external c implementation."}},
         {"PFPlusExt", ErrorTypes::translatable{"Depth First Search based algorithm with look ahead feature and fair "
                                                "row traversal, external c implementation."}},
         {"HKExt", ErrorTypes::translatable{"Combined BFS and DFS algorithm, external c implementation."}},
         {"HKDWExt", ErrorTypes::translatable{"Combined BFS and DFS algorithm, external c implementation."}},
         {"ABMPExt", ErrorTypes::translatable{"Combined BFS and DFS algorithm, external c implementation."}},
         {"PRExt",
          ErrorTypes::translatable{"Matching algorithm using push relabel mechanism, external c implementation."}}}}),
    ErrorTypes::translatable{"Sets the matching algorithm to use. See +help=optmodules for more info."}};
const configFlag INDEX_REDUCTION_METHOD{
    15,
    "indexReductionMethod",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"dynamicStateSelection"},
    validOptions(DESCRIBED_OPTIONS{
        {{"uode", ErrorTypes::translatable{"Use the underlying ODE without the constraints."}},
         {"dynamicStateSelection",
          ErrorTypes::translatable{
              "Simple index reduction method, select (dynamic) dummy states based on analysis of the system."}}}}),
    ErrorTypes::translatable{"Sets the index reduction method to use. See +help=optmodules for more info."}};
const configFlag POST_OPT_MODULES{
    16,
    "postOptModules",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_LIST_VALUE{List<std::string>{"relaxSystem", "inlineArrayEqn", "constantLinearSystem", "simplifysemiLinear",
                                        "removeSimpleEquations", "encapsulateWhenConditions", "reshufflePost",
                                        "tearingSystem", "partlintornsystem", "countOperations", "inputDerivativesUsed",
                                        "calculateStrongComponentJacobians", "calculateStateSetsJacobians",
                                        "detectJacobianSparsePattern", "generateSymbolicJacobian",
                                        "generateSymbolicLinearization", "removeUnusedFunctions", "removeConstants"}},
    validOptions(DESCRIBED_OPTIONS{
        {{"encapsulateWhenConditions", ErrorTypes::translatable{"Runs the back-end module encapsulateWhenConditions."}},
         {"lateInlineFunction", ErrorTypes::translatable{"Runs the back-end module lateInlineFunction."}},
         {"removeSimpleEquationsFast", removeSimpleDescription()},
         {"removeSimpleEquations", removeSimpleDescription()},
         {"evaluateFinalParameters", ErrorTypes::translatable{"Runs the back-end module evaluateFinalParameters."}},
         {"evaluateEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateEvaluateParameters."}},
         {"evaluateFinalEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateFinalEvaluateParameters."}},
         {"evaluateReplaceFinalParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceFinalParameters."}},
         {"evaluateReplaceEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceEvaluateParameters."}},
         {"evaluateReplaceFinalEvaluateParameters",
          ErrorTypes::translatable{"Runs the back-end module evaluateReplaceFinalEvaluateParameters."}},
         {"removeEqualFunctionCalls", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"inlineArrayEqn", ErrorTypes::translatable{"Runs the back-end module inlineArrayEqn."}},
         {"removeUnusedParameter", ErrorTypes::translatable{"Runs the back-end module removeUnusedParameter."}},
         {"constantLinearSystem", ErrorTypes::translatable{"Runs the back-end module constantLinearSystem."}},
         {"tearingSystem", ErrorTypes::verbatim{"For method selection use flag tearingMethod."}},
         {"partlintornsystem", ErrorTypes::verbatim{"partitions linear torn systems."}},
         {"relaxSystem", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"countOperations", ErrorTypes::translatable{"Runs the back-end module countOperations."}},
         {"dumpComponentsGraphStr", ErrorTypes::verbatim{"DESCRIBE ME"}},
         {"generateSymbolicJacobian", ErrorTypes::translatable{"Runs the back-end module generateSymbolicJacobian."}},
         {"generateSymbolicLinearization",
          ErrorTypes::translatable{"Runs the back-end module generateSymbolicLinearization."}},
         {"removeUnusedFunctions", ErrorTypes::translatable{"Runs the back-end module removeUnusedFunctions."}},
         {"simplifyTimeIndepFuncCalls",
          ErrorTypes::translatable{"Runs the back-end module simplifyTimeIndepFuncCalls."}},
         {"inputDerivativesUsed", ErrorTypes::translatable{"Runs the back-end module inputDerivativesUsed."}},
         {"simplifysemiLinear", ErrorTypes::translatable{"Runs the back-end module simplifysemiLinear."}},
         {"removeConstants", ErrorTypes::translatable{"Runs the back-end module removeConstants."}},
         {"optimizeInitialSystem", ErrorTypes::translatable{"Runs the back-end module optimizeInitialSystem."}},
         {"detectJacobianSparsePattern",
          ErrorTypes::translatable{"Runs the back-end module detectJacobianSparsePattern."}},
         {"calculateStrongComponentJacobians",
          ErrorTypes::translatable{"Runs the back-end module calculateStrongComponentJacobians."}},
         {"calculateStateSetsJacobians",
          ErrorTypes::translatable{"Runs the back-end module calculateStateSetsJacobians."}},
         {"addInitialStmtsToAlgorithms",
          ErrorTypes::translatable{"Runs the back-end module addInitialStmtsToAlgorithms."}},
         {"reshufflePost", ErrorTypes::translatable{"Runs the back-end module reshufflePost."}}}}),
    ErrorTypes::translatable{
        "Sets the post optimization modules to use in the back end. See +help=optmodules for more info."}};
const configFlag SIM_CODE_TARGET{
    17,
    "simCodeTarget",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"C"},
    validOptions(NAME_OPTIONS{
        List<std::string>{"C", "CSharp", "Cpp", "Adevs", "sfmi", "QSS", "XML", "Java", "JavaScript", "None"}}),
    ErrorTypes::translatable{"Sets the target language for the code generation."}};
const configFlag ORDER_CONNECTIONS{18,
                                   "orderConnections",
                                   std::nullopt,
                                   flagVisibility::PUBLIC_FLAG,
                                   BOOL_VALUE{true},
                                   std::nullopt,
                                   ErrorTypes::translatable{"Orders connect equations alphabetically if set."}};
const configFlag TYPEINFO{19,
                          "typeinfo",
                          std::optional<std::string>("t"),
                          flagVisibility::PUBLIC_FLAG,
                          BOOL_VALUE{false},
                          std::nullopt,
                          ErrorTypes::translatable{"Prints out extra type information if set."}};
const configFlag KEEP_ARRAYS{20,
                             "keepArrays",
                             std::optional<std::string>("a"),
                             flagVisibility::PUBLIC_FLAG,
                             BOOL_VALUE{false},
                             std::nullopt,
                             ErrorTypes::translatable{"Sets whether to split arrays or not."}};
const configFlag MODELICA_OUTPUT{21,
                                 "modelicaOutput",
                                 std::optional<std::string>("m"),
                                 flagVisibility::PUBLIC_FLAG,
                                 BOOL_VALUE{false},
                                 std::nullopt,
                                 ErrorTypes::translatable{"Enables valid modelica output for flat modelica."}};
const configFlag SILENT{22,
                        "silent",
                        std::optional<std::string>("q"),
                        flagVisibility::PUBLIC_FLAG,
                        BOOL_VALUE{false},
                        std::nullopt,
                        ErrorTypes::translatable{"Turns on silent mode."}};
const configFlag CORBA_SESSION_NAME{
    23,
    "corbaSessionName",
    std::optional<std::string>("c"),
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{""},
    std::nullopt,
    ErrorTypes::translatable{"Sets the name of the corba session if +d=interactiveCorba is used."}};
const configFlag NUM_PROCS{24,
                           "numProcs",
                           std::optional<std::string>("n"),
                           flagVisibility::PUBLIC_FLAG,
                           INT_VALUE{0},
                           std::nullopt,
                           ErrorTypes::translatable{"Sets the number of processors to use (0=default=auto)."}};
const configFlag LATENCY{25,
                         "latency",
                         std::optional<std::string>("l"),
                         flagVisibility::PUBLIC_FLAG,
                         INT_VALUE{0},
                         std::nullopt,
                         ErrorTypes::translatable{"Sets the latency for parallel execution."}};
const configFlag BANDWIDTH{26,
                           "bandwidth",
                           std::optional<std::string>("b"),
                           flagVisibility::PUBLIC_FLAG,
                           INT_VALUE{0},
                           std::nullopt,
                           ErrorTypes::translatable{"Sets the bandwidth for parallel execution."}};
const configFlag INST_CLASS{27,
                            "instClass",
                            std::optional<std::string>("i"),
                            flagVisibility::PUBLIC_FLAG,
                            STRING_VALUE{""},
                            std::nullopt,
                            ErrorTypes::translatable{"Instantiate the class given by the fully qualified path."}};
const configFlag VECTORIZATION_LIMIT{
    28,
    "vectorizationLimit",
    std::optional<std::string>("v"),
    flagVisibility::PUBLIC_FLAG,
    INT_VALUE{0},
    std::nullopt,
    ErrorTypes::translatable{
        "Sets the vectorization limit, arrays and matrices larger than this will not be vectorized."}};
const configFlag SIMULATION_CG{29,
                               "simulationCg",
                               std::optional<std::string>("s"),
                               flagVisibility::PUBLIC_FLAG,
                               BOOL_VALUE{false},
                               std::nullopt,
                               ErrorTypes::translatable{"Turns on simulation code generation."}};
const configFlag EVAL_ANNOTATION_PARAMS{
    30,
    "evalAnnotationParams",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Sets whether to evaluate parameters in annotations or not."}};
const configFlag CHECK_MODEL{
    31,
    "checkModel",
    std::nullopt,
    flagVisibility::INTERNAL_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Set when checkModel is used to turn on specific features for checking."}};
const configFlag CEVAL_EQUATION{
    32,           "cevalEquation",         std::nullopt, flagVisibility::INTERNAL_FLAG, BOOL_VALUE{true},
    std::nullopt, ErrorTypes::verbatim{""}};
const configFlag UNIT_CHECKING{
    33,           "unitChecking",          std::nullopt, flagVisibility::INTERNAL_FLAG, BOOL_VALUE{false},
    std::nullopt, ErrorTypes::verbatim{""}};
const configFlag TRANSLATE_DAESTRING{
    34,           "translateDAEString",    std::nullopt, flagVisibility::INTERNAL_FLAG, BOOL_VALUE{true},
    std::nullopt, ErrorTypes::verbatim{""}};
const configFlag GENERATE_LABELED_SIM_CODE{
    35,
    "generateLabeledSimCode",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Turns on labeled SimCode generation for reduction algorithms."}};
const configFlag REDUCE_TERMS{36,
                              "reduceTerms",
                              std::nullopt,
                              flagVisibility::PUBLIC_FLAG,
                              BOOL_VALUE{false},
                              std::nullopt,
                              ErrorTypes::translatable{"Turns on reducing terms for reduction algorithms."}};
const configFlag REDUCTION_METHOD{
    37,
    "reductionMethod",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"deletion"},
    validOptions(NAME_OPTIONS{List<std::string>{"deletion", "substitution", "linearization"}}),
    ErrorTypes::translatable{"Sets the reduction method to be used."}};
const configFlag PLOT_SILENT{38,
                             "plotSilent",
                             std::nullopt,
                             flagVisibility::PUBLIC_FLAG,
                             BOOL_VALUE{false},
                             std::nullopt,
                             ErrorTypes::translatable{"Defines whether plot commands should open the plot tool or only "
                                                      "show the list of arguments that would have been sent to it."}};
const configFlag LOCALE{39,
                        "locale",
                        std::nullopt,
                        flagVisibility::PUBLIC_FLAG,
                        STRING_VALUE{""},
                        std::nullopt,
                        ErrorTypes::translatable{"Override the locale from the environment."}};
const configFlag DEFAULT_OCLDEVICE{
    40,
    "defaultOCLDevice",
    std::optional<std::string>("o"),
    flagVisibility::PUBLIC_FLAG,
    INT_VALUE{0},
    std::nullopt,
    ErrorTypes::translatable{"Sets the default OpenCL device to be used for parallel execution."}};
const configFlag MAX_TRAVERSALS{
    41,
    "maxTraversals",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    INT_VALUE{2},
    std::nullopt,
    ErrorTypes::translatable{"Maximal traversals to find simple equations in the acausal system."}};
const configFlag DUMP_TARGET{
    42,
    "dumpTarget",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{""},
    std::nullopt,
    ErrorTypes::translatable{"Redirect the dump to file. If the file ends with .html HTML code is generated."}};
const configFlag DELAY_BREAK_LOOP{
    43,
    "delayBreakLoop",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{true},
    std::nullopt,
    ErrorTypes::translatable{"Enables (very) experimental code to break algebraic loops using the delay() operator. "
                             "Probably messes with initialization."}};
const configFlag TEARING_METHOD{
    44,
    "tearingMethod",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"vstTearing"},
    validOptions(DESCRIBED_OPTIONS{{{"noTearing", ErrorTypes::translatable{"Skip tearing."}},
                                    {"vstTearing", ErrorTypes::translatable{"The default tearing method."}},
                                    {"cellier", ErrorTypes::translatable{"Tearing based on Cellier's method."}}}}),
    ErrorTypes::translatable{"Sets the tearing method to use. Select no tearing or choose tearing method."}};
const configFlag SCALARIZE_MIN_MAX{
    45,
    "scalarizeMinMax",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Scalarizes the builtin min/max reduction operators if true."}};
const configFlag QOR_TESTSUITE{46,
                               "qor-testsuite",
                               std::nullopt,
                               flagVisibility::INTERNAL_FLAG,
                               BOOL_VALUE{false},
                               std::nullopt,
                               ErrorTypes::translatable{"Used when running the Qor testsuite."}};
const configFlag SCALARIZE_BINDINGS{47,
                                    "scalarizeBindings",
                                    std::nullopt,
                                    flagVisibility::PUBLIC_FLAG,
                                    BOOL_VALUE{false},
                                    std::nullopt,
                                    ErrorTypes::translatable{"Always scalarizes bindings if set."}};
const configFlag CORBA_OBJECT_REFERENCE_FILE_PATH{
    48,
    "corbaObjectReferenceFilePath",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{""},
    std::nullopt,
    ErrorTypes::translatable{"Sets the path for corba object reference file if +d=interactiveCorba is used."}};
const configFlag HPCOM_SCHEDULER{
    49,
    "hpcomScheduler",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"levelfix"},
    std::nullopt,
    ErrorTypes::translatable{"Sets the scheduler for task graph scheduling (list | listr | level | levelfix | ext | "
                             "mcp | taskdep | tds | bls | none). Default: levelfix."}};
const configFlag TEARING_HEURISTIC{
    50,
    "tearingHeuristic",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"MC3"},
    validOptions(DESCRIBED_OPTIONS{{{"MC1", ErrorTypes::translatable{"Tearing heuristic MC1."}},
                                    {"MC2", ErrorTypes::translatable{"Tearing heuristic MC2."}},
                                    {"MC11", ErrorTypes::translatable{"Tearing heuristic MC11."}},
                                    {"MC21", ErrorTypes::translatable{"Tearing heuristic MC21."}},
                                    {"MC12", ErrorTypes::translatable{"Tearing heuristic MC12."}},
                                    {"MC22", ErrorTypes::translatable{"Tearing heuristic MC22."}},
                                    {"MC13", ErrorTypes::translatable{"Tearing heuristic MC13."}},
                                    {"MC23", ErrorTypes::translatable{"Tearing heuristic MC23."}},
                                    {"MC231", ErrorTypes::translatable{"Tearing heuristic MC231."}},
                                    {"MC3", ErrorTypes::translatable{"Tearing heuristic MC3."}},
                                    {"MC4", ErrorTypes::translatable{"Tearing heuristic MC4."}}}}),
    ErrorTypes::translatable{"Sets the tearing heuristic to use for Cellier-tearing."}};
const configFlag HPCOM_CODE{
    51,
    "hpcomCode",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"pthreads"},
    std::nullopt,
    ErrorTypes::translatable{
        "Sets the code-type produced by hpcom (openmp | pthreads | pthreads_spin). Default: openmp."}};
const configFlag REWRITE_RULES_FILE{
    52,
    "rewriteRulesFile",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{""},
    std::nullopt,
    ErrorTypes::translatable{"Activates user given rewrite rules for Absyn expressions. The rules are read from the "
                             "given file and are of the form rewrite(fromExp, toExp);"}};
const configFlag REPLACE_HOMOTOPY{
    53,
    "replaceHomotopy",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"none"},
    validOptions(DESCRIBED_OPTIONS{
        {{"none", ErrorTypes::translatable{"Default, do not replace homotopy."}},
         {"actual", ErrorTypes::translatable{"Replace homotopy(actual, simplified) with actual."}},
         {"simplified", ErrorTypes::translatable{"Replace homotopy(actual, simplified) with simplified."}}}}),
    ErrorTypes::translatable{
        "Replaces homotopy(actual, simplified) with the actual expression or the simplified expression. Good for "
        "debugging models which use homotopy. The default is to not replace homotopy."}};
const configFlag GENERATE_SYMBOLIC_JACOBIAN{
    54,
    "generateSymbolicJacobian",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Generates symbolic jacobian matrix, where der(x) is differentiated w.r.t. x. This matrix "
                             "can be used to simulate with dasslColorSymJac."}};
const configFlag GENERATE_SYMBOLIC_LINEARIZATION{
    55,
    "generateSymbolicLinearization",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{
        "Generates symbolic linearization matrixes A,B,C,D for linear model:\n\t\t\\dot x = Ax + Bu\n\t\ty = Cx +Du"}};
const configFlag INT_ENUM_CONVERSION{56,
                                     "intEnumConversion",
                                     std::nullopt,
                                     flagVisibility::PUBLIC_FLAG,
                                     BOOL_VALUE{false},
                                     std::nullopt,
                                     ErrorTypes::translatable{"Allow Integer to enumeration conversion."}};
const configFlag PROFILING{
    57,
    "profiling",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    STRING_VALUE{"none"},
    validOptions(DESCRIBED_OPTIONS{
        {{"none", ErrorTypes::translatable{"Generate code without profiling"}},
         {"blocks",
          ErrorTypes::translatable{
              "Generate code for profiling function calls as well as linear and non-linear systems of equations"}},
         {"blocks+html",
          ErrorTypes::translatable{"Like blocks, but also run xsltproc and gnuplot to generate an html report"}},
         {"all", ErrorTypes::translatable{"Generate code for profiling of all functions and equations"}},
         {"all_perf",
          ErrorTypes::translatable{"Generate code for profiling of all functions and equations with additional "
                                   "performance data using the papi-interface (cpp-runtime)"}}}}),
    ErrorTypes::translatable{"Sets the profiling level to use. Profiled equations and functions record execution time "
                             "and count for each time step taken by the integrator."}};
const configFlag RESHUFFLE{
    58,
    "reshuffle",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    INT_VALUE{1},
    std::nullopt,
    ErrorTypes::translatable{
        "sets tolerance of reshuffling algorithm: 1: conservative, 2: more tolerant, 3 resolve all"}};
const configFlag NEW_UNIT_CHECKING{
    59,           "newUnitChecking",       std::nullopt, flagVisibility::INTERNAL_FLAG, BOOL_VALUE{false},
    std::nullopt, ErrorTypes::verbatim{""}};
const configFlag G_DYN_OPT{
    60,
    "gDynOpt",
    std::nullopt,
    flagVisibility::PUBLIC_FLAG,
    BOOL_VALUE{false},
    std::nullopt,
    ErrorTypes::translatable{"Generate dynamic optimization problem based on annation approach."}};

const List<debugFlag>& allDebugFlags() {
  static const List<debugFlag> all = {
      FAILTRACE,
      CEVAL,
      CHECK_BACKEND_DAE,
      PARMODAUTO,
      PTHREADS,
      EVENTS,
      DUMP_INLINE_SOLVER,
      EVALFUNC,
      GEN,
      DYNLOAD,
      GENERATE_CODE_CHEAT,
      CGRAPH_GRAPH_VIZ_FILE,
      CGRAPH_GRAPH_VIZ_SHOW,
      USEDEP,
      CHECK_DAECREF_TYPE,
      CHECK_ASUB,
      INSTANCE,
      CACHE,
      RML,
      TAIL,
      LOOKUP,
      PATTERNM_SKIP_FILTER_UNUSED_BINDINGS,
      PATTERNM_ALL_INFO,
      PATTERNM_DEAD_CODE_ELIMINIATION,
      PATTERNM_MOVE_LAST_EXP,
      EXPERIMENTAL_REDUCTIONS,
      EVALPARAM,
      TYPES,
      SHOW_STATEMENT,
      DUMP,
      GRAPHVIZ,
      EXECSTAT,
      TRANSFORMSBEFOREDUMP,
      DAEDUMPGRAPHV,
      INTERACTIVE,
      INTERACTIVE_CORBA,
      INTERACTIVEDUMP,
      RELIDX,
      DUMPREPL,
      DUMP_FPREPL,
      DUMP_PARAMREPL,
      DUMP_PPREPL,
      DUMP_EAREPL,
      DEBUG_ALIAS,
      TEARINGDUMP,
      SYMJACDUMP,
      SYMJACDUMPVERBOSE,
      SYMJACDUMPEQN,
      SYMJACWARNINGS,
      DUMP_SPARSE_PATTERN,
      DUMP_SPARSE_PATTERN_VERBOSE,
      BLTDUMP,
      DUMMYSELECT,
      DUMPDAELOW,
      DUMPINDXDAE,
      OPTDAEDUMP,
      EXEC_HASH,
      PARAMDLOWDUMP,
      DUMP_ENCAPSULATE_WHEN_CONDITIONS,
      ON_RELAXATION,
      SHORT_OUTPUT,
      COUNT_OPERATIONS,
      CGRAPH,
      UPDMOD,
      STATIC,
      TPL_PERF_TIMES,
      CHECK_SIMPLIFY,
      SCODE_INST,
      WRITE_TO_BUFFER,
      BACKENDDAEINFO,
      GENDEBUGSYMBOLS,
      STATESELECTION,
      DUMPEQNINORDER,
      SYMBOLIC_INITIALIZATION,
      DUMPOPTINIT,
      SEMI_LINEAR,
      UNCERTAINTIES,
      SHOW_START_ORIGIN,
      DO_LINEAR_TEARING,
      DUMPINITIALSYSTEM,
      GRAPH_INST,
      GRAPH_INST_RUN_DEP,
      GRAPH_INST_GEN_GRAPH,
      GRAPH_INST_SHOW_GRAPH,
      DUMP_CONSTREPL,
      PEDANTIC,
      SHOW_EQUATION_SOURCE,
      NLSANALYTIC_JACOBIAN,
      INLINE_SOLVER,
      HPCOM,
      INITIALIZATION,
      INLINE_FUNCTIONS,
      DUMP_SCCGRAPH_ML,
      TEARINGDUMP_V,
      DISABLE_SINGLE_FLOW_EQ,
      PARTLINTORNSYSTEM,
      DISCRETEINFO,
      GRAPHVIZ_DUMP,
      INFO_XML_OPERATIONS,
      HPCOM_DUMP,
      RESOLVE_LOOPS,
      DISABLE_WINDOWS_PATH_CHECK_WARNING,
      DISABLE_RECORD_CONSTRUCTOR_OUTPUT,
      DUMP_TRANSFORMED_MODELICA,
      EVAL_CONST_FUNCS,
      HPCOM_ANALYZATION_MODE,
      STRICT_RML,
      IMPL_ODE,
      EVAL_FUNC_DUMP,
      PRINT_STRUCTURAL_PARAMETERS,
      ITERATION_VARS,
      ACCEPT_TOO_MANY_FIELDS,
      HPCOM_MEMORY_OPT,
      DUMP_SYNCHRONOUS,
      STRIP_PREFIX,
      DO_SCODE_DEP,
      SHOW_INST_CACHE_INFO,
      DUMP_UNITS,
      DUMP_EQ_IN_UC,
      DUMP_EQ_UCSTRUCT,
      SHOW_DAE_GENERATION,
      RESHUFFLE_POST,
      SHOW_EXPANDABLE_INFO,
      DUMP_HOMOTOPY,
      DUMPMIXED,
  };
  return all;
}

const List<configFlag>& allConfigFlags() {
  static const List<configFlag> all = {
      DEBUG,
      HELP,
      RUNNING_TESTSUITE,
      VERSION,
      TARGET,
      GRAMMAR,
      ANNOTATION_VERSION,
      STD,
      SHOW_ERROR_MESSAGES,
      SHOW_ANNOTATIONS,
      NO_SIMPLIFY,
      PRE_OPT_MODULES,
      CHEAPMATCHING_ALGORITHM,
      MATCHING_ALGORITHM,
      INDEX_REDUCTION_METHOD,
      POST_OPT_MODULES,
      SIM_CODE_TARGET,
      ORDER_CONNECTIONS,
      TYPEINFO,
      KEEP_ARRAYS,
      MODELICA_OUTPUT,
      SILENT,
      CORBA_SESSION_NAME,
      NUM_PROCS,
      LATENCY,
      BANDWIDTH,
      INST_CLASS,
      VECTORIZATION_LIMIT,
      SIMULATION_CG,
      EVAL_ANNOTATION_PARAMS,
      CHECK_MODEL,
      CEVAL_EQUATION,
      UNIT_CHECKING,
      TRANSLATE_DAESTRING,
      GENERATE_LABELED_SIM_CODE,
      REDUCE_TERMS,
      REDUCTION_METHOD,
      PLOT_SILENT,
      LOCALE,
      DEFAULT_OCLDEVICE,
      MAX_TRAVERSALS,
      DUMP_TARGET,
      DELAY_BREAK_LOOP,
      TEARING_METHOD,
      SCALARIZE_MIN_MAX,
      QOR_TESTSUITE,
      SCALARIZE_BINDINGS,
      CORBA_OBJECT_REFERENCE_FILE_PATH,
      HPCOM_SCHEDULER,
      TEARING_HEURISTIC,
      HPCOM_CODE,
      REWRITE_RULES_FILE,
      REPLACE_HOMOTOPY,
      GENERATE_SYMBOLIC_JACOBIAN,
      GENERATE_SYMBOLIC_LINEARIZATION,
      INT_ENUM_CONVERSION,
      PROFILING,
      RESHUFFLE,
      NEW_UNIT_CHECKING,
      G_DYN_OPT,
  };
  return all;
}

}  // namespace Flags
