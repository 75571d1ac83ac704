#include "Back/AbsynURI.h"

#include <cstdio>
#include <vector>

#include "Back/Error.h"
#include "Back/ErrorZo.h"
#include "Front/AbsynUtil.h"
#include "Front/Dump.h"
#include "Interactive/AbsynTool.h"
#include "Util/PlatformDirectories.h"
#include "shared/MPath.h"
#include "shared/Sandbox.h"
#include "shared/StringZo.h"

namespace AbsynURI {

using namespace Absyn;

namespace {

const std::string scheme = "modelica://";

void appendAll(std::vector<uriDomain>& out, const List<uriDomain>& l) {
  for (const uriDomain& d : l) out.push_back(d);
}

std::string baseName(const std::string& path) {
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return path;
  std::size_t slash = path.rfind('/', end);
  return path.substr(slash == std::string::npos ? 0 : slash + 1,
                     end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

List<uriDomain> appendList(const List<uriDomain>& acc, const std::vector<uriDomain>& more) {
  std::vector<uriDomain> all = acc.toVector();
  all.insert(all.end(), more.begin(), more.end());
  return List<uriDomain>::fromVector(std::move(all));
}

// The path a URI resolves to must stay inside its library's directory.
bool inside(const std::string& path, const std::string& directory) {
  std::string base = MPath::absolute(directory);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (path == base) return true;
  if (base == "/") return !path.empty() && path[0] == '/';
  return path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/';
}

}  // namespace

namedDirectory standardLocationToNamedDirectoryPrefix(const std::string& key, const std::string& directory) {
  return {key, directory + "/"};
}

std::optional<namedDirectory> optionalTopModelicaUriPair(const program& p, const std::string& key) {
  auto c = AbsynTool::getPathedClassInProgram(p, FULLYQUALIFIED{IDENT{"Modelica"}});
  if (!c) return std::nullopt;
  std::string dir = MPath::dirname(AbsynUtil::fileInfoOptToFilename(c->info.fileInfo, ""));
  static const std::string suffix = "/Modelica";
  if (dir.size() < suffix.size() || dir.compare(dir.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  return namedDirectory{key, dir.substr(0, dir.size() - 8)};
}

std::optional<uriDomain> generateResolveModelicaURIDomainCodeClassUriPair(const program& p,
                                                                          const List<std::string>& idsReversed) {
  auto cpath = AbsynUtil::stringListPathReversed(idsReversed);
  if (!cpath) return std::nullopt;
  auto c = AbsynTool::getPathedClassInProgram(p, FULLYQUALIFIED{*cpath});
  if (!c) return std::nullopt;
  return uriDomain{*cpath, MPath::dirname(AbsynUtil::fileInfoOptToFilename(c->info.fileInfo, ""))};
}

List<uriDomain> generateResolveModelicaURIDomainCodeClass(const program& p, const class_& c,
                                                          const List<std::string>& enclosing) {
  List<std::string> ids = cons(c.name, enclosing);
  switch (c.restriction.index()) {
    case restriction::index_of<R_FUNCTION>:
    case restriction::index_of<R_OPERATOR>:
    case restriction::index_of<R_OPERATOR_RECORD>:
    case restriction::index_of<R_PREDEFINED_INTEGER>:
    case restriction::index_of<R_PREDEFINED_REAL>:
    case restriction::index_of<R_PREDEFINED_STRING>:
    case restriction::index_of<R_PREDEFINED_BOOLEAN>:
    case restriction::index_of<R_PREDEFINED_TERNARY>:
    case restriction::index_of<R_PREDEFINED_ENUMERATION>: return {};
    default: break;
  }
  auto own = generateResolveModelicaURIDomainCodeClassUriPair(p, ids);
  if (!own) return {};
  std::vector<uriDomain> out{*own};
  if (c.restriction.is<R_PACKAGE>()) {
    if (auto* parts = c.body.get<PARTS>())
      return generateResolveModelicaURIDomainPackageParts(p, parts->classParts, ids, {*own});
  }
  return List<uriDomain>::fromVector(std::move(out));
}

List<uriDomain> generateResolveModelicaURIDomainPackageParts(const program& p, const List<classPart>& parts,
                                                             const List<std::string>& ids, const List<uriDomain>& acc) {
  std::vector<uriDomain> out;
  for (const classPart& part : parts)
    if (auto* pub = part.get<PUBLIC>())
      appendAll(out, generateResolveModelicaURIDomainPackagePartContents(p, pub->contents, ids, {}));
  return appendList(acc, out);
}

List<uriDomain> generateResolveModelicaURIDomainPackagePartContents(const program& p, const List<elementItem>& items,
                                                                    const List<std::string>& ids,
                                                                    const List<uriDomain>& acc) {
  std::vector<uriDomain> out;
  for (const elementItem& item : items) {
    auto* ei = item.get<ELEMENTITEM>();
    auto* e = ei ? ei->element.get<ELEMENT>() : nullptr;
    auto* cd = e ? e->specification.get<CLASSDEF>() : nullptr;
    if (cd) appendAll(out, generateResolveModelicaURIDomainCodeClass(p, cd->class_, ids));
  }
  return appendList(acc, out);
}

List<List<uriDomain>> generateResolveModelicaURIDomainCodeClasses(const program& p, const List<class_>& classes,
                                                                  const List<List<uriDomain>>& acc) {
  List<List<uriDomain>> r = acc;
  for (const class_& c : classes) r = cons(generateResolveModelicaURIDomainCodeClass(p, c, {}), r);
  return r;
}

std::optional<std::string> topPackageDirectoryToPackageName2(const std::string& directory, const std::string& base) {
  static const StringZo::regexp nameRe = StringZo::makeRegexp("[a-zA-Z][a-zA-Z_-]*");
  auto name = StringZo::getMatchedRegexp(nameRe, base);
  if (!name) {
    std::printf("topPackageDirectoryToPackageName2: could not get the name for package '%s' in directory '%s'\n",
                base.c_str(), directory.c_str());
    std::fflush(stdout);
  }
  return name;
}

std::optional<std::string> topPackageDirectoryToPackageName(const std::string& directory) {
  return topPackageDirectoryToPackageName2(directory, baseName(directory));
}

// The directory scan appends to one vector; the list forms below wrap it.
namespace {

void scanTop(const namedDirectory& dir, const List<std::string>& subdirs, std::vector<uriDomain>& out);
void scanPackage(const List<std::string>& ids, const namedDirectory& dir, const std::string& rel,
                 const List<std::string>& packageMoFiles, std::vector<uriDomain>& out);

void scanSub(const List<std::string>& ids, const namedDirectory& dir, const List<std::string>& rels,
             std::vector<uriDomain>& out) {
  for (const std::string& rel : rels) {
    std::string packageMo = MPath::append(MPath::append(dir.second, rel), "package.mo");
    if (MPath::fileExists(packageMo)) scanPackage(cons(baseName(rel), ids), dir, rel, {packageMo}, out);
  }
}

void scanPackage(const List<std::string>& ids, const namedDirectory& dir, const std::string& rel,
                 const List<std::string>& packageMoFiles, std::vector<uriDomain>& out) {
  if (packageMoFiles.empty()) return;
  std::string full = MPath::append(dir.second, rel);
  out.emplace_back(*AbsynUtil::stringListPathReversed(ids), full);
  List<std::string>::Builder rels;
  for (const std::string& c : MPath::directorySubdirectories({}, full)) rels.push_back(MPath::append(rel, c));
  scanSub(ids, dir, rels.finish(), out);
}

void scanTop2(const namedDirectory& dir, const List<std::string>& rest, const std::string& full, const std::string& sub,
              const std::optional<std::string>& packageName, std::vector<uriDomain>& out) {
  if (packageName) {
    std::string packageMo = MPath::append(full, "package.mo");
    List<std::string> found = MPath::fileExists(packageMo) ? List<std::string>{packageMo} : List<std::string>{};
    scanPackage({*packageName}, dir, sub, found, out);
  }
  scanTop(dir, rest, out);
}

void scanTop(const namedDirectory& dir, const List<std::string>& subdirs, std::vector<uriDomain>& out) {
  for (const List<std::string>* l = &subdirs; !l->empty(); l = &l->tail()) {
    std::string full = MPath::append(dir.second, l->head());
    std::optional<std::string> name = topPackageDirectoryToPackageName(full);
    if (!name) continue;
    std::string packageMo = MPath::append(full, "package.mo");
    if (MPath::fileExists(packageMo)) scanPackage({*name}, dir, l->head(), {packageMo}, out);
  }
}

template <class F>
List<uriDomain> withAccumulator(const List<uriDomain>& acc, F&& scan) {
  std::vector<uriDomain> out = acc.toVector();
  scan(out);
  return List<uriDomain>::fromVector(std::move(out));
}

}  // namespace

List<uriDomain> generateResolveModelicaURIDomainCodeDirectory(const std::optional<namedDirectory>& dir) {
  if (!dir) return {};
  List<std::string> subdirs;
  try {
    subdirs = MPath::directorySubdirectories({}, dir->second);
  } catch (const KernelFailure&) {
    return {};
  }
  return generateResolveModelicaURIDomainCodeDirectoryTop(*dir, subdirs, {});
}

List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryTop(const namedDirectory& dir,
                                                                 const List<std::string>& subdirs,
                                                                 const List<uriDomain>& acc) {
  return withAccumulator(acc, [&](std::vector<uriDomain>& out) { scanTop(dir, subdirs, out); });
}

List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryTop2(const namedDirectory& dir,
                                                                  const List<std::string>& rest,
                                                                  const std::string& full, const std::string& sub,
                                                                  const std::optional<std::string>& packageName,
                                                                  const List<uriDomain>& acc) {
  return withAccumulator(acc, [&](std::vector<uriDomain>& out) { scanTop2(dir, rest, full, sub, packageName, out); });
}

List<uriDomain> generateResolveModelicaURIDomainCodeDirectoryPackage(const List<std::string>& ids,
                                                                     const namedDirectory& dir, const std::string& rel,
                                                                     const List<std::string>& packageMoFiles,
                                                                     const List<uriDomain>& acc) {
  return withAccumulator(acc, [&](std::vector<uriDomain>& out) { scanPackage(ids, dir, rel, packageMoFiles, out); });
}

List<uriDomain> generateResolveModelicaURIDomainCodeDirectorySub(const List<std::string>& ids,
                                                                 const namedDirectory& dir,
                                                                 const List<std::string>& rels,
                                                                 const List<uriDomain>& acc) {
  return withAccumulator(acc, [&](std::vector<uriDomain>& out) { scanSub(ids, dir, rels, out); });
}

resolveModelicaURIInfo generateResolveModelicaURIInfo(const program& p) {
  std::optional<namedDirectory> msl = optionalTopModelicaUriPair(p, "MSL_DIR");
  std::optional<namedDirectory> user;
  if (auto d = PlatformDirectories::getQorLibraryArchivePathOpt())
    user = standardLocationToNamedDirectoryPrefix("USER_DIR", MPath::absolute(*d));
  std::string qorDir = Sandbox::strip_approval(Sandbox::append_approved(Sandbox::getQorRootPath(), "L"));
  std::optional<namedDirectory> qor = standardLocationToNamedDirectoryPrefix("QOR_DIR", qorDir);

  // Each top-level class's domains, in program order, each list reversed.
  std::vector<uriDomain> domains;
  for (const List<uriDomain>& l : generateResolveModelicaURIDomainCodeClasses(p, p.classes, {}).reverse())
    appendAll(domains, l.reverse());
  appendAll(domains, generateResolveModelicaURIDomainCodeDirectory(qor));
  appendAll(domains, generateResolveModelicaURIDomainCodeDirectory(user));
  return {{msl, user, qor}, List<uriDomain>::fromVector(std::move(domains))};
}

bool resolveURImatchingName(const std::string& name, const uriDomain& domain) {
  std::string buf;
  return Dump::pathString2(buf, '.', domain.first) == name;
}

std::string resolveURI2(const List<uriDomain>& domains, const std::string& uri) {
  if (uri.compare(0, scheme.size(), scheme) != 0) return uri;
  std::vector<std::string> segments;
  std::string rest = uri.substr(scheme.size());
  for (std::size_t start = 0;;) {
    std::size_t slash = rest.find('/', start);
    segments.push_back(rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const std::string& name = segments.front();
  if (name.empty()) throw UriMalformed("path has empty library name");
  for (const uriDomain& d : domains) {
    if (!resolveURImatchingName(name, d)) continue;
    List<std::string>::Builder parts;
    parts.push_back(d.second);
    for (std::size_t i = 1; i < segments.size(); ++i) parts.push_back(segments[i]);
    std::string resolved = MPath::absolute(MPath::concat(parts.finish()));
    // A URI never leads out of its library's directory.
    if (!inside(resolved, d.second)) throw UriMalformed("path leaves the directory of library " + name);
    if (Sandbox::sandboxMode()) Sandbox::approve(Sandbox::Permissions::readOnly, resolved);
    return resolved;
  }
  throw UriNotFound(name);
}

std::string resolveURI_raise(const resolveModelicaURIInfo& info, const std::string& uri) {
  try {
    return resolveURI2(info.second, uri);
  } catch (const UriNotFound& e) {
    throw Error::ErrorMessage(ErrorZo::MSG_15025, {uri, e.message()});
  } catch (const UriMalformed& e) {
    throw Error::ErrorMessage(ErrorZo::MSG_15105, {e.message(), uri});
  }
}

std::optional<std::string> resolveURI_option(const resolveModelicaURIInfo& info, const std::string& uri) {
  try {
    return resolveURI2(info.second, uri);
  } catch (const UriNotFound&) {
    return std::nullopt;
  } catch (const UriMalformed&) {
    return std::nullopt;
  }
}

std::optional<std::string> resolveURI_if_found(const resolveModelicaURIInfo& info, const std::string& uri) {
  try {
    return resolveURI2(info.second, uri);
  } catch (const UriNotFound&) {
    return std::nullopt;
  } catch (const UriMalformed& e) {
    throw Error::ErrorMessage(ErrorZo::MSG_15105, {e.message(), uri});
  }
}

}  // namespace AbsynURI
