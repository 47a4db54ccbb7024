/*
 * Tests SplitCommandLine and ResolveCommandLine with Qt's data-driven tables. The splitting table
 * fixes how blanks, tabs and double quotes divide a line into words, and that shell characters
 * stay plain text. The resolving tests build real files in a QTemporaryDir with place() and put
 * the folder's path in place of %1 in the line and in the expected values. They then check which
 * leading words the resolver takes as the program and which stay arguments. An empty or blank-only
 * line must resolve to no call at all.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "downloader/process/command_line.h"

using quillon::ProgramCall;
using quillon::ResolveCommandLine;
using quillon::SplitCommandLine;

class TestCommandLine : public QObject {
  Q_OBJECT

 private:
  // Places a file at `relative` under `dir`.
  static QString place(const QTemporaryDir &dir, const QString &relative, bool executable) {
    // Intermediate folders are made first so a relative path such as "My Apps/data/coder" can be
    // written; an empty return means the file could not be opened, and callers treat that as a
    // failed setup.
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    // The content is only a shebang line: for resolution what counts is whether the owner execute
    // bit is set, not what the file would run.
    file.write("#!/bin/sh\n");
    file.close();
    // The permissions replace whatever the file got when it was created, leaving owner read and
    // write, plus owner execute only when asked.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
    return path;
  }

 private slots:
  void splitsLikeTheLinesAreWritten_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain words") << "a -i b.mp4 c" << QStringList{"a", "-i", "b.mp4", "c"};
    QTest::newRow("two blanks make no empty word")
        << "coder -i x.mp4 -y  -s 320x240 x.mov"
        << QStringList{"coder", "-i", "x.mp4", "-y", "-s", "320x240", "x.mov"};
    QTest::newRow("quoted path with blanks is one word")
        << "coder -i \"/tmp/my clip.flv\" -y \"/tmp/out put.avi\""
        << QStringList{"coder", "-i", "/tmp/my clip.flv", "-y", "/tmp/out put.avi"};
    // The quotes open and close inside a word, so b"c d"e becomes the single word "bc de", with
    // the blank inside the quotes kept.
    QTest::newRow("quotes inside a word join it") << "a b\"c d\"e" << QStringList{"a", "bc de"};
    QTest::newRow("empty quotes are an empty word") << "a \"\" b" << QStringList{"a", "", "b"};
    QTest::newRow("tabs separate") << "a\tb" << QStringList{"a", "b"};
    QTest::newRow("leading and trailing blanks") << "  a b  " << QStringList{"a", "b"};
    // An unclosed quote is not an error: the rest of the line, blanks included, becomes the word's
    // text.
    QTest::newRow("unclosed quote runs to the end") << "a \"b c" << QStringList{"a", "b c"};
    // Only double quotes group, so the single quote in z' stays a plain character of its word.
    QTest::newRow("shell characters are plain text")
        << "a $(rm x) `id` ; | > y && z' *"
        << QStringList{"a", "$(rm", "x)", "`id`", ";", "|", ">", "y", "&&", "z'", "*"};
    // A line of blanks gives an empty list, unlike the "" case above, which gives one empty word.
    QTest::newRow("only blanks") << "   " << QStringList{};
  }
  void splitsLikeTheLinesAreWritten() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(SplitCommandLine(line), words);
  }

  // Files are placed under the temporary folder; %1 in a line stands for it.
  void resolvesTheProgram_data() {
    QTest::addColumn<QStringList>("executables");
    QTest::addColumn<QStringList>("plainFiles");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("program folder with a blank, unquoted")
        << QStringList{"My Apps/data/coder"} << QStringList{}
        << "%1/My Apps/data/coder -i %1/t.mp4 -y %1/t.mov"
        << "%1/My Apps/data/coder" << QStringList{"-i", "%1/t.mp4", "-y", "%1/t.mov"};
    // The plain file "%1/My" matches the first word, but it is not executable, so it is skipped
    // and the longer "%1/My Apps/data/coder" is taken.
    QTest::newRow("a plain file on the way is passed over")
        << QStringList{"My Apps/data/coder"} << QStringList{"My"} << "%1/My Apps/data/coder -y"
        << "%1/My Apps/data/coder" << QStringList{"-y"};
    // Both "%1/Tools" and "%1/Tools X/coder" are executable, and the shorter one is expected, so
    // "X/coder" becomes the first argument.
    QTest::newRow("the shortest executable prefix wins")
        << QStringList{"Tools", "Tools X/coder"} << QStringList{} << "%1/Tools X/coder -y"
        << "%1/Tools" << QStringList{"X/coder", "-y"};
    QTest::newRow("quoted program")
        << QStringList{"A B/prog"} << QStringList{} << "\"%1/A B/prog\" \"x y\""
        << "%1/A B/prog" << QStringList{"x y"};
    // The expected "sh" is compared in resolvesTheProgram against
    // QStandardPaths::findExecutable("sh"), so the program must come back as its full path found
    // in PATH.
    QTest::newRow("name without a folder is found in PATH")
        << QStringList{} << QStringList{} << "sh -c true"
        << "sh" << QStringList{"-c", "true"};
    // With no executable among the prefixes, the first word is the program even though it names a
    // plain file.
    QTest::newRow("nothing executable: the first word")
        << QStringList{} << QStringList{"data/coder"} << "%1/data/coder -i %1/x.mp4 %1/x.mp3"
        << "%1/data/coder" << QStringList{"-i", "%1/x.mp4", "%1/x.mp3"};
    // "ls" could be found in PATH, but only the first word is taken as the program; "-r ls -y"
    // must all stay arguments.
    QTest::newRow("a typed value never becomes the program")
        << QStringList{} << QStringList{} << "%1/missing -r ls -y"
        << "%1/missing" << QStringList{"-r", "ls", "-y"};
  }
  void resolvesTheProgram() {
    QFETCH(QStringList, executables);
    QFETCH(QStringList, plainFiles);
    QFETCH(QString, line);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &name : executables) QVERIFY(!place(dir, name, true).isEmpty());
    for (const QString &name : plainFiles) QVERIFY(!place(dir, name, false).isEmpty());
    const QString root = dir.path();
    const std::optional<ProgramCall> call = ResolveCommandLine(QString(line).replace("%1", root));
    QVERIFY(call.has_value());
    // Only the PATH row needs a lookup; every other expected program is the %1 path with the
    // temporary folder put in.
    const QString expected = program == "sh" ? QStandardPaths::findExecutable("sh")
                                             : QString(program).replace("%1", root);
    QCOMPARE(call->program, expected);
    QStringList expectedArguments;
    for (const QString &argument : arguments)
      expectedArguments << QString(argument).replace("%1", root);
    QCOMPARE(call->arguments, expectedArguments);
  }

  void emptyLineHasNoProgram() {
    // Both a null string and a string of blanks and tabs must give no call.
    QVERIFY(!ResolveCommandLine(QString()).has_value());
    QVERIFY(!ResolveCommandLine("  \t ").has_value());
  }
};

// Builds a QCoreApplication without a GUI and runs every private slot as a test.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
