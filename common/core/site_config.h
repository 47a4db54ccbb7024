#pragma once

#include <QString>

// Where the programs find the video site and the maker's pages.
//
// Each value is looked up, in this order, in an environment variable, in the
// file quillon.conf of SettingsDir() (an INI file with plain "Key=value" lines)
// and in the built-in default:
//
//   key                 environment variable            default
//   VideoSiteHost       QUILLON_VIDEO_SITE_HOST         http://www.youtube.com
//   VideoSiteDomain     QUILLON_VIDEO_SITE_DOMAIN       the host of VideoSiteHost
//                                                       without its first label
//   BugReportHost       QUILLON_BUG_REPORT_HOST         http://127.0.0.1:8765
//   SisterProductPage   QUILLON_SISTER_PRODUCT_PAGE     about:blank
//
// VideoSiteHost and BugReportHost are a scheme and a host (and port) without a
// trailing slash; a trailing slash given by the user is dropped.
namespace quillon {

struct SiteConfig {
  QString videoSiteHost;
  QString videoSiteDomain;
  QString bugReportHost;
  QString sisterProductPage;

  // Reads the values as described above. Cheap enough to call per use.
  static SiteConfig load();
};

QString VideoSiteHost();
QString VideoSiteDomain();
QString BugReportHost();
QString SisterProductPage();

// The host of a scheme-and-host text without its first label:
// "http://www.example.com:81" gives "example.com"; a host of a single label is
// returned whole.
QString DomainOfHost(const QString &schemeAndHost);

}  // namespace quillon
