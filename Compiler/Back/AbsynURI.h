#pragma once
// AbsynURI: "modelica://" URIs resolved to file-system paths. A URI names a
// class (its first segment, a dotted class path) and a path below the
// directory that belongs to that class: the directory of the loaded class's
// source file, or a package directory found below the product's or the
// user's library directories.

#include <optional>
#include <string>
#include <utility>

#include "Front/Absyn.h"
#include "Util/Failure.h"
#include "Util/List.h"

namespace AbsynURI {

// (key, directory ending with "/")
using namedDirectory = std::pair<std::string, std::string>;
// (class path, directory)
using uriDomain = std::pair<Absyn::path, std::string>;
// The named directories "MSL_DIR", "USER_DIR", "QOR_DIR" in this order, and
// the URI domains in the order resolution tries them.
using resolveModelicaURIInfo = std::pair<List<std::optional<namedDirectory>>, List<uriDomain>>;

// The two failures of resolveURI2.
class UriNotFound : public KernelFailure {  // carries the library name
public:
  using KernelFailure::KernelFailure;
};
class UriMalformed : public InvalidArgument {  // carries the reason
public:
  using InvalidArgument::InvalidArgument;
};

resolveModelicaURIInfo generateResolveModelicaURIInfo(const Absyn::program& p);

// Raises message 15025 (class not found) or 15105 (malformed URI).
std::string resolveURI_raise(const resolveModelicaURIInfo& info, const std::string& uri);
// Absent on either failure.
std::optional<std::string> resolveURI_option(const resolveModelicaURIInfo& info, const std::string& uri);
// Absent when the class is not found; a malformed URI raises message 15105.
std::optional<std::string> resolveURI_if_found(const resolveModelicaURIInfo& info, const std::string& uri);
// Text that does not start with "modelica://" comes back unchanged.
std::string resolveURI2(const List<uriDomain>& domains, const std::string& uri);
bool resolveURImatchingName(const std::string& name, const uriDomain& domain);

namedDirectory standardLocationToNamedDirectoryPrefix(const std::string& key, const std::string& directory);
std::optional<namedDirectory> optionalTopModelicaUriPair(const Absyn::program& p, const std::string& key);
// idsReversed: the identifiers of a class path, last identifier first.
std::optional<uriDomain> generateResolveModelicaURIDomainCodeClassUriPair(const Absyn::program& p,
                                                                          const List<std::string>& idsReversed);
List<List<uriDomain>> generateResolveModelicaURIDomainCodeClasses(const Absyn::program& p,
                                                                  const List<Absyn::class_>& classes,
                                                                  const List<List<uriDomain>>& acc);
// enclosing: the identifiers of the enclosing classes, innermost first.
List<uriDomain> generateResolveModelicaURIDomainCodeClass(const Absyn::program& p, const Absyn::class_& c,
                                                          const List<std::string>& enclosing);
// The domains of the class definitions in the public sections (in the
// element items), appended to the accumulator.
List<uriDomain> generateResolveModelicaURIDomainPackageParts(const Absyn::program& p,
                                                             const List<Absyn::classPart>& parts,
                                                             const List<std::string>& ids, const List<uriDomain>& acc);
List<uriDomain> generateResolveModelicaURIDomainPackagePartContents(const Absyn::program& p,
                                                                    const List<Absyn::elementItem>& items,
                                                                    const List<std::string>& ids,
                                                                    const List<uriDomain>& acc);
// The package directories below a named directory, each before those inside it.
List<uriDomain> generateResolveModelicaURIDomainCodeDirectory(const std::optional<namedDirectory>& dir);
List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryTop(const namedDirectory& dir,
                                                                 const List<std::string>& subdirs,
                                                                 const List<uriDomain>& acc);
List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryTop2(const namedDirectory& dir,
                                                                  const List<std::string>& rest,
                                                                  const std::string& full, const std::string& sub,
                                                                  const std::optional<std::string>& packageName,
                                                                  const List<uriDomain>& acc);
// ids: the package path, innermost first; packageMoFiles: none or the one found.
List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryPackage(const List<std::string>& ids,
                                                                     const namedDirectory& dir, const std::string& rel,
                                                                     const List<std::string>& packageMoFiles,
                                                                     const List<uriDomain>& acc);
List<uriDomain> generateResolveModelicaURIDomainCodeDirectorySub(const List<std::string>& ids,
                                                                 const namedDirectory& dir,
                                                                 const List<std::string>& rels,
                                                                 const List<uriDomain>& acc);
std::optional<std::string> topPackageDirectoryToPackageName(const std::string& directory);
std::optional<std::string> topPackageDirectoryToPackageName2(const std::string& directory, const std::string& base);

}  // namespace AbsynURI
