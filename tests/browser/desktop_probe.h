#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// Looks at and drives the X display of a test from outside the programs under
// test, through xdotool and xclip, and looks at their processes in /proc.
namespace desktop_probe {

// Waits, letting events run, until condition() holds (true) or timeoutMs
// passes (false). With `running`, also gives up (false) as soon as that
// process has ended, so a program that died fails the test at once.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs,
               const QProcess *running = nullptr);

// Runs a tool and returns its standard output ("" when it failed).
QString Run(const QString &program, const QStringList &arguments, int timeoutMs = 15000);

// X windows whose title matches the regular expression, visible ones only.
QList<qulonglong> WindowsNamed(const QString &titlePattern);

// A window's place and size on the screen (null when unknown).
QRect WindowGeometry(qulonglong window);

void ClickAt(const QPoint &screenPoint);
void TypeText(const QString &text);
void PressKeys(const QString &keys);  // e.g. "Return", "ctrl+a"

// The clipboard's plain text as another program sees it.
QString ClipboardText();

// Processes of this user whose program file is named `programName` and whose
// environment holds `environmentEntry` ("NAME=value"). A process whose parent
// runs the same program file is left out: it is a fork of that program on its
// way to starting another one, not a second start.
QList<qint64> ProcessesOf(const QString &programName, const QByteArray &environmentEntry);

// A process's parent (-1 when it is gone).
qint64 ParentOf(qint64 pid);

// A process's arguments after its program.
QStringList ArgumentsOf(qint64 pid);

// Ends a process this test started (directly or through a program it ran).
void Kill(qint64 pid);

}  // namespace desktop_probe
