/*
 * Tests cover TaskList, a Qt item model of download tasks with six columns. Its own calls (text,
 * setText, status, setStatus, remove, task) count rows from 1, while model indexes and the
 * lstTempName and lstShell lists count from 0, so list row n is model row n-1. The tests check
 * that appends keep order and that removal keeps the hidden temp-name and shell lists aligned with
 * the visible rows. They also check that bad rows and columns change nothing and that writes
 * signal the view only on a real change.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "downloader/app/task_list.h"

using namespace quillon;

namespace {

// Every text field of the task carries the name, so each row's values can still be told apart
// after removals.
DownloadTask taskNamed(const QString &name) {
  DownloadTask task;
  task.filePath = QStringLiteral("/m/%1.mp4").arg(name);
  task.status = kStatusAwaiting;
  task.progress = kProgressAtStart;
  task.timeUsed = kTimeUsedAtStart;
  task.type = QStringLiteral("mp4");
  task.url = QStringLiteral("http://video.test/watch?v=%1").arg(name);
  task.tempName = QStringLiteral("/tmp/q/%1.mp4").arg(name);
  task.shell = QStringLiteral("coder %1").arg(name);
  return task;
}

}  // namespace

class TestTaskList : public QObject {
  Q_OBJECT

 private slots:
  void statusTexts() {
    QCOMPARE(QString(kStatusAwaiting), QStringLiteral("Awaiting..."));
    QCOMPARE(QString(kStatusAnalysingHd), QStringLiteral("Analysing HD Video URL"));
    QCOMPARE(QString(kStatusDownloading), QStringLiteral("Downloading..."));
    QCOMPARE(QString(kStatusConverting), QStringLiteral("Converting..."));
    QCOMPARE(QString(kStatusMoving), QStringLiteral("Moving file..."));
    QCOMPARE(QString(kStatusDone), QStringLiteral("Done."));
  }

  // A column index of 6, past the six titled columns, has no header and returns an invalid
  // QVariant.
  void columns() {
    TaskList list;
    QCOMPARE(list.columnCount(), 6);
    const QStringList titles = {"File Path", "Status", "Progress", "Time Used", "Type", "URL"};
    for (int c = 0; c < 6; ++c)
      QCOMPARE(list.headerData(c, Qt::Horizontal).toString(), titles.at(c));
    QVERIFY(!list.headerData(6, Qt::Horizontal).isValid());
  }

  void appendKeepsOrderOfCreation() {
    TaskList list;
    // QAbstractItemModelTester checks each model change against the model's counts and indexes,
    // and the QtTest mode makes any breach fail this test.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.append(taskNamed("a"));
    list.append(taskNamed("b"));
    list.append(taskNamed("c"));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.rowCount(), 3);
    // text(1, ...) and lstTempName(0) both refer to the first task, "a".
    QCOMPARE(*list.text(1, TaskList::kFilePath), QStringLiteral("/m/a.mp4"));
    QCOMPARE(*list.text(3, TaskList::kUrl), QStringLiteral("http://video.test/watch?v=c"));
    QCOMPARE(*list.lstTempName(0), QStringLiteral("/tmp/q/a.mp4"));
    QCOMPARE(*list.lstShell(2), QStringLiteral("coder c"));
    // The model speaks rows from 0.
    QCOMPARE(list.data(list.index(0, TaskList::kStatus)).toString(), QStringLiteral("Awaiting..."));
    QCOMPARE(list.data(list.index(2, TaskList::kFilePath)).toString(), QStringLiteral("/m/c.mp4"));
    QCOMPARE(list.filePaths(), QStringList({"/m/a.mp4", "/m/b.mp4", "/m/c.mp4"}));
  }

  // Removing list row 2, task "b", sends one rowsRemoved. Afterwards "c" sits at list row 2 and
  // hidden index 1, and hidden index 2 no longer exists.
  void removingRowTwoKeepsHiddenListsInStep() {
    TaskList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *name : {"a", "b", "c"}) list.append(taskNamed(QLatin1String(name)));
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QVERIFY(list.remove(2));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);  // model row 1 is row 2
    QCOMPARE(list.count(), 2);
    QCOMPARE(*list.text(2, TaskList::kFilePath), QStringLiteral("/m/c.mp4"));
    QCOMPARE(*list.lstTempName(1), QStringLiteral("/tmp/q/c.mp4"));
    QCOMPARE(*list.lstShell(1), QStringLiteral("coder c"));
    QCOMPARE(*list.lstTempName(0), QStringLiteral("/tmp/q/a.mp4"));
    QVERIFY(!list.lstTempName(2));
  }

  // Removing the head row moves the next task up to row 1 and hidden index 0. Removing the last
  // task empties the list, after which status(1) is empty.
  void finishingRowOneMakesTheNextTheHead() {
    TaskList list;
    list.append(taskNamed("a"));
    list.append(taskNamed("b"));
    QVERIFY(list.setStatus(1, QLatin1String(kStatusDone)));
    QVERIFY(list.remove(1));
    QCOMPARE(*list.status(1), QStringLiteral("Awaiting..."));
    QCOMPARE(*list.lstShell(0), QStringLiteral("coder b"));
    QVERIFY(list.remove(1));
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.status(1));
  }

  // Rows count from 1, so 0 is out of range, as are 3 with two tasks, negative rows and INT_MAX.
  // Columns 6 and -1 lie outside the six columns.
  void missingRowsAndEntriesDoNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("row 0") << 0 << int(TaskList::kStatus);
    QTest::newRow("row past the end") << 3 << int(TaskList::kStatus);
    QTest::newRow("negative row") << -1 << int(TaskList::kStatus);
    QTest::newRow("huge row") << std::numeric_limits<int>::max() << int(TaskList::kStatus);
    QTest::newRow("column past the end") << 1 << 6;
    QTest::newRow("negative column") << 1 << -1;
  }
  void missingRowsAndEntriesDoNothing() {
    QFETCH(int, row);
    QFETCH(int, column);
    TaskList list;
    list.append(taskNamed("a"));
    list.append(taskNamed("b"));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QVERIFY(!list.text(row, column));
    QVERIFY(!list.setText(row, column, QStringLiteral("x")));
    QCOMPARE(changed.count(), 0);
    // Row-only calls take no column, so they are tried only once per bad row, on the rows paired
    // with a valid column. The hidden lists get row - 1 to address the same task.
    if (column == TaskList::kStatus) {
      QVERIFY(!list.remove(row));
      QVERIFY(!list.task(row));
      QVERIFY(!list.lstTempName(row - 1));
      QVERIFY(!list.lstShell(row - 1));
    }
    QCOMPARE(list.count(), 2);
    QCOMPARE(*list.lstShell(1), QStringLiteral("coder b"));
    // index(row - 1, column) turns the list row into a model row, and an index outside the model
    // yields an invalid QVariant.
    QVERIFY(!list.data(list.index(row - 1, column)).isValid());
  }

  // A real change emits one dataChanged that covers only the written cell.
  void writesReachTheView() {
    TaskList list;
    list.append(taskNamed("a"));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QVERIFY(list.setText(1, TaskList::kProgress, QStringLiteral("40.9%")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), list.index(0, TaskList::kProgress));
    QCOMPARE(list.data(list.index(0, TaskList::kProgress)).toString(), QStringLiteral("40.9%"));
    // Writing the same text again is no change.
    QVERIFY(list.setText(1, TaskList::kProgress, QStringLiteral("40.9%")));
    QCOMPARE(changed.count(), 1);
    // task(1) shows the written progress and keeps the row's hidden temp name.
    const std::optional<DownloadTask> task = list.task(1);
    QVERIFY(task);
    QCOMPARE(task->progress, QStringLiteral("40.9%"));
    QCOMPARE(task->tempName, QStringLiteral("/tmp/q/a.mp4"));
  }
};

QTEST_GUILESS_MAIN(TestTaskList)
#include "tst_task_list.moc"
