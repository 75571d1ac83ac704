// The regular-expression engine of StringZo: a parser for the kernel's
// pattern dialect and a backtracking matcher.

#include <bitset>
#include <vector>

#include "Util/Failure.h"
#include "shared/StringZo.h"

namespace StringZo {
namespace Detail {

enum class Op { Char, Any, Set, Bol, Eol, WordB, Group, Backref, Repeat };

struct Node;
using Seq = std::vector<const Node*>;
using Alts = std::vector<Seq>;

struct Node {
  Op op;
  unsigned char c = 0;
  std::bitset<256> set;
  int group = -1;             // Group: its number (0 for a non-capturing alternative at top level)
  Alts alts;                  // Group
  const Node* sub = nullptr;  // Repeat
  int min = 0, max = -1;      // Repeat; -1 is unbounded
};

struct Program {
  std::vector<std::unique_ptr<Node>> nodes;
  const Node* root = nullptr;  // a Group with number 0
  int groups = 0;
  // Literal matchers.
  bool literal = false;
  bool fold = false;
  std::string text;
};

namespace {

unsigned char foldByte(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 0x20);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 0x20);
  return b;
}

bool isWordByte(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' ||
         (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

class Parser {
public:
  Parser(Program& p, std::string_view s) : p_(p), s_(s) {}

  const Node* parse() {
    Node* root = make(Op::Group);
    root->group = 0;
    root->alts = alternatives(0);
    if (pos_ < s_.size()) throw KernelFailure("Unmatched ) or \\)");
    return root;
  }

private:
  Node* make(Op op) {
    p_.nodes.push_back(std::make_unique<Node>());
    Node* n = p_.nodes.back().get();
    n->op = op;
    return n;
  }

  bool atGroupClose() const { return pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == ')'; }
  bool atAlt() const { return pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == '|'; }

  Alts alternatives(int depth) {
    Alts alts;
    alts.push_back(sequence());
    while (atAlt()) {
      pos_ += 2;
      alts.push_back(sequence());
    }
    if (depth > 0) {
      if (!atGroupClose()) throw KernelFailure("Unmatched ( or \\(");
    } else if (atGroupClose()) {
      throw KernelFailure("Unmatched ) or \\)");
    }
    return alts;
  }

  Seq sequence() {
    Seq seq;
    bool start = true;  // a repetition character here stands for itself
    while (pos_ < s_.size() && !atGroupClose() && !atAlt()) {
      char c = s_[pos_];
      if (!start && (c == '*' || c == '+' || c == '?')) {
        Node* r = make(Op::Repeat);
        r->sub = seq.back();
        r->min = c == '+' ? 1 : 0;
        r->max = c == '?' ? 1 : -1;
        seq.back() = r;
        ++pos_;
        continue;
      }
      seq.push_back(atom());
      start = false;
    }
    return seq;
  }

  const Node* atom() {
    unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (c == '\\' && pos_ + 1 < s_.size()) {
      unsigned char e = static_cast<unsigned char>(s_[pos_ + 1]);
      pos_ += 2;
      if (e == '(') {
        Node* g = make(Op::Group);
        g->group = ++p_.groups;
        g->alts = alternatives(1);
        pos_ += 2;  // the closing "\)"
        return g;
      }
      if (e >= '1' && e <= '9') {
        Node* b = make(Op::Backref);
        b->group = e - '0';
        return b;
      }
      if (e == 'b') return make(Op::WordB);
      Node* n = make(Op::Char);
      n->c = e;
      return n;
    }
    ++pos_;
    switch (c) {
      case '.': return make(Op::Any);
      case '^': return make(Op::Bol);
      case '$': return make(Op::Eol);
      case '[': return bracket();
      default: {
        Node* n = make(Op::Char);
        n->c = c;
        return n;
      }
    }
  }

  const Node* bracket() {
    Node* n = make(Op::Set);
    bool negate = false;
    if (pos_ < s_.size() && s_[pos_] == '^') {
      negate = true;
      ++pos_;
    }
    bool first = true;
    while (true) {
      if (pos_ >= s_.size()) throw KernelFailure("Unmatched [ or [^");
      unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == ']' && !first) {
        ++pos_;
        break;
      }
      first = false;
      if (pos_ + 2 < s_.size() && s_[pos_ + 1] == '-' && s_[pos_ + 2] != ']') {
        unsigned char hi = static_cast<unsigned char>(s_[pos_ + 2]);
        for (unsigned v = c; v <= hi; ++v) n->set.set(v);
        pos_ += 3;
      } else {
        n->set.set(c);
        ++pos_;
      }
    }
    if (negate) n->set.flip();
    return n;
  }

  Program& p_;
  std::string_view s_;
  std::size_t pos_ = 0;
};

// A continuation: what must match after the current element.
class Cont {
public:
  template <class F>
  Cont(const F& f) : obj_(&f), fn_([](const void* o, std::size_t p) { return (*static_cast<const F*>(o))(p); }) {}
  bool operator()(std::size_t p) const { return fn_(obj_, p); }

private:
  const void* obj_;
  bool (*fn_)(const void*, std::size_t);
};

struct Matcher {
  std::string_view s;
  std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> caps;

  bool single(const Node& n, std::size_t pos) const {
    if (pos >= s.size()) return false;
    unsigned char b = static_cast<unsigned char>(s[pos]);
    switch (n.op) {
      case Op::Char: return b == n.c;
      case Op::Any: return b != '\n';
      case Op::Set: return n.set.test(b);
      default: return false;
    }
  }

  bool seq(const Seq& q, std::size_t i, std::size_t pos, const Cont& k) {
    if (i == q.size()) return k(pos);
    return node(*q[i], pos, [&](std::size_t p) { return seq(q, i + 1, p, k); });
  }

  bool repeat(const Node& n, int count, std::size_t pos, const Cont& k) {
    if (n.max < 0 || count < n.max) {
      bool more = node(*n.sub, pos, [&](std::size_t p) {
        if (p == pos) return false;  // an empty iteration cannot help
        return repeat(n, count + 1, p, k);
      });
      if (more) return true;
    }
    return count >= n.min && k(pos);
  }

  bool node(const Node& n, std::size_t pos, const Cont& k) {
    switch (n.op) {
      case Op::Char:
      case Op::Any:
      case Op::Set: return single(n, pos) && k(pos + 1);
      case Op::Bol: return (pos == 0 || s[pos - 1] == '\n') && k(pos);
      case Op::Eol: return (pos == s.size() || s[pos] == '\n') && k(pos);
      case Op::WordB: {
        bool before = pos > 0 && isWordByte(static_cast<unsigned char>(s[pos - 1]));
        bool after = pos < s.size() && isWordByte(static_cast<unsigned char>(s[pos]));
        return before != after && k(pos);
      }
      case Op::Backref: {
        auto [a, b] = caps[static_cast<std::size_t>(n.group)];
        if (a < 0) return false;
        std::size_t len = static_cast<std::size_t>(b - a);
        if (s.substr(pos, len) != s.substr(static_cast<std::size_t>(a), len) || pos + len > s.size()) return false;
        return k(pos + len);
      }
      case Op::Group: {
        auto saved = caps[static_cast<std::size_t>(n.group)];
        for (const Seq& alt : n.alts) {
          bool ok = seq(alt, 0, pos, [&](std::size_t p) {
            auto inner = caps[static_cast<std::size_t>(n.group)];
            caps[static_cast<std::size_t>(n.group)] = {static_cast<std::ptrdiff_t>(pos),
                                                       static_cast<std::ptrdiff_t>(p)};
            if (k(p)) return true;
            caps[static_cast<std::size_t>(n.group)] = inner;
            return false;
          });
          if (ok) return true;
        }
        caps[static_cast<std::size_t>(n.group)] = saved;
        return false;
      }
      case Op::Repeat: {
        const Node& sub = *n.sub;
        if (sub.op == Op::Char || sub.op == Op::Any || sub.op == Op::Set) {
          // Single-byte elements: take the longest run, then give back one at a time.
          std::size_t run = 0;
          while ((n.max < 0 || run < static_cast<std::size_t>(n.max)) && single(sub, pos + run)) ++run;
          for (std::size_t j = run + 1; j-- > static_cast<std::size_t>(n.min);)
            if (k(pos + j)) return true;
          return false;
        }
        return repeat(n, 0, pos, k);
      }
    }
    return false;
  }
};

std::optional<regexp::Match> literalAt(const Program& p, std::string_view text, std::size_t at) {
  if (at + p.text.size() > text.size()) return std::nullopt;
  for (std::size_t i = 0; i < p.text.size(); ++i) {
    auto a = static_cast<unsigned char>(p.text[i]), b = static_cast<unsigned char>(text[at + i]);
    if (p.fold ? foldByte(a) != foldByte(b) : a != b) return std::nullopt;
  }
  regexp::Match m;
  m.start = at;
  m.end = at + p.text.size();
  m.groups[0] = std::make_pair(m.start, m.end);
  return m;
}

std::optional<regexp::Match> programAt(const Program& p, std::string_view text, std::size_t at) {
  if (p.literal) return literalAt(p, text, at);
  Matcher m{text,
            std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>>(static_cast<std::size_t>(p.groups) + 1, {-1, -1})};
  std::size_t end = 0;
  if (!m.node(*p.root, at, [&](std::size_t e) {
        end = e;
        return true;
      }))
    return std::nullopt;
  regexp::Match r;
  r.start = at;
  r.end = end;
  r.groupCount = p.groups;
  r.groups[0] = std::make_pair(at, end);
  for (int g = 1; g <= p.groups && g < 10; ++g) {
    auto [a, b] = m.caps[static_cast<std::size_t>(g)];
    if (a >= 0) r.groups[g] = std::make_pair(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
  }
  return r;
}

}  // namespace
}  // namespace Detail

std::optional<regexp::Match> regexp::matchAt(std::string_view text, std::size_t at) const {
  if (at > text.size()) return std::nullopt;
  return Detail::programAt(*p_, text, at);
}

std::optional<regexp::Match> regexp::search(std::string_view text, std::size_t from) const {
  if (p_->literal && !p_->fold) {
    std::size_t i = text.find(p_->text, from);
    if (i == std::string_view::npos || from > text.size()) return std::nullopt;
    return Detail::literalAt(*p_, text, i);
  }
  for (std::size_t at = from; at <= text.size(); ++at)
    if (auto m = Detail::programAt(*p_, text, at)) return m;
  return std::nullopt;
}

regexp makeRegexp(std::string_view pattern) {
  auto p = std::make_shared<Detail::Program>();
  p->root = Detail::Parser(*p, pattern).parse();
  regexp r;
  r.p_ = std::move(p);
  return r;
}

regexp makeStringMatch(bool caseSensitive, std::string_view literal) {
  auto p = std::make_shared<Detail::Program>();
  p->literal = true;
  p->fold = !caseSensitive;
  p->text = std::string(literal);
  regexp r;
  r.p_ = std::move(p);
  return r;
}

}  // namespace StringZo
