/*
 * Checks and rewrites a video page address. CheckVideoAddress looks only at emptiness and an
 * upper-cased "HTTP" prefix. NormaliseVideoAddress feeds the text through kPasses in table order,
 * and each runPass either returns host + "/watch?v=" + id or the text unchanged. Each pass sees
 * what the previous one left, so an address already rewritten as ".../watch?v=abc" is matched
 * again by the "?v=" pass and rebuilt to the same text.
 */
#include "downloader/intake/video_address.h"

#include "common/core/site_config.h"

namespace quillon {
namespace {

enum class StopAt { CommaOrPercent2, Ampersand };

struct Pass {
  QLatin1String key;
  StopAt stop;
  bool needsId;  // rewrite only when at least one id character was collected
};

constexpr Pass kPasses[] = {
    {QLatin1String("video_ids="), StopAt::CommaOrPercent2, true},
    {QLatin1String("#!v="), StopAt::Ampersand, false},
    {QLatin1String("?v="), StopAt::Ampersand, false},
};

// For CommaOrPercent2, "%" stops only with a "2" right after it; the q + 1 check keeps a "%" at
// the very end from reading past the text.
bool stopsAt(const QString &text, qsizetype q, StopAt stop) {
  const QChar c = text.at(q);
  if (stop == StopAt::Ampersand) return c == QLatin1Char('&');
  if (c == QLatin1Char(',')) return true;
  return c == QLatin1Char('%') && q + 1 < text.size() && text.at(q + 1) == QLatin1Char('2');
}

QString runPass(const QString &text, const Pass &pass, const QString &host) {
  // The key must be followed by at least one character.
  const qsizetype p = text.indexOf(pass.key);
  // A key sitting at the very end of the text, as in "x?v=", leaves the text unchanged; only the
  // first occurrence of the key is looked at.
  if (p < 0 || p + pass.key.size() >= text.size()) return text;
  qsizetype end = p + pass.key.size();
  while (end < text.size() && !stopsAt(text, end, pass.stop)) ++end;
  const qsizetype idStart = p + pass.key.size();
  // With "video_ids=,x" the id is empty and the text is kept, while "?v=&x" still becomes
  // "<host>/watch?v=" with no id.
  if (pass.needsId && end == idStart) return text;
  return host + QLatin1String("/watch?v=") + text.mid(idStart, end - idStart);
}

}  // namespace

AddressCheck CheckVideoAddress(const QString &address) {
  if (address.isEmpty()) return AddressCheck::EmptyAddress;
  if (address.left(4).toUpper() != QLatin1String("HTTP")) return AddressCheck::NotHttp;
  return AddressCheck::Ok;
}

QString AddressCheckMessage(AddressCheck result) {
  switch (result) {
    case AddressCheck::EmptyAddress:
      return QStringLiteral("Please enter the URL of youtube video");
    case AddressCheck::NotHttp:
      return QStringLiteral("URL must be based on HTTP Socket");
    case AddressCheck::Ok:
      break;
  }
  return QString();
}

QString NormaliseVideoAddress(const QString &address, const QString &videoSiteHost) {
  QString text = address;
  for (const Pass &pass : kPasses) text = runPass(text, pass, videoSiteHost);
  return text;
}

QString NormaliseVideoAddress(const QString &address) {
  return NormaliseVideoAddress(address, VideoSiteHost());
}

}  // namespace quillon
