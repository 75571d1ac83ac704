#include "Kernel/ClassReference.h"

namespace {

// Length of the first identifier of `s`: up to the first dot outside quotes.
std::size_t firstPartLength(std::string_view s) {
  if (s.find('\'') == std::string_view::npos) {
    std::size_t dot = s.find('.');
    return dot == std::string_view::npos ? s.size() : dot;
  }
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\'' && (i == 0 || s[i - 1] != '\\')) {
      quoted = !quoted;
    } else if (c == '.' && !quoted) {
      return i;
    }
  }
  return s.size();
}

}  // namespace

std::vector<std::string> ClassReference::split(std::string_view name) {
  std::vector<std::string> parts;
  while (!name.empty()) {
    std::size_t n = firstPartLength(name);
    parts.emplace_back(name.substr(0, n));
    // Drop the part and the dot after it (if any).
    name.remove_prefix(n < name.size() ? n + 1 : n);
  }
  return parts;
}

List<std::string> splitModelicaPath_ext(const std::string& name) {
  return List<std::string>::fromVector(ClassReference::split(name));
}

// ---------------------------------------------------------------------------
// Qt-string forms.

#include <QRegularExpression>

#include "Kernel/QorGlobals.h"

namespace {

bool isQuote(const QString& s, qsizetype i) {
  return s[i] == QLatin1Char('\'') && (i == 0 || s[i - 1] != QLatin1Char('\\'));
}

// Length of the first part: up to the first dot outside quotes (and, with
// `brackets`, outside array subscripts).
qsizetype firstLength(const QString& s, bool brackets) {
  bool quoted = false;
  int depth = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (isQuote(s, i)) {
      quoted = !quoted;
    } else if (!quoted) {
      if (brackets && s[i] == QLatin1Char('['))
        ++depth;
      else if (brackets && s[i] == QLatin1Char(']'))
        --depth;
      else if (s[i] == QLatin1Char('.') && depth == 0)
        return i;
    }
  }
  return s.size();
}

int separatingDots(const QString& s, bool brackets) {
  int n = 0;
  bool quoted = false;
  int depth = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (isQuote(s, i))
      quoted = !quoted;
    else if (!quoted && brackets && s[i] == QLatin1Char('['))
      ++depth;
    else if (!quoted && brackets && s[i] == QLatin1Char(']'))
      --depth;
    else if (!quoted && depth == 0 && s[i] == QLatin1Char('.'))
      ++n;
  }
  return n;
}

// Appends a part as take() does: an empty part leaves the result alone.
void appendPart(QString& result, const QString& part) {
  if (result.isEmpty())
    result = part;
  else if (!part.isEmpty())
    result += QLatin1Char('.') + part;
}

QStringList referencesOf(const QString& text, int maxCount, bool brackets) {
  QStringList list;
  if (text.trimmed().isEmpty()) return list;
  QString buf;
  bool quoted = false, stopped = false;
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (maxCount >= 0 && list.size() >= maxCount) {
      stopped = true;
      break;
    }
    const QChar c = text[i];
    if (isQuote(text, i)) {
      quoted = !quoted;
      buf += c;
      continue;
    }
    if (!quoted && depth == 0) {
      if (c == QLatin1Char(',')) {
        list << buf;
        buf.clear();
        continue;
      }
      if (c == QLatin1Char(' ')) {
        if (maxCount >= 0 && list.size() == maxCount - 1 && !buf.isEmpty()) {
          list << buf;
          buf.clear();
        }
        continue;
      }
    }
    if (brackets && !quoted) {
      if (c == QLatin1Char('['))
        ++depth;
      else if (c == QLatin1Char(']'))
        --depth;
    }
    buf += c;
  }
  if (!stopped) list << buf;
  return list;
}

QString& removeReferences(QString& text, unsigned count, bool brackets) {
  if (count == 0) return text;
  unsigned ended = 0;
  bool quoted = false, bufferEmpty = true;
  int depth = 0;
  qsizetype i = 0;
  for (; i < text.size() && ended < count; ++i) {
    const QChar c = text[i];
    if (isQuote(text, i)) {
      quoted = !quoted;
      bufferEmpty = false;
      continue;
    }
    if (!quoted && depth == 0) {
      if (c == QLatin1Char(',')) {
        ++ended;
        bufferEmpty = true;
        continue;
      }
      if (c == QLatin1Char(' ')) {
        if (ended == count - 1 && !bufferEmpty) break;
        continue;
      }
    }
    if (brackets && !quoted) {
      if (c == QLatin1Char('['))
        ++depth;
      else if (c == QLatin1Char(']'))
        --depth;
    }
    bufferEmpty = false;
  }
  text.remove(0, i);
  return text;
}

}  // namespace

int ClassReference::getCompositionalLevelCount(const QString& ref) {
  return ref.isEmpty() ? 0 : separatingDots(ref, false) + 1;
}

QString ClassReference::first(const QString& ref) {
  if (!ref.contains(QLatin1Char('\''))) {
    const qsizetype dot = ref.indexOf(QLatin1Char('.'));
    return dot < 0 ? ref : ref.left(dot);
  }
  return ref.left(firstLength(ref, false));
}

QString ClassReference::last(const QString& ref) {
  if (!ref.contains(QLatin1Char('\''))) return ref.mid(ref.lastIndexOf(QLatin1Char('.')) + 1);
  bool quoted = false;
  qsizetype i = ref.size() - 1;
  for (; i >= 0; --i) {
    if (isQuote(ref, i))
      quoted = !quoted;
    else if (!quoted && ref[i] == QLatin1Char('.'))
      break;
  }
  return ref.mid(i + 1);
}

QString ClassReference::firstRemoved(QString ref, int count) {
  while (!ref.isEmpty() && count > 0) {
    ref.remove(0, first(ref).size() + 1);
    --count;
  }
  return ref;
}

QString ClassReference::lastRemoved(QString ref) {
  const qsizetype n = last(ref).size();
  return ref.size() <= n ? QString() : ref.left(ref.size() - n - 1);
}

QString ClassReference::takeFirst(QString& ref) {
  const QString part = first(ref);
  ref.remove(0, part.size() + 1);
  return part;
}

QString ClassReference::take(QString& ref, int count) {
  QString result;
  for (int i = 0; i < count; ++i) appendPart(result, takeFirst(ref));
  return result;
}

QStringList ClassReference::split(QString ref) {
  QStringList parts;
  while (!ref.isEmpty()) parts << takeFirst(ref);
  return parts;
}

QString ClassReference::commonPrefix(QString a, QString b) {
  QString result;
  while (!a.isEmpty() && !b.isEmpty()) {
    const QString pa = first(a), pb = first(b);
    if (pa.size() != pb.size() || pa != pb) break;
    appendPart(result, pa);
    a.remove(0, pa.size() + 1);
    b.remove(0, pb.size() + 1);
  }
  return result;
}

QString ClassReference::commonPrefixRemoved(const QString& a, const QString& b) {
  return firstRemoved(b, getCompositionalLevelCount(commonPrefix(a, b)));
}

QStringList ClassReference::references(const QString& text, int maxCount) {
  return referencesOf(text, maxCount, false);
}
QString& ClassReference::referencesRemoved(QString& text, unsigned count) {
  return removeReferences(text, count, false);
}

QString ClassReference::create(const QString& a, const QString& b) {
  if (!a.isEmpty() && !b.isEmpty()) return a + QLatin1Char('.') + b;
  return a.isEmpty() ? b : a;
}

int ComponentReference::getCompositionalLevelCount(const QString& ref) {
  return ref.isEmpty() ? 0 : separatingDots(ref, true) + 1;
}

QList<std::pair<QString, QString>> ComponentReference::splitToIdentAndSubscript(const QString& ref,
                                                                                bool stopAtSensitivity) {
  QList<std::pair<QString, QString>> parts;
  if (ref.isEmpty()) return parts;
  parts.reserve(5);
  QString ident, subscript;
  bool quoted = false;
  int depth = 0;
  for (qsizetype i = 0; i < ref.size(); ++i) {
    const QChar c = ref[i];
    if (!quoted && c == QLatin1Char('[')) {
      ++depth;
      subscript += c;
    } else if (!quoted && c == QLatin1Char(']')) {
      --depth;
      subscript += c;
    } else if (depth >= 1) {
      subscript += c;
    } else if (isQuote(ref, i)) {
      quoted = !quoted;
      ident += c;
    } else if (!quoted && c == QLatin1Char('.')) {
      parts.append({ident, subscript});
      ident.clear();
      subscript.clear();
      if (stopAtSensitivity && QStringView(ref).mid(i).startsWith(QLatin1String(".sens("))) {
        ident = ref.mid(i + 1);
        break;
      }
    } else {
      ident += c;
    }
  }
  parts.append({ident, subscript});
  return parts;
}

QString ComponentReference::first(const QString& ref) {
  if (ref.isEmpty()) return ref;
  const auto parts = splitToIdentAndSubscript(ref, false);
  return parts.first().first + parts.first().second;
}

QString ComponentReference::second(const QString& ref) { return split(ref).value(1); }

QString ComponentReference::last(const QString& ref) {
  if (ref.isEmpty()) return ref;
  const auto parts = splitToIdentAndSubscript(ref, false);
  return parts.last().first + parts.last().second;
}

QString ComponentReference::firstRemoved(QString ref, int count) {
  while (!ref.isEmpty() && count > 0) {
    ref.remove(0, firstLength(ref, true) + 1);
    --count;
  }
  return ref;
}

QString ComponentReference::lastRemoved(const QString& ref) {
  const QString stripped = arraySubscriptsRemoved(ref);
  const QStringList idents = stripped.contains(QLatin1Char('\''))
                                 ? ClassReference::split(stripped)
                                 : stripped.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  if (idents.size() < 2) return QString();
  const bool hasSubscripts = containsArraySubscripts(ref);
  const QStringList subs = arraySubscripts(ref);
  QString result;
  for (qsizetype i = 0; i + 1 < idents.size(); ++i) {
    if (i) result += QLatin1Char('.');
    result += idents[i] + (hasSubscripts ? subs.value(i) : QString());
  }
  return result;
}

QString ComponentReference::takeFirst(QString& ref) {
  const qsizetype n = firstLength(ref, true);
  const QString part = ref.left(n);
  ref.remove(0, n + 1);
  return part;
}

QString ComponentReference::replaceFirstIdent(const QString& ref, const QString& ident) {
  if (ref.isEmpty()) return ref;
  const QString subscript = arraySubscripts(first(ref)).value(0);
  return create(ident + subscript, firstRemoved(ref, 1));
}

bool ComponentReference::containsArraySubscripts(const QString& ref) {
  bool quoted = false;
  for (qsizetype i = 0; i < ref.size(); ++i) {
    if (isQuote(ref, i))
      quoted = !quoted;
    else if (!quoted && ref[i] == QLatin1Char('['))
      return true;
  }
  return false;
}

QString ComponentReference::arraySubscriptsRemoved(const QString& ref) {
  QString out;
  bool quoted = false;
  int depth = 0;
  for (qsizetype i = 0; i < ref.size(); ++i) {
    const QChar c = ref[i];
    if (!quoted && c == QLatin1Char('['))
      ++depth;
    else if (!quoted && c == QLatin1Char(']'))
      --depth;
    else if (depth == 0) {
      if (isQuote(ref, i)) quoted = !quoted;
      out += c;
    }
  }
  return out;
}

QStringList ComponentReference::arraySubscripts(const QString& ref) {
  QStringList subs;
  for (const auto& p : splitToIdentAndSubscript(ref, false)) subs << p.second;
  return subs;
}

QStringList ComponentReference::split(QString ref) {
  QStringList parts;
  while (!ref.isEmpty()) parts << takeFirst(ref);
  return parts;
}

QString ComponentReference::simplify(const QString& ref) {
  if (!ref.contains(QLatin1Char(':'))) return ref;
  static const QRegularExpression wholeDimension(QStringLiteral("[:,]"));
  QStringList subs = arraySubscripts(ref);
  for (QString& s : subs) {
    QString inner = s.trimmed();
    inner = inner.mid(1, inner.size() - 2);
    inner.remove(wholeDimension);
    if (inner.trimmed().isEmpty()) s.clear();
  }
  const QStringList parts = split(arraySubscriptsRemoved(ref));
  QString result;
  for (qsizetype i = 0; i < parts.size(); ++i) appendPart(result, parts[i] + subs.value(i));
  return result;
}

QStringList ComponentReference::references(QString text, int maxCount) { return referencesOf(text, maxCount, true); }
QString& ComponentReference::referencesRemoved(QString& text, unsigned count) {
  return removeReferences(text, count, true);
}

QString ComponentReference::join(const std::pair<QString, QString>& p) { return p.first + p.second; }

QString ComponentReference::join(const QList<std::pair<QString, QString>>& parts) {
  QStringList joined;
  for (const auto& p : parts) joined << join(p);
  return joined.join(QLatin1Char('.'));
}

QString ComponentReference::scalarizedReferencePattern() {
  const QString element =
      QStringLiteral(R"((?:%1|%2)(?:\[[0-9]+(?:,[0-9]+)*\])?)").arg(Modelica::IdentPattern, Modelica::QIdentPattern);
  return element + QStringLiteral(R"((?:\.%1)*)").arg(element);
}

QString ComponentReference::create(const QString& a, const QString& b) { return ClassReference::create(a, b); }
