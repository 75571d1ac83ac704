#include "runtime/ModelicaExternalFunctions.h"

#include <QDir>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "Kernel/FolderDirectory.h"
#include "Util/Numbers.h"
#include "runtime/ModelicaUtilities_kernel.h"

namespace {

const char* sysError() { return std::strerror(errno); }

// ---- The open-file cache of the line readers -------------------------------

struct CachedFile {
  FILE* fp = nullptr;  // positioned after line `line`; null while a reader holds it
  int line = 0;
  bool opened = false;  // opened through an opener, not by its name
};

// How a reader opens a file that is not in the cache: by its name, or
// through an opener.
struct Opening {
  ModelicaFileOpener open = nullptr;
  const void* context = nullptr;
};

std::mutex cacheMutex;
std::unordered_map<std::string, CachedFile>& fileCache() {
  static std::unordered_map<std::string, CachedFile> cache;
  return cache;
}

FILE* openForReading(const char* fileName, int skip, const Opening& how = {}) {
  FILE* fp = nullptr;
  {
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = fileCache().find(fileName);
    if (it != fileCache().end() && it->second.fp && it->second.opened != (how.open != nullptr)) {
      // Opened the other way: not reused.
      std::fclose(it->second.fp);
      it->second.fp = nullptr;
    }
    if (it != fileCache().end() && it->second.fp) {
      fp = it->second.fp;
      if (skip != 0 && skip >= it->second.line) {
        skip -= it->second.line;
      } else if (std::fseek(fp, 0, SEEK_SET) != 0) {
        std::fclose(fp);
        fp = nullptr;
      }
      it->second.fp = nullptr;
    }
  }
  if (!fp && how.open) {
    const int fd = how.open(fileName, how.context);
    fp = fd < 0 ? nullptr : fdopen(fd, "r");
    if (!fp && fd >= 0) {
      const int err = errno;
      ::close(fd);
      errno = err;
    }
    if (!fp) ModelicaFormatError("Not possible to open file \"%s\" for reading:\n%s\n", fileName, sysError());
  }
  if (!fp) {
    fp = std::fopen(fileName, "r");
    if (!fp) ModelicaFormatError("Not possible to open file \"%s\" for reading:\n%s\n", fileName, sysError());
  }
  // Skip lines; a negative count reads to the end of the file.
  while (skip != 0) {
    int c;
    while ((c = std::getc(fp)) != EOF && c != '\n') {}
    if (c == EOF) break;
    if (skip > 0) --skip;
  }
  return fp;
}

void cacheStream(FILE* fp, const char* fileName, int line, bool opened = false) {
  if (!fileName) {
    std::fclose(fp);
    return;
  }
  std::lock_guard<std::mutex> lock(cacheMutex);
  auto it = fileCache().find(fileName);
  if (it != fileCache().end()) {
    if (it->second.fp && it->second.fp != fp) std::fclose(it->second.fp);
    it->second = CachedFile{fp, line, opened};
    return;
  }
  try {
    fileCache().emplace(fileName, CachedFile{fp, line, opened});
  } catch (const std::bad_alloc&) {
    std::fclose(fp);  // not cached: the next read reopens the file
  }
}

void forgetFile(const char* fileName) {
  std::lock_guard<std::mutex> lock(cacheMutex);
  auto it = fileCache().find(fileName);
  if (it == fileCache().end()) return;
  if (it->second.fp) std::fclose(it->second.fp);
  fileCache().erase(it);
}

// Reads the rest of a line (up to and including "\n"); the carriage return of a
// "\r\n" terminator is not part of the text. False at the end of the file
// when nothing was read.
bool readOneLine(FILE* fp, std::string& text) {
  text.clear();
  int c;
  bool any = false;
  while ((c = std::getc(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    text.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

char* allocateCopy(const std::string& text) {
  char* s = ModelicaAllocateStringWithErrorReturn(text.size());
  if (s) std::memcpy(s, text.data(), text.size());
  return s;
}

// The allocated copy, or a constant empty text when memory is exhausted.
const char* allocateOrEmpty(const std::string& text) {
  const char* s = allocateCopy(text);
  return s ? s : "";
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

namespace {

int countLines(const char* fileName, const Opening& how) {
  FILE* fp = openForReading(fileName, 0, how);
  int n = 0, c, previous = '\n';
  while ((c = std::getc(fp)) != EOF) {
    if (previous == '\n') ++n;
    previous = c;
  }
  std::fclose(fp);
  return n;
}

const char* readLine(const char* fileName, int lineNumber, int* endOfFile, const Opening& how) {
  FILE* fp = openForReading(fileName, lineNumber - 1, how);
  std::string text;
  if (!readOneLine(fp, text)) {
    std::fclose(fp);
    forgetFile(fileName);
    *endOfFile = 1;
    return allocateOrEmpty(std::string());
  }
  char* s = allocateCopy(text);
  if (!s) {
    const int err = errno;
    std::fclose(fp);
    forgetFile(fileName);
    ModelicaFormatError("Error when reading line %i from file\n\"%s\":\n%s", lineNumber, fileName,
                        err != 0 ? std::strerror(err) : "Not enough memory to allocate string for reading line.");
  }
  cacheStream(fp, fileName, lineNumber, how.open != nullptr);
  *endOfFile = 0;
  return s;
}

}  // namespace

extern "C" {

void ModelicaInternal_mkdir(const char* directoryName) {
  if (::mkdir(directoryName, 0777) != 0)
    ModelicaFormatError("Not possible to create new directory\n\"%s\":\n%s", directoryName, sysError());
}

void ModelicaInternal_rmdir(const char* directoryName) {
  if (::rmdir(directoryName) != 0)
    ModelicaFormatError("Not possible to remove directory\n\"%s\":\n%s", directoryName, sysError());
}

int ModelicaInternal_stat(const char* name) {
  struct stat st;
  int rc = ::stat(name, &st);
  if (rc != 0) {
    const size_t len = std::strlen(name);
    if (std::strchr(name, '/') && len >= 2 && name[len - 1] == '/') {
      std::string trimmed(name, len - 1);
      rc = ::stat(trimmed.c_str(), &st);
    }
  }
  if (rc != 0) return NoFile;
  if (S_ISREG(st.st_mode)) return RegularFile;
  if (S_ISDIR(st.st_mode)) return Directory;
  return SpecialFile;
}

void ModelicaInternal_rename(const char* oldName, const char* newName) {
  if (std::rename(oldName, newName) != 0)
    ModelicaFormatError("renaming \"%s\" to \"%s\" failed:\n%s", oldName, newName, sysError());
}

void ModelicaInternal_removeFile(const char* file) {
  if (std::remove(file) != 0) ModelicaFormatError("Not possible to remove file \"%s\":\n%s", file, sysError());
}

void ModelicaInternal_copyFile(const char* oldFile, const char* newFile) {
  switch (ModelicaInternal_stat(oldFile)) {
    case NoFile: ModelicaFormatError("\"%s\" cannot be copied\nbecause it does not exist", oldFile);
    case Directory: ModelicaFormatError("\"%s\" cannot be copied\nbecause it is a directory", oldFile);
    case SpecialFile: ModelicaFormatError("\"%s\" cannot be copied\nbecause it is not a regular file", oldFile);
    default: break;
  }
  if (ModelicaInternal_stat(newFile) != NoFile)
    ModelicaFormatError("\"%s\" cannot be copied\nbecause the target \"%s\" exists", oldFile, newFile);
  FILE* in = std::fopen(oldFile, "rb");
  if (!in) ModelicaFormatError("\"%s\" cannot be copied:\n%s", oldFile, sysError());
  FILE* out = std::fopen(newFile, "wb");
  if (!out) {
    std::fclose(in);
    ModelicaFormatError("\"%s\" cannot be copied to \"%s\":\n%s", oldFile, newFile, sysError());
  }
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, out);
  std::fclose(out);
  std::fclose(in);
}

void ModelicaInternal_readDirectory(const char* directory, int nFiles, const char** files) {
  DIR* dir = ::opendir(directory);
  if (!dir) ModelicaFormatError("1: Not possible to get file names of \"%s\":\n%s", directory, sysError());
  int i = 0;
  errno = 0;
  while (struct dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (i >= nFiles) {
      ::closedir(dir);
      ModelicaFormatError(
          "Not possible to get file names of \"%s\":\nMore files in this directory as reported by nFiles (= %i)",
          directory, nFiles);
    }
    char* copy = ModelicaDuplicateStringWithErrorReturn(e->d_name);
    if (!copy) {
      const int err = errno;
      errno = 0;
      ::closedir(dir);
      if (err != 0) ModelicaFormatError("Not possible to get file names of \"%s\":\n%s", directory, std::strerror(err));
      ModelicaFormatError("Not possible to get file names of \"%s\":\nNot enough storage", directory);
    }
    files[i++] = copy;
  }
  if (errno != 0) {
    const int err = errno;
    ::closedir(dir);
    ModelicaFormatError("Not possible to get file names of \"%s\":\n%s", directory, std::strerror(err));
  }
  if (i != nFiles) {
    ::closedir(dir);
    ModelicaFormatError(
        "Not possible to get file names of \"%s\":\nLess files (= %d) found as defined by argument nNames (= %d)",
        directory, i, nFiles);
  }
  errno = 0;
  if (::closedir(dir) != 0) ModelicaFormatError("Not possible to get file names of \"%s\":\n%s", directory, sysError());
}

int ModelicaInternal_getNumberOfFiles(const char* directory) {
  DIR* dir = ::opendir(directory);
  if (!dir) ModelicaFormatError("Not possible to get number of files in \"%s\":\n%s", directory, sysError());
  int n = 0;
  errno = 0;
  while (struct dirent* e = ::readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
  const int err = errno;
  ::closedir(dir);
  if (err != 0)
    ModelicaFormatError("Not possible to get number of files in \"%s\":\n%s", directory, std::strerror(err));
  return n;
}

const char* ModelicaInternal_fullPathName(const char* name) {
  std::string full;
  if (char* resolved = ::realpath(name, nullptr)) {
    full = resolved;
    std::free(resolved);
  } else {
    // A name that does not exist yet: resolve it lexically against the
    // working directory.
    std::string base;
    if (name[0] != '/') {
      char* cwd = ::getcwd(nullptr, 0);
      if (!cwd) ModelicaFormatError("Not possible to construct full path name of \"%s\"\n%s", name, sysError());
      base = cwd;
      std::free(cwd);
      base += '/';
    }
    full = QDir::cleanPath(QString::fromUtf8((base + name).c_str())).toUtf8().toStdString();
  }
  char* s = allocateCopy(full);
  if (!s) ModelicaFormatError("Not possible to construct full path name of \"%s\"\n%s", name, "Not enough memory");
  return s;
}

const char* ModelicaInternal_temporaryFileName(void) {
  // A random name in the user's private temporary directory (never a shared,
  // guessable location).
  std::string dir;
  try {
    dir = FolderDirectory::getQorTempDir().absolutePath().toUtf8().toStdString();
  } catch (const std::exception& e) {
    ModelicaFormatError("Not possible to get temporary filename\n%s", e.what());
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned char bytes[8];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
      ModelicaFormatError("Not possible to get temporary filename\n%s", sysError());
    char name[32];
    std::snprintf(name, sizeof name, "/mtmp_%02x%02x%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5], bytes[6], bytes[7]);
    std::string path = dir + name;
    if (ModelicaInternal_stat(path.c_str()) == NoFile) {
      char* s = allocateCopy(path);
      if (!s) ModelicaFormatError("Not possible to get temporary filename\n%s", "Not enough memory");
      return s;
    }
  }
  ModelicaFormatError("Not possible to get temporary filename\n%s", "no free name found");
}

void ModelicaStreams_closeFile(const char* fileName) { forgetFile(fileName); }

void ModelicaInternal_print(const char* string, const char* fileName) {
  if (fileName[0] == '\0') {
    ModelicaFormatMessage("%s\n", string);
    return;
  }
  forgetFile(fileName);
  FILE* fp = std::fopen(fileName, "a");
  if (!fp) ModelicaFormatError("Not possible to open file \"%s\" for writing:\n%s\n", fileName, sysError());
  if (std::fputs(string, fp) < 0 || std::fputs("\n", fp) < 0) {
    const int err = errno;
    std::fclose(fp);
    ModelicaFormatError("Error when writing string to file \"%s\":\n%s\n", fileName, std::strerror(err));
  }
  if (std::fclose(fp) != 0)
    ModelicaFormatError("Error when writing string to file \"%s\":\n%s\n", fileName, sysError());
}

int ModelicaInternal_countLines(const char* fileName) { return countLines(fileName, Opening{}); }

void ModelicaInternal_readFile(const char* fileName, const char** string, size_t nLines) {
  FILE* fp = openForReading(fileName, 0);
  std::string text;
  for (size_t i = 1; i <= nLines; ++i) {
    if (!readOneLine(fp, text)) text.clear();
    char* s = allocateCopy(text);
    if (!s) {
      std::fclose(fp);
      ModelicaFormatError(
          "Not enough memory to allocate string for reading line %lu from file\n\"%s\".\n(this file contains %lu "
          "lines)\n",
          static_cast<unsigned long>(i), fileName, static_cast<unsigned long>(nLines));
    }
    string[i - 1] = s;
  }
  std::fclose(fp);
}

const char* ModelicaInternal_readLine(const char* fileName, int lineNumber, int* endOfFile) {
  return readLine(fileName, lineNumber, endOfFile, Opening{});
}

void ModelicaInternal_chdir(const char* directoryName) {
  if (::chdir(directoryName) != 0)
    ModelicaFormatError("Not possible to change current working directory to\n\"%s\":\n%s", directoryName, sysError());
}

const char* ModelicaInternal_getcwd(int) {
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) ModelicaFormatError("Not possible to get current working directory:\n%s", sysError());
  std::string text(cwd);
  std::free(cwd);
  char* s = allocateCopy(text);
  if (!s) ModelicaFormatError("Not possible to get current working directory:\n%s", "Not enough memory");
  return s;
}

// Separators are "/" on this platform: the slash conversions leave texts as
// they are.
void ModelicaInternal_getenv(const char* name, int, const char** content, int* exist) {
  const char* value = std::getenv(name);
  if (!value) {
    *content = allocateOrEmpty(std::string());
    *exist = 0;
    return;
  }
  char* s = allocateCopy(value);
  if (!s) ModelicaFormatError("Not enough memory to allocate string for copying environment variable \"%s\".\n", name);
  *content = s;
  *exist = 1;
}

void ModelicaInternal_setenv(const char* name, const char* value, int) {
  if (::setenv(name, value, 1) != 0) ModelicaFormatError("Not possible to set environment variable:\n%s", sysError());
}

void ModelicaInternal_getTime(int* ms, int* sec, int* min, int* hour, int* mday, int* mon, int* year) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  *ms = static_cast<int>(ts.tv_nsec / 1000000);
  *sec = local.tm_sec;
  *min = local.tm_min;
  *hour = local.tm_hour;
  *mday = local.tm_mday;
  *mon = local.tm_mon + 1;
  *year = local.tm_year + 1900;
}

int ModelicaInternal_getpid(void) { return static_cast<int>(::getpid()); }

int ModelicaStrings_length(const char* string) { return static_cast<int>(std::strlen(string)); }

const char* ModelicaStrings_substring(const char* string, int startIndex, int endIndex) {
  const int length = static_cast<int>(std::strlen(string));
  if (startIndex < 1)
    ModelicaFormatError(
        "Wrong call of Utilities.Strings.substring:\n  startIndex = %d (has to be > 0).\n  string     = \"%s\"\n",
        startIndex, string);
  if (endIndex == -999) endIndex = startIndex;
  if (endIndex < startIndex)
    ModelicaFormatError(
        "Wrong call of  Utilities.Strings.substring:\n  startIndex = %d\n  endIndex   = %d (>= startIndex required)\n  "
        "string     = \"%s\"\n",
        startIndex, endIndex, string);
  // Also catches a start beyond the end (endIndex -999 takes startIndex).
  if (endIndex > length)
    ModelicaFormatError(
        "Wrong call of Utilities.Strings.substring:\n  endIndex = %d (<= %d required (=length(string)).\n  string   = "
        "\"%s\"\n",
        endIndex, length, string);
  return allocateOrEmpty(std::string(string + startIndex - 1, static_cast<size_t>(endIndex - startIndex + 1)));
}

int ModelicaStrings_compare(const char* string1, const char* string2, int caseSensitive) {
  if (!string1 || !string2) return Equal;
  int diff = 0;
  const unsigned char* a = reinterpret_cast<const unsigned char*>(string1);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(string2);
  if (caseSensitive) {
    while (*a && *a == *b) ++a, ++b;
    diff = static_cast<int>(*a) - static_cast<int>(*b);
  } else {
    while (*a && std::tolower(*a) == std::tolower(*b)) ++a, ++b;
    diff = std::tolower(*a) - std::tolower(*b);
  }
  return diff < 0 ? Less : diff == 0 ? Equal : Greater;
}

int ModelicaStrings_skipWhiteSpace(const char* string, int i) {
  const int length = static_cast<int>(std::strlen(string));
  if (i < 1) i = 1;
  while (i <= length && isSpace(string[i - 1])) ++i;
  return i;
}

void ModelicaStrings_scanIdentifier(const char* string, int startIndex, int* nextIndex, const char** identifier) {
  const int token = ModelicaStrings_skipWhiteSpace(string, startIndex);
  const int length = static_cast<int>(std::strlen(string));
  if (token <= length && isAlpha(string[token - 1])) {
    int end = token;
    while (end < length && (isAlpha(string[end]) || isDigit(string[end]) || string[end] == '_')) ++end;
    *identifier = allocateOrEmpty(std::string(string + token - 1, static_cast<size_t>(end - token + 1)));
    *nextIndex = end + 1;
    return;
  }
  *nextIndex = startIndex;
  *identifier = allocateOrEmpty(std::string());
}

void ModelicaStrings_scanInteger(const char* string, int startIndex, int unsignedNumber, int* nextIndex,
                                 int* integerNumber) {
  *nextIndex = startIndex;
  *integerNumber = 0;
  if (unsignedNumber != 0 && unsignedNumber != 1) return;
  const int token = ModelicaStrings_skipWhiteSpace(string, startIndex);
  const int length = static_cast<int>(std::strlen(string));
  const char* p = string + token - 1;
  const int sign = token <= length && (*p == '+' || *p == '-') ? 1 : 0;
  if (sign && unsignedNumber == 1) return;
  int digits = 0;
  while (token + sign + digits <= length && isDigit(p[sign + digits])) ++digits;
  if (digits == 0 || sign + digits >= 100) return;
  const char after = p[sign + digits];
  if (after == '.' || after == 'e' || after == 'E') return;
  // Decimal value saturating at the 32-bit limits.
  const bool negative = sign && *p == '-';
  int64_t value = 0;
  for (int k = 0; k < digits; ++k) {
    value = value * 10 + (p[sign + k] - '0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  *integerNumber = static_cast<int>(value);
  *nextIndex = token + sign + digits;
}

void ModelicaStrings_scanReal(const char* string, int startIndex, int unsignedNumber, int* nextIndex, double* number) {
  *nextIndex = startIndex;
  *number = 0.0;
  const int token = ModelicaStrings_skipWhiteSpace(string, startIndex);
  const char* p = string + token - 1;
  size_t i = 0;
  if (p[i] == '+' || p[i] == '-') {
    if (unsignedNumber == 1) return;
    ++i;
  }
  size_t mantissaDigits = 0;
  while (isDigit(p[i])) ++i, ++mantissaDigits;
  if (p[i] == '.') {
    ++i;
    while (isDigit(p[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return;
  if (p[i] == 'e' || p[i] == 'E') {
    size_t j = i + 1;
    if (p[j] == '+' || p[j] == '-') ++j;
    if (!isDigit(p[j])) return;  // an exponent letter needs digits
    while (isDigit(p[j])) ++j;
    i = j;
  }
  if (i < 1 || i > 99) return;
  const std::string text(p, i);
  char* end = nullptr;
  const double value = Numbers::strtodC(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return;
  *number = value;
  *nextIndex = token + static_cast<int>(i);
}

void ModelicaStrings_scanString(const char* string, int startIndex, int* nextIndex, const char** result) {
  const int token = ModelicaStrings_skipWhiteSpace(string, startIndex);
  const int length = static_cast<int>(std::strlen(string));
  if (token <= length && string[token - 1] == '"' && token + 1 <= length) {
    // The closing quote is the first one not preceded by a backslash.
    for (int k = token + 1; k <= length; ++k) {
      if (string[k - 1] == '"' && string[k - 2] != '\\') {
        if (k == token + 1) break;  // "" is no string literal here
        *result = allocateOrEmpty(std::string(string + token, static_cast<size_t>(k - token - 1)));
        *nextIndex = k + 1;
        return;
      }
    }
  }
  *nextIndex = startIndex;
  *result = allocateOrEmpty(std::string());
}

int ModelicaStrings_hashString(const char* str) {
  uint32_t h = 0xAAAAAAAAu;
  for (size_t i = 0; str[i]; ++i) {
    const uint32_t c = static_cast<unsigned char>(str[i]);
    if (i % 2 == 0)
      h ^= ((h >> 3) * c) ^ (h << 7);
    else
      h ^= ~((h << 11) + ((h >> 5) ^ c));
  }
  return static_cast<int32_t>(h);
}
}

int ModelicaInternal_countLinesOpened(const char* fileName, ModelicaFileOpener open, const void* context) {
  return countLines(fileName, Opening{open, context});
}

const char* ModelicaInternal_readLineOpened(const char* fileName, int lineNumber, int* endOfFile,
                                            ModelicaFileOpener open, const void* context) {
  return readLine(fileName, lineNumber, endOfFile, Opening{open, context});
}
