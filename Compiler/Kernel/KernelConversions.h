#pragma once
// Conversions between kernel strings and lists and plain C or Qt values.

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>

#include "Util/List.h"

List<std::string> charpp_to_kernel_string_list(const char** strings, int count);
QStringList kernelStringListToQStringList(const List<std::string>& list);
QList<std::pair<QString, QString>> kernelPairListToQListQPair(const List<std::pair<std::string, std::string>>& list);
std::string QStringToKernelString(const QString& text);
// Kernel strings decode as UTF-8 up to their first zero byte.
QString kernelStringToQString(const std::string& text);
