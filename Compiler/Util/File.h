#pragma once
// File: opening, reading and writing files and writing zip archives, through
// the sandbox. Handles read and write raw bytes; channels are buffered C
// streams.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "Kernel/SystemBindings.h"
#include "Util/List.h"
#include "shared/Sandbox.h"

namespace File {

using Sandbox::approved_path;
using handle = SystemBindings::fileHandle;
using channel = std::FILE*;

enum class encoding { UTF_8 };
encoding encoding_of_string(const std::string& text);
std::string string_of_encoding(encoding e);

handle utf8_open_in_approved(const approved_path& path);
handle utf8_open_in(const std::string& path);
handle utf8_open_out_approved(const approved_path& path, bool append = false);
handle utf8_open_out(const std::string& path, bool append = false);
handle utf8_open_in_out_approved(const approved_path& path);
handle utf8_open_in_out(const std::string& path);
void close_in(const handle& h);
void close_out(const handle& h);
void close_in_out(const handle& h);

std::string readAll(const handle& h);
std::string readMax(const handle& h, int64_t count);
List<std::string> readAllLines(const handle& h);
// The next line without its line end; EndOfFile at the end of the file.
std::string input_line(const handle& h);
std::optional<std::string> input_line_opt(const handle& h);
// The next byte; EndOfFile at the end of the file.
unsigned char input_char(const handle& h);

void writeString(const handle& h, const std::string& text);
void writeBuffer(const handle& h, const std::string& buffer);
void writeChar(const handle& h, char c);
void flush(const handle& h);

channel pervasives_open_in_approved(const approved_path& path);
channel pervasives_open_in(const std::string& path);
channel pervasives_open_out_approved(const approved_path& path, bool append = false);
channel pervasives_open_out(const std::string& path, bool append = false);
channel pervasives_open_out_bin_approved(const approved_path& path);
channel pervasives_open_out_bin(const std::string& path);

bool zipOpen_approved(int appendMode, const approved_path& path);
bool zipOpen(int appendMode, const std::string& path);
void zipSaveFileInZip_approved(const approved_path& path, const std::string& entryName);
void zipSaveFileInZip(const std::string& path, const std::string& entryName);
bool zipClose();

}  // namespace File
