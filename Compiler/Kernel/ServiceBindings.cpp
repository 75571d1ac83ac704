#include "Kernel/ServiceBindings.h"

#include <minizip/zip.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QUuid>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "Kernel/FolderDirectory.h"

// ---------------------------------------------------------------------------
// CRC-32

CRC32::CRC32() {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = i;
    for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xEDB88320u : v >> 1;
    table_[i] = v;
  }
}

uint32_t CRC32::getCrc32(const char* text) const {
  uint32_t v = 0xFFFFFFFFu;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    v = table_[(v ^ *p) & 0xFF] ^ (v >> 8);
  return ~v;
}

const CRC32& CRC32::instance() {
  static const CRC32 crc;
  return crc;
}

// ---------------------------------------------------------------------------
// SHA-256

namespace {
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
constexpr uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
}  // namespace

CSHA::CSHA() { Reset(); }

void CSHA::Reset() {
  std::memcpy(hash_, kInitial, sizeof hash_);
  lengthLow_ = lengthHigh_ = 0;
  blockUsed_ = 0;
  added_ = false;
}

uint32_t CSHA::Bytes2Word(const unsigned char* b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}
void CSHA::Word2Bytes(uint32_t w, unsigned char* b) {
  b[0] = static_cast<unsigned char>(w >> 24);
  b[1] = static_cast<unsigned char>(w >> 16);
  b[2] = static_cast<unsigned char>(w >> 8);
  b[3] = static_cast<unsigned char>(w);
}
uint32_t CSHA::CH(uint32_t x, uint32_t y, uint32_t z) { return (x & y) ^ (~x & z); }
uint32_t CSHA::MAJ(uint32_t x, uint32_t y, uint32_t z) { return (x & y) ^ (x & z) ^ (y & z); }
uint32_t CSHA::SIG0(uint32_t x) { return rotr(x, 2) ^ rotr(x, 13) ^ rotr(x, 22); }
uint32_t CSHA::SIG1(uint32_t x) { return rotr(x, 6) ^ rotr(x, 11) ^ rotr(x, 25); }
uint32_t CSHA::sig0(uint32_t x) { return rotr(x, 7) ^ rotr(x, 18) ^ (x >> 3); }
uint32_t CSHA::sig1(uint32_t x) { return rotr(x, 17) ^ rotr(x, 19) ^ (x >> 10); }

void CSHA::Transform() {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) w[i] = Bytes2Word(block_ + 4 * i);
  for (int i = 16; i < 64; ++i) w[i] = sig1(w[i - 2]) + w[i - 7] + sig0(w[i - 15]) + w[i - 16];
  uint32_t a = hash_[0], b = hash_[1], c = hash_[2], d = hash_[3], e = hash_[4], f = hash_[5], g = hash_[6],
           h = hash_[7];
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = h + SIG1(e) + CH(e, f, g) + kRound[i] + w[i];
    uint32_t t2 = SIG0(a) + MAJ(a, b, c);
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  hash_[0] += a;
  hash_[1] += b;
  hash_[2] += c;
  hash_[3] += d;
  hash_[4] += e;
  hash_[5] += f;
  hash_[6] += g;
  hash_[7] += h;
  blockUsed_ = 0;
}

void CSHA::AddData(const char* data, int length) {
  if (length < 1) throw std::runtime_error("CSHA::AddData: no data");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  uint64_t bits = (uint64_t(lengthHigh_) << 32 | lengthLow_) + uint64_t(length) * 8;
  lengthLow_ = static_cast<uint32_t>(bits);
  lengthHigh_ = static_cast<uint32_t>(bits >> 32);
  for (int i = 0; i < length; ++i) {
    block_[blockUsed_++] = p[i];
    if (blockUsed_ == 64) Transform();
  }
  added_ = true;
}

void CSHA::FinalDigest(char* digest) {
  if (!added_) throw std::runtime_error("CSHA::FinalDigest: no data added");
  block_[blockUsed_++] = 0x80;
  if (blockUsed_ > 56) {
    while (blockUsed_ < 64) block_[blockUsed_++] = 0;
    Transform();
  }
  while (blockUsed_ < 56) block_[blockUsed_++] = 0;
  Word2Bytes(lengthHigh_, block_ + 56);
  Word2Bytes(lengthLow_, block_ + 60);
  Transform();
  for (int i = 0; i < 8; ++i) Word2Bytes(hash_[i], reinterpret_cast<unsigned char*>(digest) + 4 * i);
  Reset();
}

namespace ServiceBindings {

// ---------------------------------------------------------------------------
// Build information

std::string getVersionNr_ext() { return "13.1.0.4"; }
int getMajorVersion_ext() { return 13; }
int getMinorVersion_ext() { return 1; }

std::string getCreationDate_ext() {
  // __DATE__ is "Mmm dd yyyy", __TIME__ "hh:mm:ss".
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* date = __DATE__;
  int month = 1;
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(date, months[i], 3) == 0) month = i + 1;
  int day = std::atoi(date + 4);
  int year = std::atoi(date + 7);
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%s.000000", year, month, day, __TIME__);
  return out;
}

// Written at build time (see BuildRevisions.cmake).
const char* buildRevisionsStamp();

std::string getBuildRevisions_ext() { return buildRevisionsStamp(); }

std::string getSimFileVersion_ext() { return "1.0"; }

// ---------------------------------------------------------------------------
// Machine constants

namespace {
std::string g17(double v) { return QString::number(v, 'g', 17).toStdString(); }
}  // namespace

std::string getQorServicesRealEPSStr_ext() { return g17(DBL_EPSILON); }
std::string getQorServicesRealMINStr_ext() { return g17(DBL_MIN); }
std::string getQorServicesRealMAXStr_ext() { return g17(DBL_MAX); }
double getQorServicesRealMAX_ext() { return DBL_MAX; }
int64_t getQorServicesIntegerMIN_ext() { return -9007199254740992LL; }
int64_t getQorServicesIntegerMAX_ext() { return 9007199254740992LL; }
std::string getModelicaServicesEpsStr_ext() { return g17(DBL_EPSILON / 2); }
std::string getModelicaServicesSmallStr_ext() { return g17(DBL_MIN); }
std::string getModelicaServicesInfStr_ext() { return g17(DBL_MAX); }
int64_t getModelicaServicesIntegerInf_ext() { return 1073741823; }
bool extCIntegerIsNarrow_ext() { return true; }
bool extF77IntegerIsNarrow_ext() { return true; }

// ---------------------------------------------------------------------------
// Checksums and encodings

std::string crc_ext(const std::string& text) { return std::to_string(CRC32::instance().getCrc32(text.c_str())); }

void sha256checksum(char* buffer, int length) {
  CSHA sha;
  if (length > 0) {
    sha.AddData(buffer, length);
    sha.FinalDigest(buffer);
  } else {
    // The digest of the empty message.
    static const unsigned char empty[32] = {0xE3, 0xB0, 0xC4, 0x42, 0x98, 0xFC, 0x1C, 0x14, 0x9A, 0xFB, 0xF4,
                                            0xC8, 0x99, 0x6F, 0xB9, 0x24, 0x27, 0xAE, 0x41, 0xE4, 0x64, 0x9B,
                                            0x93, 0x4C, 0xA4, 0x95, 0x99, 0x1B, 0x78, 0x52, 0xB8, 0x55};
    std::memcpy(buffer, empty, 32);
  }
}

void Binary2Hex(const unsigned char* bytes, int count, std::string& output) {
  static const char digits[] = "0123456789ABCDEF";
  output.clear();
  for (int i = 0; i < count; ++i) {
    output += digits[bytes[i] >> 4];
    output += digits[bytes[i] & 0xF];
  }
}

std::string stringChecksum(const std::string& bytes) {
  std::vector<char> buffer(std::max<std::size_t>(bytes.size(), 32) + 1, 0);
  std::memcpy(buffer.data(), bytes.data(), bytes.size());
  sha256checksum(buffer.data(), static_cast<int>(bytes.size()));
  std::string out;
  Binary2Hex(reinterpret_cast<const unsigned char*>(buffer.data()), 32, out);
  return out;
}

std::string compressString_ext(const std::string& text) {
  QByteArray raw(text.c_str());  // up to the first zero byte
  QByteArray packed = qCompress(raw, -1);
  return packed.toBase64().toStdString();
}

std::string getUUID_ext() { return QUuid::createUuid().toString().toStdString(); }

// ---------------------------------------------------------------------------
// Product folders

namespace {
QString optionalText(const std::optional<std::string>& s) { return s ? QString::fromUtf8(s->c_str()) : QString(); }
std::string absoluteText(const QString& path) { return QDir(path).absolutePath().toUtf8().toStdString(); }
}  // namespace

std::string getQorResourcesPath_ext(const std::optional<std::string>& relative) {
  return absoluteText(FolderDirectory::getQorResourcesPath(optionalText(relative)));
}

std::string getQorUserSettingsPath_ext(int custom, const std::optional<std::string>& subfolder) {
  return absoluteText(FolderDirectory::getQorUserSettingsPath(custom != 0, optionalText(subfolder)));
}

// ---------------------------------------------------------------------------
// Zip archives

namespace {
zipFile currentZip = nullptr;

// An archive's descriptor, passed to the open function in place of its name.
struct ArchiveDescriptor {
  int fd;
  bool taken = false;
};

voidpf ZCALLBACK openDescriptor(voidpf, const void* given, int mode) {
  auto* d = static_cast<ArchiveDescriptor*>(const_cast<void*>(given));
  const char* how = (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ ? "rb"
                    : (mode & ZLIB_FILEFUNC_MODE_EXISTING)                                 ? "r+b"
                                                                                           : "wb";
  std::FILE* f = fdopen(d->fd, how);
  d->taken = f != nullptr;
  return f;
}
}  // namespace

bool zipOpen_ext(const std::string& path, int appendMode, int fd) {
  zipFile z = nullptr;
  if (fd < 0) {
    z = zipOpen(path.c_str(), appendMode);
  } else {
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    io.zopen64_file = openDescriptor;
    ArchiveDescriptor given{fd};
    z = zipOpen2_64(&given, appendMode, nullptr, &io);
    if (!given.taken) ::close(fd);
  }
  if (!z) return false;
  currentZip = z;
  return true;
}

bool zipSaveFileInZip_ext(const std::string& source, const std::string& name, std::optional<int> fd) {
  zip_fileinfo info;
  std::memset(&info, 0, sizeof info);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);

  if (!currentZip || zipOpenNewFileInZip(currentZip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION) != ZIP_OK) {
    std::printf("Failed to open %s in zipfile\n", name.c_str());
    std::fflush(stdout);
    if (fd && *fd >= 0) ::close(*fd);
    return false;
  }
  std::FILE* in = !fd ? std::fopen(source.c_str(), "rb") : *fd < 0 ? nullptr : fdopen(*fd, "rb");
  if (!in && fd && *fd >= 0) ::close(*fd);
  if (!in) {
    std::printf("Failed to open %s for reading\n", source.c_str());
    std::fflush(stdout);
    return false;
  }
  std::vector<char> buffer(16384);
  int error = 0;
  std::size_t got = 0;
  do {
    error = 0;
    got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got < buffer.size() && !std::feof(in)) {
      std::printf("Error reading %s\n", source.c_str());
      error = -1;
    }
    if (got > 0) {
      error = zipWriteInFileInZip(currentZip, buffer.data(), static_cast<unsigned>(got));
      if (error < 0) {
        std::printf("Error writing %s in the zipfile\n", name.c_str());
        std::fflush(stdout);
        std::fclose(in);
        return false;
      }
    }
  } while (error == 0 && got > 0);
  std::fclose(in);
  std::fflush(stdout);
  if (error != 0) return false;
  if (zipCloseFileInZip(currentZip) != ZIP_OK) {
    std::printf("Error closing %s in the zipfile\n", name.c_str());
    std::fflush(stdout);
    return false;
  }
  return true;
}

bool zipClose_ext() {
  if (!currentZip) return true;
  int rc = zipClose(currentZip, nullptr);
  currentZip = nullptr;
  return rc == ZIP_OK;
}

}  // namespace ServiceBindings
