#include "Util/File.h"

#include <fcntl.h>
#include <unistd.h>

#include "Back/ErrorZo.h"
#include "Kernel/ServiceBindings.h"
#include "Util/Failure.h"

namespace File {

using Sandbox::Permissions;
namespace SB = SystemBindings;

namespace {

[[noreturn]] void cannotRead(const std::string& path) {
  throw Error::ErrorMessage(ErrorZo::MSG_15159, List<std::string>{path});
}
[[noreturn]] void cannotWrite(const std::string& path, const std::string& reason) {
  throw Error::ErrorMessage(ErrorZo::MSG_15138, List<std::string>{path, reason});
}

handle openHandle(const Permissions& needed, const approved_path& approved, int mode, bool reading) {
  const std::string& path = Sandbox::strip_granted(needed, approved);
  // In sandbox mode the file is opened through its approved location, never
  // through a symbolic link; its handle takes the descriptor over.
  int fd = -1;
  if (Sandbox::sandboxMode()) {
    static const int flags[] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR | O_CREAT,
                                O_WRONLY | O_CREAT | O_APPEND};
    fd = Sandbox::open_granted(needed, approved, flags[mode]);
    if (fd < 0) {
      if (reading) cannotRead(path);
      cannotWrite(path, "");
    }
  }
  SB::OpenResult r = SB::QFile_openFile(path, mode, fd);
  if (const SB::Opened* o = r.get<SB::Opened>()) return o->handle;
  if (r.is<SB::NoSpace>()) cannotWrite(path, " - disk is full");
  if (reading) cannotRead(path);
  cannotWrite(path, "");
}

}  // namespace

encoding encoding_of_string(const std::string& text) {
  if (text == "UTF-8") return encoding::UTF_8;
  throw Error::ErrorMessage(ErrorZo::MSG_15104,
                            List<std::string>{"File.encoding_of_string", "Unrecognized text encoding: " + text});
}

std::string string_of_encoding(encoding) { return "UTF-8"; }

handle utf8_open_in_approved(const approved_path& path) { return openHandle(Permissions::readOnly, path, 0, true); }
handle utf8_open_in(const std::string& path) {
  return utf8_open_in_approved(Sandbox::approve(Permissions::readOnly, path));
}
handle utf8_open_out_approved(const approved_path& path, bool append) {
  return openHandle(Permissions::writeOnly, path, append ? 3 : 1, false);
}
handle utf8_open_out(const std::string& path, bool append) {
  return utf8_open_out_approved(Sandbox::approve(Permissions::writeOnly, path), append);
}
handle utf8_open_in_out_approved(const approved_path& path) {
  return openHandle(Permissions::read_write, path, 2, false);
}
handle utf8_open_in_out(const std::string& path) {
  return utf8_open_in_out_approved(Sandbox::approve(Permissions::read_write, path));
}
void close_in(const handle& h) { SB::QFile_close(h); }
void close_out(const handle& h) { SB::QFile_close(h); }
void close_in_out(const handle& h) { SB::QFile_close(h); }

std::string readAll(const handle& h) { return SB::QFile_readAll(h); }
std::string readMax(const handle& h, int64_t count) { return SB::QFile_readMax(h, count); }
List<std::string> readAllLines(const handle& h) { return SB::QFile_readAllLines(h); }

std::string input_line(const handle& h) {
  if (SB::QFile_atEnd(h)) throw EndOfFile("end of file");
  return SB::QFile_readLine(h);
}

std::optional<std::string> input_line_opt(const handle& h) {
  try {
    return input_line(h);
  } catch (const EndOfFile&) {
    return std::nullopt;
  }
}

unsigned char input_char(const handle& h) {
  if (SB::QFile_atEnd(h)) throw EndOfFile("end of file");
  return static_cast<unsigned char>(SB::QFile_readChar(h));
}

void writeString(const handle& h, const std::string& text) {
  if (!SB::QFile_writeString(h, text)) fail("Not all bytes were written.");
}
void writeBuffer(const handle& h, const std::string& buffer) { writeString(h, buffer); }
void writeChar(const handle& h, char c) {
  if (!SB::QFile_writeChar(h, static_cast<unsigned char>(c))) fail("Char wasn't written.");
}
void flush(const handle& h) { SB::QFile_flush(h); }

channel pervasives_open_in_approved(const approved_path& path) {
  const std::string& p = Sandbox::strip_granted(Permissions::readOnly, path);
  int fd = Sandbox::open_granted(Permissions::readOnly, path, O_RDONLY);
  channel c = fd < 0 ? nullptr : fdopen(fd, "r");
  if (!c) {
    if (fd >= 0) ::close(fd);
    cannotRead(p);
  }
  return c;
}
channel pervasives_open_in(const std::string& path) {
  return pervasives_open_in_approved(Sandbox::approve(Permissions::readOnly, path));
}

namespace {
channel openOut(const approved_path& path, int flags) {
  const std::string& p = Sandbox::strip_granted(Permissions::writeOnly, path);
  int fd = Sandbox::open_granted(Permissions::writeOnly, path, flags);
  channel c = fd < 0 ? nullptr : fdopen(fd, "w");
  if (!c) {
    if (fd >= 0) ::close(fd);
    cannotWrite(p, "");
  }
  return c;
}
}  // namespace

channel pervasives_open_out_approved(const approved_path& path, bool append) {
  return openOut(path, append ? (O_WRONLY | O_APPEND) : (O_WRONLY | O_CREAT | O_TRUNC));
}
channel pervasives_open_out(const std::string& path, bool append) {
  return pervasives_open_out_approved(Sandbox::approve(Permissions::writeOnly, path), append);
}
channel pervasives_open_out_bin_approved(const approved_path& path) {
  return openOut(path, O_WRONLY | O_CREAT | O_TRUNC);
}
channel pervasives_open_out_bin(const std::string& path) {
  return pervasives_open_out_bin_approved(Sandbox::approve(Permissions::writeOnly, path));
}

bool zipOpen_approved(int appendMode, const approved_path& path) {
  const std::string& p = Sandbox::strip_granted(Permissions::writeOnly, path);
  if (!Sandbox::confined(path)) return ServiceBindings::zipOpen_ext(p, appendMode);
  // As the archive writer opens it: a new archive is written, an existing one
  // read and written.
  const int flags = appendMode == 0 ? O_WRONLY | O_CREAT | O_TRUNC : O_RDWR;
  const int fd = Sandbox::open_granted(Permissions::writeOnly, path, flags);
  return fd >= 0 && ServiceBindings::zipOpen_ext(p, appendMode, fd);
}
bool zipOpen(int appendMode, const std::string& path) {
  return zipOpen_approved(appendMode, Sandbox::approve(Permissions::writeOnly, path));
}
void zipSaveFileInZip_approved(const approved_path& path, const std::string& entryName) {
  const std::string& p = Sandbox::strip_granted(Permissions::readOnly, path);
  std::optional<int> fd;
  if (Sandbox::confined(path)) fd = Sandbox::open_granted(Permissions::readOnly, path, O_RDONLY);
  if (ServiceBindings::zipSaveFileInZip_ext(p, entryName, fd)) return;
  zipClose();
  throw Error::ErrorMessage(ErrorZo::MSG_15133, List<std::string>{p});
}
void zipSaveFileInZip(const std::string& path, const std::string& entryName) {
  zipSaveFileInZip_approved(Sandbox::approve(Permissions::readOnly, path), entryName);
}
bool zipClose() { return ServiceBindings::zipClose_ext(); }

}  // namespace File
