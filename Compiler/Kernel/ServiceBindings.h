#pragma once
// Bindings that give the kernel's modules the version and build information,
// machine constants, checksums, compressed texts, UUIDs and zip archives.

#include <cstdint>
#include <optional>
#include <string>

// The CRC-32 of ISO-HDLC (the checksum of zlib), table driven.
class CRC32 {
public:
  CRC32();
  // The checksum of the text's bytes up to its first zero byte.
  uint32_t getCrc32(const char* text) const;
  // The process-wide instance.
  static const CRC32& instance();

private:
  uint32_t table_[256];
};

// SHA-256 (FIPS 180-4).
class CSHA {
public:
  CSHA();
  void Reset();
  // Appends bytes; a length below 1 is refused with std::runtime_error.
  void AddData(const char* data, int length);
  // Writes the 32-byte digest and resets; refused when no data was added.
  void FinalDigest(char* digest);

private:
  void Transform();
  static uint32_t Bytes2Word(const unsigned char* b);
  static void Word2Bytes(uint32_t w, unsigned char* b);
  static uint32_t CH(uint32_t x, uint32_t y, uint32_t z);
  static uint32_t MAJ(uint32_t x, uint32_t y, uint32_t z);
  static uint32_t SIG0(uint32_t x);
  static uint32_t SIG1(uint32_t x);
  static uint32_t sig0(uint32_t x);
  static uint32_t sig1(uint32_t x);

  uint32_t hash_[8];
  uint32_t lengthLow_ = 0;   // bits added so far, low word
  uint32_t lengthHigh_ = 0;  // high word
  unsigned char block_[64];
  int blockUsed_ = 0;
  bool added_ = false;
};

namespace ServiceBindings {

// Build information.
std::string getVersionNr_ext();
int getMajorVersion_ext();
int getMinorVersion_ext();
std::string getCreationDate_ext();
std::string getBuildRevisions_ext();
std::string getSimFileVersion_ext();

// Machine constants.
std::string getQorServicesRealEPSStr_ext();
std::string getQorServicesRealMINStr_ext();
std::string getQorServicesRealMAXStr_ext();
double getQorServicesRealMAX_ext();
int64_t getQorServicesIntegerMIN_ext();
int64_t getQorServicesIntegerMAX_ext();
std::string getModelicaServicesEpsStr_ext();
std::string getModelicaServicesSmallStr_ext();
std::string getModelicaServicesInfStr_ext();
int64_t getModelicaServicesIntegerInf_ext();
bool extCIntegerIsNarrow_ext();
bool extF77IntegerIsNarrow_ext();

// Checksums and encodings.
std::string crc_ext(const std::string& text);
std::string stringChecksum(const std::string& bytes);
void sha256checksum(char* buffer, int length);
void Binary2Hex(const unsigned char* bytes, int count, std::string& output);
std::string compressString_ext(const std::string& text);
std::string getUUID_ext();

// Product folders, made absolute (an empty answer becomes the working directory).
std::string getQorResourcesPath_ext(const std::optional<std::string>& relative);
std::string getQorUserSettingsPath_ext(int custom, const std::optional<std::string>& subfolder);

// The current zip archive (one at a time, process-wide).
// With a descriptor (opened to match the mode, taken over) the archive is
// written through it instead of being opened by its path.
bool zipOpen_ext(const std::string& path, int appendMode, int fd = -1);
// With a descriptor (taken over) the source is read from it instead of being
// opened by its name; a negative one stands for a source that could not be
// opened.
bool zipSaveFileInZip_ext(const std::string& source, const std::string& name, std::optional<int> fd = std::nullopt);
bool zipClose_ext();

}  // namespace ServiceBindings
