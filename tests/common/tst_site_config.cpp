/*
 * Checks how the site settings are put together from built-in defaults, a quillon.conf file in the
 * settings folder and environment variables, in that rising order of priority, and how the
 * program's folders follow their environment overrides. Each test starts from a clean state: init
 * clears the site variables and points the settings folder at a private temporary directory with
 * no file in it. Later tests rely on this, because an earlier test may leave a variable set or a
 * file written.
 */
#include "common/core/app_paths.h"
#include "common/core/site_config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSiteConfig final : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function. Without the unsetting, QUILLON_VIDEO_SITE_HOST set near the
  // end of the file test would still be in force in the tests after it.
  void init() {
    for (const char *name : {"QUILLON_VIDEO_SITE_HOST", "QUILLON_VIDEO_SITE_DOMAIN",
                             "QUILLON_BUG_REPORT_HOST", "QUILLON_SISTER_PRODUCT_PAGE"})
      qunsetenv(name);
    QVERIFY(m_settings.isValid());
    qputenv("QUILLON_SETTINGS_DIR", m_settings.path().toUtf8());
    // The temporary folder is shared by all tests of this object, so a file written by one test is
    // removed here before the next.
    QFile::remove(m_settings.filePath("quillon.conf"));
  }

  void defaultsWithoutFileOrEnvironment() {
    const auto config = quillon::SiteConfig::load();
    QCOMPARE(config.videoSiteHost, QStringLiteral("http://www.youtube.com"));
    QCOMPARE(config.videoSiteDomain, QStringLiteral("youtube.com"));
    QCOMPARE(config.bugReportHost, QStringLiteral("http://127.0.0.1:8765"));
    QCOMPARE(config.sisterProductPage, QStringLiteral("about:blank"));
  }

  // Also checks the normalising of values: the trailing slash of the file's VideoSiteHost is
  // dropped, and the domain is worked out again from whichever host wins.
  void fileOverridesDefaultAndEnvironmentOverridesFile() {
    QFile conf(m_settings.filePath("quillon.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("VideoSiteHost=http://video.example.org/\nBugReportHost=http://bugs.example.org\n");
    conf.close();
    auto config = quillon::SiteConfig::load();
    QCOMPARE(config.videoSiteHost, QStringLiteral("http://video.example.org"));
    // The domain drops the first dot-separated label of the host: video.example.org gives
    // example.org.
    QCOMPARE(config.videoSiteDomain, QStringLiteral("example.org"));
    QCOMPARE(config.bugReportHost, QStringLiteral("http://bugs.example.org"));

    // Only the video host is overridden; the bug report host still comes from the file.
    qputenv("QUILLON_VIDEO_SITE_HOST", "http://127.0.0.1:9000");
    config = quillon::SiteConfig::load();
    QCOMPARE(config.videoSiteHost, QStringLiteral("http://127.0.0.1:9000"));
    QCOMPARE(config.videoSiteDomain, QStringLiteral("0.0.1"));
    QCOMPARE(config.bugReportHost, QStringLiteral("http://bugs.example.org"));
  }

  void domainOfHost_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("domain");
    QTest::newRow("first label dropped") << "http://www.example.com" << "example.com";
    QTest::newRow("port ignored") << "http://www.example.com:81" << "example.com";
    // A host with no dot keeps its single label, with the port removed.
    QTest::newRow("single label kept") << "http://localhost:8765" << "localhost";
  }
  void domainOfHost() {
    QFETCH(QString, host);
    QFETCH(QString, domain);
    QCOMPARE(quillon::DomainOfHost(host), domain);
  }

  // A trailing slash is added to the temporary download folder and removed from the program
  // folder, and the data folder and coder path are built on the trimmed program folder.
  void foldersFollowTheirOverrides() {
    qputenv("QUILLON_TEMP_DIR", "/tmp/q-temp");
    qputenv("QUILLON_APP_DIR", "/opt/quillon/");
    QCOMPARE(quillon::TempDownloadDir(), QStringLiteral("/tmp/q-temp/"));
    QCOMPARE(quillon::AppDir(), QStringLiteral("/opt/quillon"));
    QCOMPARE(quillon::DataDir(), QStringLiteral("/opt/quillon/data"));
    QCOMPARE(quillon::CoderPath(), QStringLiteral("/opt/quillon/data/coder"));
    qunsetenv("QUILLON_TEMP_DIR");
    qunsetenv("QUILLON_APP_DIR");
    // Without the override the default is a tmpDownload folder inside a quillon folder.
    QVERIFY(quillon::TempDownloadDir().endsWith(QStringLiteral("/quillon/tmpDownload/")));
  }

  void privateFolderIsOwnerOnly() {
    const QString dir = m_settings.filePath("a/b/tmpDownload");
    // The parents a and b do not exist yet, so MakeFolder has to create the whole chain.
    QVERIFY(quillon::MakeFolder(dir, true));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto permissions = QFile::permissions(dir);
    QVERIFY(permissions.testFlag(QFileDevice::WriteOwner));
    // No group or other permission bit may be set on the folder that was made.
    QCOMPARE(permissions & others, QFileDevice::Permissions());
  }

 private:
  // Removed with its contents when the test object is destroyed; stands in as the settings folder
  // for every test.
  QTemporaryDir m_settings;
};

QTEST_GUILESS_MAIN(TestSiteConfig)
#include "tst_site_config.moc"
