#include "shared/StringSet.h"

#include <algorithm>
#include <iterator>

#include "Util/Failure.h"

namespace StringSet {

bool is_empty(const t& s) { return s.empty(); }
bool mem(const std::string& x, const t& s) { return s.count(x) > 0; }

t add(const std::string& x, const t& s) {
  t r = s;
  r.insert(x);
  return r;
}

t singleton(const std::string& x) { return t{x}; }

t remove(const std::string& x, const t& s) {
  t r = s;
  r.erase(x);
  return r;
}

t union_(const t& a, const t& b) {
  t r = a;
  r.insert(b.begin(), b.end());
  return r;
}

t inter(const t& a, const t& b) {
  t r;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(r, r.end()));
  return r;
}

t diff(const t& a, const t& b) {
  t r;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(r, r.end()));
  return r;
}

int compare(const t& a, const t& b) {
  auto ia = a.begin(), ib = b.begin();
  for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
    int c = ia->compare(*ib);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  if (ia == a.end()) return ib == b.end() ? 0 : -1;
  return 1;
}

bool equal(const t& a, const t& b) { return a == b; }
bool subset(const t& a, const t& b) { return std::includes(b.begin(), b.end(), a.begin(), a.end()); }
std::int64_t cardinal(const t& s) { return static_cast<std::int64_t>(s.size()); }

List<std::string> elements(const t& s) {
  List<std::string>::Builder b;
  for (const std::string& x : s) b.push_back(x);
  return b.finish();
}

t of_list(const List<std::string>& l) {
  t r;
  for (const std::string& x : l) r.insert(x);
  return r;
}

std::optional<std::string> min_elt_opt(const t& s) {
  if (s.empty()) return std::nullopt;
  return *s.begin();
}

std::optional<std::string> max_elt_opt(const t& s) {
  if (s.empty()) return std::nullopt;
  return *s.rbegin();
}

std::string min_elt(const t& s) {
  if (s.empty()) throw NotFound("StringSet.min_elt");
  return *s.begin();
}

std::string max_elt(const t& s) {
  if (s.empty()) throw NotFound("StringSet.max_elt");
  return *s.rbegin();
}

std::string choose(const t& s) {
  if (s.empty()) throw NotFound("StringSet.choose");
  return *s.begin();
}

std::optional<std::string> choose_opt(const t& s) { return min_elt_opt(s); }

std::optional<std::string> find_opt(const std::string& x, const t& s) {
  auto it = s.find(x);
  if (it == s.end()) return std::nullopt;
  return *it;
}

std::string find(const std::string& x, const t& s) {
  auto it = s.find(x);
  if (it == s.end()) throw NotFound("StringSet.find");
  return *it;
}

std::tuple<t, bool, t> split(const std::string& x, const t& s) {
  auto lower = s.lower_bound(x);
  bool present = lower != s.end() && *lower == x;
  auto upper = present ? std::next(lower) : lower;
  return {t(s.begin(), lower), present, t(upper, s.end())};
}

t filter(const std::function<bool(const std::string&)>& p, const t& s) {
  t r;
  for (const std::string& x : s)
    if (p(x)) r.insert(r.end(), x);
  return r;
}

std::pair<t, t> partition(const std::function<bool(const std::string&)>& p, const t& s) {
  t yes, no;
  for (const std::string& x : s) (p(x) ? yes : no).insert(x);
  return {yes, no};
}

bool for_all(const std::function<bool(const std::string&)>& p, const t& s) {
  return std::all_of(s.begin(), s.end(), p);
}

bool exists(const std::function<bool(const std::string&)>& p, const t& s) { return std::any_of(s.begin(), s.end(), p); }

t map(const std::function<std::string(const std::string&)>& f, const t& set) {
  t r;
  for (const std::string& x : set) r.insert(f(x));
  return r;
}

bool member(const t& set, const std::string& s) { return set.count(s) > 0; }

}  // namespace StringSet
