#pragma once
// MPrint: the kernel's process-wide text buffers: the print buffer (which can
// be saved and restored), the error buffer and ten named buffers that the code
// generators fill with the parts of their output files.

#include <cstdint>
#include <string>

#include "Util/StringList.h"
#include "shared/Sandbox.h"

namespace MPrint {

enum class namedBuffer { ode, func, extern_, out, header, funcheader, main, init, cbp, tmp };
std::string statusName(namedBuffer b);

void printBuf(const std::string& text);
void writeBufConvertLines(const std::string& text);
void printBufNewLine();
void printBufSpace(int64_t count);
std::string getString();
std::string popString();
int64_t getBufLength();
void clearBuf();
bool hasBufNewLineAtEnd();
void writeBuf_approved(const Sandbox::approved_path& path);
void writeBufAppend_approved(const Sandbox::approved_path& path);
void compressBuffer();
int64_t saveAndClearBuf();
void restoreBuf(int64_t number);

void printErrorBuf(const std::string& text);
std::string getErrorString();
void clearErrorBuf();

// The named buffer's list itself; it stays valid across clears.
StringList::t& getNamedBuf(namedBuffer b);
void printNamedBuf(namedBuffer b, const std::string& text);
void printNamedBufNewLine(namedBuffer b);
void printNamedBufSpace(namedBuffer b, int64_t count);
std::string getNamedString(namedBuffer b);
int64_t getNamedBufLength(namedBuffer b);
void clearNamedBuf(namedBuffer b);
void clearAllNamedBufs();
void resetAllNamedBufs();
void writeNamedBuf(namedBuffer b, const Sandbox::approved_path& path);
void writeNamedBufAppend(namedBuffer b, const Sandbox::approved_path& path);
void printBufferStatus();

// Registers the operations for native callers under "MPrint.<name>".
void registerCallbacks();
// Everything back to the start state (tests).
void reset();

}  // namespace MPrint
