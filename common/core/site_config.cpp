/*
 * Resolves four site settings, each taken from an environment variable, else from quillon.conf in
 * SettingsDir(), else from a built-in fallback. SiteConfig::load opens and reads the file again on
 * every call, and each of the four free functions calls load, so a change to the file or the
 * environment shows on the next call. When no source gives VideoSiteDomain, load derives it from
 * the already trimmed VideoSiteHost through DomainOfHost.
 */
#include "common/core/site_config.h"

#include "common/core/app_paths.h"

#include <QSettings>
#include <QUrl>

namespace quillon {
namespace {

// One setting: its key in the INI file, the environment variable that overrides it, and the value
// used when both give nothing.
struct Key {
  const char *name;
  const char *env;
  const char *fallback;
};

constexpr Key kVideoSiteHost{"VideoSiteHost", "QUILLON_VIDEO_SITE_HOST", "http://www.youtube.com"};
constexpr Key kVideoSiteDomain{"VideoSiteDomain", "QUILLON_VIDEO_SITE_DOMAIN", ""};
constexpr Key kBugReportHost{"BugReportHost", "QUILLON_BUG_REPORT_HOST", "http://127.0.0.1:8765"};
constexpr Key kSisterProductPage{"SisterProductPage", "QUILLON_SISTER_PRODUCT_PAGE",
                                 "about:blank"};

// An empty value counts as unset at both levels, so an empty environment variable or a "Key=" line
// in the file falls through to the next source.
QString lookUp(const Key &key, const QSettings &file) {
  const QString fromEnv = qEnvironmentVariable(key.env);
  if (!fromEnv.isEmpty())
    return fromEnv;
  const QString fromFile = file.value(QLatin1String(key.name)).toString();
  if (!fromFile.isEmpty())
    return fromFile;
  return QLatin1String(key.fallback);
}

QString withoutTrailingSlash(QString text) {
  while (text.endsWith(QLatin1Char('/')))
    text.chop(1);
  return text;
}

}  // namespace

SiteConfig SiteConfig::load() {
  const QSettings file(JoinPath(SettingsDir(), QStringLiteral("quillon.conf")),
                       QSettings::IniFormat);
  SiteConfig config;
  config.videoSiteHost = withoutTrailingSlash(lookUp(kVideoSiteHost, file));
  config.videoSiteDomain = lookUp(kVideoSiteDomain, file);
  if (config.videoSiteDomain.isEmpty())
    config.videoSiteDomain = DomainOfHost(config.videoSiteHost);
  config.bugReportHost = withoutTrailingSlash(lookUp(kBugReportHost, file));
  config.sisterProductPage = lookUp(kSisterProductPage, file);
  return config;
}

QString VideoSiteHost() { return SiteConfig::load().videoSiteHost; }
QString VideoSiteDomain() { return SiteConfig::load().videoSiteDomain; }
QString BugReportHost() { return SiteConfig::load().bugReportHost; }
QString SisterProductPage() { return SiteConfig::load().sisterProductPage; }

QString DomainOfHost(const QString &schemeAndHost) {
  QString host = QUrl(schemeAndHost).host();
  if (host.isEmpty())
    host = schemeAndHost;
  const qsizetype dot = host.indexOf(QLatin1Char('.'));
  if (dot < 0 || dot + 1 >= host.size())
    return host;
  return host.mid(dot + 1);
}

}  // namespace quillon
