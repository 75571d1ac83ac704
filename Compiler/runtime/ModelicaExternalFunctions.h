#pragma once
// The external C functions behind the Modelica Standard Library's utility
// packages (files, streams, strings, system), as the kernel evaluates them at
// translation time. Errors go through ModelicaFormatError and never return.
// Returned strings are owned by the ModelicaUtilities layer until
// releaseModelicaExternalCStrings().

#include <cstddef>

extern "C" {
void ModelicaInternal_mkdir(const char* directoryName);
void ModelicaInternal_rmdir(const char* directoryName);
int ModelicaInternal_stat(const char* name);
void ModelicaInternal_rename(const char* oldName, const char* newName);
void ModelicaInternal_removeFile(const char* file);
void ModelicaInternal_copyFile(const char* oldFile, const char* newFile);
void ModelicaInternal_readDirectory(const char* directory, int nFiles, const char** files);
int ModelicaInternal_getNumberOfFiles(const char* directory);
const char* ModelicaInternal_fullPathName(const char* name);
const char* ModelicaInternal_temporaryFileName(void);
void ModelicaStreams_closeFile(const char* fileName);
void ModelicaInternal_print(const char* string, const char* fileName);
int ModelicaInternal_countLines(const char* fileName);
void ModelicaInternal_readFile(const char* fileName, const char** string, size_t nLines);
const char* ModelicaInternal_readLine(const char* fileName, int lineNumber, int* endOfFile);
void ModelicaInternal_chdir(const char* directoryName);
const char* ModelicaInternal_getcwd(int dummy);
void ModelicaInternal_getenv(const char* name, int convertToSlash, const char** content, int* exist);
void ModelicaInternal_setenv(const char* name, const char* value, int convertFromSlash);
void ModelicaInternal_getTime(int* ms, int* sec, int* min, int* hour, int* mday, int* mon, int* year);
int ModelicaInternal_getpid(void);

int ModelicaStrings_length(const char* string);
const char* ModelicaStrings_substring(const char* string, int startIndex, int endIndex);
int ModelicaStrings_compare(const char* string1, const char* string2, int caseSensitive);
int ModelicaStrings_skipWhiteSpace(const char* string, int i);
void ModelicaStrings_scanIdentifier(const char* string, int startIndex, int* nextIndex, const char** identifier);
void ModelicaStrings_scanInteger(const char* string, int startIndex, int unsignedNumber, int* nextIndex,
                                 int* integerNumber);
void ModelicaStrings_scanReal(const char* string, int startIndex, int unsignedNumber, int* nextIndex, double* number);
void ModelicaStrings_scanString(const char* string, int startIndex, int* nextIndex, const char** result);
int ModelicaStrings_hashString(const char* str);
}

// The line readers with the file opened by `open` (a descriptor opened for
// reading, or -1 with errno set) instead of by its name, which still names the
// file in messages and in the readers' cache of open files.
using ModelicaFileOpener = int (*)(const char* fileName, const void* context);
int ModelicaInternal_countLinesOpened(const char* fileName, ModelicaFileOpener open, const void* context);
const char* ModelicaInternal_readLineOpened(const char* fileName, int lineNumber, int* endOfFile,
                                            ModelicaFileOpener open, const void* context);

// File type codes of ModelicaInternal_stat and comparison results.
enum ModelicaFileType { NoFile = 1, RegularFile = 2, Directory = 3, SpecialFile = 4 };
enum ModelicaCompareResult { Less = 1, Equal = 2, Greater = 3 };
