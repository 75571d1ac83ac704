#include "Interactive/KernelSnapshot.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Front/AbsynTree.h"
#include "Util/Failure.h"

namespace KernelSnapshot {

namespace {

const char magic[8] = {'Q', 'O', 'R', 'S', 'N', 'A', 'P', '\0'};
constexpr uint32_t formatVersion = 1;
constexpr uint64_t maxFileSize = uint64_t(1) << 30;
constexpr int maxDepth = 20000;

#define QOR_COUNT_ITEM(n) +1
constexpr int typCount = 0 QOR_ABSYNTREE_TYPS(QOR_COUNT_ITEM);
constexpr int ctrCount = 0 QOR_ABSYNTREE_CTRS(QOR_COUNT_ITEM);
#undef QOR_COUNT_ITEM

[[noreturn]] void malformed(const std::string& what) { throw KernelFailure("Malformed kernel snapshot: " + what); }

class Writer {
public:
  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void bytes(const std::string& s) {
    u64(s.size());
    out_ += s;
  }
  void raw(const char* p, size_t n) { out_.append(p, n); }
  void tree(const AbsynTree::tree& t) {
    u8(static_cast<uint8_t>(t.typ()));
    u8(t.ctr() ? 1 : 0);
    if (t.ctr()) u8(static_cast<uint8_t>(*t.ctr()));
    if (!t.basic()) {
      u8(0);
    } else {
      const AbsynTree::basic& b = *t.basic();
      u8(static_cast<uint8_t>(b.index() + 1));
      if (auto* i = b.get<AbsynTree::BInt>())
        u64(static_cast<uint64_t>(i->value));
      else if (auto* i64 = b.get<AbsynTree::BInt64>())
        u64(static_cast<uint64_t>(i64->value));
      else if (auto* f = b.get<AbsynTree::BFloat>()) {
        uint64_t bits;
        std::memcpy(&bits, &f->value, 8);
        u64(bits);
      } else if (auto* s = b.get<AbsynTree::BString>())
        bytes(s->value);
      else if (auto* bb = b.get<AbsynTree::BBool>())
        u8(bb->value ? 1 : 0);
      else if (auto* tt = b.get<AbsynTree::BTernary>())
        u8(tt->value ? (*tt->value ? 1 : 0) : 2);
    }
    u32(static_cast<uint32_t>(t.subs().size()));
    for (const AbsynTree::tree& s : t.subs()) tree(s);
  }
  std::string take() { return std::move(out_); }

private:
  std::string out_;
};

class Reader {
public:
  explicit Reader(const std::string& in) : in_(in) {}
  uint8_t u8() {
    need(1);
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(u8()) << (8 * i);
    return v;
  }
  uint64_t u64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(u8()) << (8 * i);
    return v;
  }
  std::string bytes() {
    const uint64_t n = u64();
    need(n);
    std::string s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  void expectRaw(const char* p, size_t n) {
    need(n);
    if (in_.compare(pos_, n, p, n) != 0) malformed("not a kernel snapshot");
    pos_ += n;
  }
  AbsynTree::tree tree(int depth) {
    if (depth > maxDepth) malformed("nesting too deep");
    const uint8_t typ = u8();
    if (typ >= typCount) malformed("unknown node type");
    std::optional<AbsynTree::ctr> ctr;
    if (const uint8_t hasCtr = u8()) {
      if (hasCtr != 1) malformed("bad constructor mark");
      const uint8_t c = u8();
      if (c >= ctrCount) malformed("unknown constructor");
      ctr = static_cast<AbsynTree::ctr>(c);
    }
    std::optional<AbsynTree::basic> basic;
    switch (u8()) {
      case 0: break;
      case 1: basic = AbsynTree::BInt{static_cast<int64_t>(u64())}; break;
      case 2: basic = AbsynTree::BInt64{static_cast<int64_t>(u64())}; break;
      case 3: {
        const uint64_t bits = u64();
        double d;
        std::memcpy(&d, &bits, 8);
        basic = AbsynTree::BFloat{d};
        break;
      }
      case 4: basic = AbsynTree::BString{bytes()}; break;
      case 5: {
        const uint8_t b = u8();
        if (b > 1) malformed("bad Boolean");
        basic = AbsynTree::BBool{b == 1};
        break;
      }
      case 6: {
        const uint8_t b = u8();
        if (b > 2) malformed("bad three-valued Boolean");
        basic = AbsynTree::BTernary{b == 2 ? std::nullopt : std::optional<bool>(b == 1)};
        break;
      }
      default: malformed("unknown leaf kind");
    }
    const uint32_t n = u32();
    if (n > in_.size() - pos_) malformed("child count beyond the end of the data");  // each child takes bytes
    std::vector<AbsynTree::tree> subs;
    subs.reserve(n);
    for (uint32_t i = 0; i < n; ++i) subs.push_back(tree(depth + 1));
    return AbsynTree::tree(static_cast<AbsynTree::typ>(typ), ctr, basic, std::move(subs));
  }
  bool atEnd() const { return pos_ == in_.size(); }

private:
  void need(uint64_t n) {
    if (n > in_.size() - pos_) malformed("unexpected end of data");
  }
  const std::string& in_;
  size_t pos_ = 0;
};

}  // namespace

std::string encode(const GlobalScript::symbolTable& symbolTable, const SettingsZo::Settings& settings) {
  Writer w;
  w.raw(magic, sizeof magic);
  w.u32(formatVersion);
  w.bytes(SettingsZo::serializeSettings(settings));
  w.tree(AbsynTree::program_to_tree(symbolTable.program));
  return w.take();
}

Snapshot decode(const std::string& bytes) {
  Reader r(bytes);
  r.expectRaw(magic, sizeof magic);
  const uint32_t version = r.u32();
  if (version != formatVersion) malformed("unsupported format version " + std::to_string(version));
  Snapshot s{GlobalScript::initialSymbolTable(), SettingsZo::parseSettings(r.bytes())};
  AbsynTree::tree t = r.tree(0);
  if (!r.atEnd()) malformed("trailing data");
  try {
    s.symbolTable.program = AbsynTree::program_of_tree(t);
  } catch (const std::exception& e) {
    malformed(std::string("the program does not decode: ") + e.what());
  }
  return s;
}

void writeFile(const std::string& path, const GlobalScript::symbolTable& symbolTable,
               const SettingsZo::Settings& settings) {
  const std::string data = encode(symbolTable, settings);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) fail("Failed to write the kernel snapshot " + path);
}

Snapshot readFile(const Sandbox::approved_path& file) {
  const std::string& path = Sandbox::strip_granted(Sandbox::Permissions::readOnly, file);
  const int fd = Sandbox::open_granted(Sandbox::Permissions::readOnly, file, O_RDONLY);
  if (fd < 0) fail("Failed to open the kernel snapshot " + path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fail("Failed to read the kernel snapshot " + path);
  }
  if (static_cast<uint64_t>(st.st_size) > maxFileSize) {
    ::close(fd);
    malformed("the file is too large");
  }
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != data.size()) fail("Failed to read the kernel snapshot " + path);
  return decode(data);
}

}  // namespace KernelSnapshot
