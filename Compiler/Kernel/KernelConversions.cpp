#include "Kernel/KernelConversions.h"

List<std::string> charpp_to_kernel_string_list(const char** strings, int count) {
  List<std::string>::Builder b;
  for (int i = 0; i < count; ++i) b.push_back(strings[i] ? std::string(strings[i]) : std::string());
  return b.finish();
}

QString kernelStringToQString(const std::string& text) {
  const size_t nul = text.find('\0');
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(nul == std::string::npos ? text.size() : nul));
}

QStringList kernelStringListToQStringList(const List<std::string>& list) {
  QStringList out;
  for (const std::string& s : list) out << kernelStringToQString(s);
  return out;
}

QList<std::pair<QString, QString>> kernelPairListToQListQPair(const List<std::pair<std::string, std::string>>& list) {
  QList<std::pair<QString, QString>> out;
  for (const auto& p : list) out.append({kernelStringToQString(p.first), kernelStringToQString(p.second)});
  return out;
}

std::string QStringToKernelString(const QString& text) { return text.toUtf8().toStdString(); }
