#include "downloader/app/setup_ini.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

#include "common/core/app_paths.h"

namespace quillon {
namespace {

bool isLineEnd(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A decimal number as a field may hold it: optional sign, digits with an
// optional decimal point, an optional exponent; nothing else.
std::optional<double> readNumber(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  const qsizetype n = trimmed.size();
  auto isDigit = [&](qsizetype at) {
    return at < n && trimmed.at(at) >= QLatin1Char('0') && trimmed.at(at) <= QLatin1Char('9');
  };
  if (trimmed.at(i) == QLatin1Char('+') || trimmed.at(i) == QLatin1Char('-')) ++i;
  qsizetype digits = 0;
  while (isDigit(i)) {
    ++i;
    ++digits;
  }
  if (i < n && trimmed.at(i) == QLatin1Char('.')) {
    ++i;
    while (isDigit(i)) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (trimmed.at(i) == QLatin1Char('e') || trimmed.at(i) == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < n && (trimmed.at(j) == QLatin1Char('+') || trimmed.at(j) == QLatin1Char('-'))) ++j;
    if (!isDigit(j)) return std::nullopt;
    while (isDigit(j)) ++j;
    i = j;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole number nearest to value, halves to even; nullopt outside int range.
std::optional<int> roundHalfEven(double value) {
  if (!(value > -2147483648.5 && value < 2147483647.5)) return std::nullopt;
  return static_cast<int>(std::nearbyint(value));
}

int positionOf(const std::optional<SetupIniField> &field) {
  // Before any successful read there is no value, which counts as 0.
  if (!field) return 0;
  const std::optional<double> number = field->number();
  if (!number) return -1;
  const std::optional<int> position = roundHalfEven(*number);
  if (!position || (*position != 0 && *position != 1)) return -1;
  return *position;
}

// Opens unless the field is a number other than 0: a missing value and a
// text that cannot be compared with a number both open.
bool opensFor(const std::optional<SetupIniField> &field) {
  if (!field) return true;
  const std::optional<double> number = field->number();
  return !number || *number == 0;
}

// The two values as the readers take them: a failed second read keeps the
// first value.
std::pair<std::optional<SetupIniField>, std::optional<SetupIniField>> twoValues(
    const QByteArray &content) {
  const std::vector<SetupIniField> fields = ReadSetupIniFields(content);
  std::optional<SetupIniField> first;
  if (!fields.empty()) first = fields[0];
  std::optional<SetupIniField> second = first;
  if (fields.size() > 1) second = fields[1];
  return {first, second};
}

}  // namespace

std::optional<double> SetupIniField::number() const {
  if (text.isEmpty() && !quoted) return 0.0;
  return readNumber(text);
}

std::vector<SetupIniField> ReadSetupIniFields(const QByteArray &content) {
  const QString text = QString::fromUtf8(content);
  std::vector<SetupIniField> fields;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    // Blanks before a field are ignored.
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    if (i >= n) break;
    SetupIniField field;
    if (text.at(i) == QLatin1Char('"')) {
      field.quoted = true;
      const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
      const qsizetype end = close < 0 ? n : close;
      field.text = text.mid(i + 1, end - i - 1);
      i = close < 0 ? n : close + 1;
      // Whatever follows the closing quote up to the field's end is dropped.
      while (i < n && text.at(i) != QLatin1Char(',') && !isLineEnd(text.at(i))) ++i;
    } else {
      qsizetype end = i;
      while (end < n && text.at(end) != QLatin1Char(',') && !isLineEnd(text.at(end))) ++end;
      field.text = text.mid(i, end - i).trimmed();
      i = end;
    }
    // The field's end: a comma, or one line end (CR LF counts as one).
    if (i < n && text.at(i) == QLatin1Char(',')) {
      ++i;
    } else if (i < n && text.at(i) == QLatin1Char('\r')) {
      ++i;
      if (i < n && text.at(i) == QLatin1Char('\n')) ++i;
    } else if (i < n && text.at(i) == QLatin1Char('\n')) {
      ++i;
    }
    fields.push_back(field);
  }
  return fields;
}

StartupSettings ReadStartupSettings(const std::optional<QByteArray> &content) {
  StartupSettings settings;
  if (!content) return settings;
  const auto [first, second] = twoValues(*content);
  settings.openFolderAfterDownload = opensFor(first);
  settings.openDropZone = opensFor(second);
  return settings;
}

SetupPositions ReadSetupPositions(const std::optional<QByteArray> &content) {
  SetupPositions positions;
  if (!content) return positions;
  const auto [first, second] = twoValues(*content);
  positions.afterDownload = positionOf(first);
  positions.dropZone = positionOf(second);
  return positions;
}

QByteArray SetupIniContent(int afterDownload, int dropZone) {
  return QByteArray::number(afterDownload) + "\r\n" + QByteArray::number(dropZone) + "\r\n";
}

QString SetupIniPath(const QString &settingsDir) {
  return JoinPath(settingsDir, QLatin1String(kSetupIniName));
}

std::optional<QByteArray> LoadSetupIni(const QString &settingsDir) {
  const QString path = SetupIniPath(settingsDir);
  if (!QFileInfo::exists(path)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

bool WriteSetupIni(const QString &settingsDir, int afterDownload, int dropZone) {
  QSaveFile file(SetupIniPath(settingsDir));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(SetupIniContent(afterDownload, dropZone));
  return file.commit();
}

}  // namespace quillon
