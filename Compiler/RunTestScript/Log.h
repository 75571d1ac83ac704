#pragma once
// Log: the text of a model test run, collected in memory and written to
// standard output at once or when the run is flushed.

#include <string>

namespace Log {

void setOutputConditionally(bool conditionally);
// Buffers the text (conditional mode) or writes it at once.
void print(const std::string& text);
void printAlways(const std::string& text);
// Writes every buffer, oldest first; the buffers stay.
void output_buffers();
// Writes the buffers when unconditional or forced, flushes standard output and
// starts with one empty buffer.
void flush(bool force);
// Back to conditional mode with one empty buffer (tests).
void reset();

}  // namespace Log
