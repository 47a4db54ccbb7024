/*
 * Checks the lock that allows one instance of a program per settings folder by holding it in this
 * process and then trying it from a child started from this same binary.
 */
#include "common/core/single_instance.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A second instance is a second process in real use; the helper mode below lets
// the test start one: "tst_single_instance --try-lock NAME" exits 0 when it got
// the lock and 1 when another instance holds it.
class TestSingleInstance final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_settings.isValid());
    // Points this process's locks at the temporary folder, the same path that tryLockInChild gives
    // its children.
    qputenv("QUILLON_SETTINGS_DIR", m_settings.path().toUtf8());
  }

  void secondStartOfTheSameProgramIsRefused() {
    quillon::SingleInstance first(QStringLiteral("tst-program"));
    QVERIFY(first.tryLock());
    QCOMPARE(tryLockInChild(QStringLiteral("tst-program"), m_settings.path()), 1);
  }

  void otherProgramsAndOtherSettingsFoldersAreIndependent() {
    quillon::SingleInstance first(QStringLiteral("tst-program"));
    QVERIFY(first.tryLock());
    QCOMPARE(tryLockInChild(QStringLiteral("tst-other"), m_settings.path()), 0);
    QTemporaryDir otherSettings;
    QCOMPARE(tryLockInChild(QStringLiteral("tst-program"), otherSettings.path()), 0);
  }

  // The inner scope destroys the holder before the child tries, so the lock must be freed by
  // destruction alone.
  void lockIsFreeAgainOnceTheHolderIsGone() {
    {
      quillon::SingleInstance first(QStringLiteral("tst-program"));
      QVERIFY(first.tryLock());
    }
    QCOMPARE(tryLockInChild(QStringLiteral("tst-program"), m_settings.path()), 0);
  }

 private:
  // Returns the child's exit code, or -1 when it has not finished within 30 seconds, which matches
  // neither expected value.
  static int tryLockInChild(const QString &program, const QString &settings) {
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLON_SETTINGS_DIR"), settings);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--try-lock"), program});
    if (!child.waitForFinished(30000))
      return -1;
    return child.exitCode();
  }

  QTemporaryDir m_settings;
};

int main(int argc, char **argv) {
  // The helper mode is checked first so that its arguments never reach QTest::qExec.
  if (argc == 3 && qstrcmp(argv[1], "--try-lock") == 0) {
    QCoreApplication app(argc, argv);
    quillon::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    return instance.tryLock() ? 0 : 1;
  }
  QCoreApplication app(argc, argv);
  TestSingleInstance test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_single_instance.moc"
