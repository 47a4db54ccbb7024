// The converter's window driven as a user drives it: toolbar buttons, menu
// titles and their popups, the file dialogs and message boxes, the settings
// panel. The encoder is not needed here (see tst_converter_run).
#include "common/chrome/menu_msg.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/window_chrome.h"
#include "converter/ui/converter_window.h"
#include "converter/ui/file_label.h"
#include "converter/ui/progress_squares.h"
#include "converter/ui/settings_panel.h"
#include "modal_answerer.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using quillon::chrome::PictureButton;
using quillon::converter::ConverterWindow;
using Look = PictureButton::Look;

namespace {

// Expected message boxes, each as title, text and icon; the texts are compared verbatim, so their
// wording and spacing must match the window's exactly.
const SeenMessage kAlreadyLoaded{
    "Warning", "FLV file was loaded, Click Remove button then add another.", QMessageBox::Warning};
const SeenMessage kNotExist{"Warning", "File is not exist", QMessageBox::Warning};
const SeenMessage kAddFirst{"Warning", "Please click Add Button to add a FLV file",
                            QMessageBox::Warning};

// Current texts of the four settings boxes in index order 0 to 3, so a whole set of values
// compares as one list; the start values are 120, 176x144, 14.985 and 48.
QStringList texts(const ConverterWindow &w) {
  QStringList result;
  for (int p = 0; p < 4; ++p) result.append(w.settingsPanel()->box(p)->currentText());
  return result;
}

// Enabled state of the same four boxes, in the same order as texts(), so rows of expected states
// line up with rows of expected texts.
QList<bool> enabledStates(const ConverterWindow &w) {
  QList<bool> result;
  for (int p = 0; p < 4; ++p) result.append(w.settingsPanel()->box(p)->isEnabled());
  return result;
}

// One look per toolbar button, as many as the chrome reports; the tests expect six.
QList<Look> toolbarLooks(const ConverterWindow &w) {
  QList<Look> result;
  for (int i = 0; i < w.chrome()->toolbarButtonCount(); ++i)
    result.append(w.chrome()->toolbarButton(i)->look());
  return result;
}

// Clicks at (30, 30) in the button's own coordinates, a point the tests rely on lying inside the
// button so it gets both press and release.
void clickToolbar(ConverterWindow &w, int index) {
  QTest::mouseClick(w.chrome()->toolbarButton(index), Qt::LeftButton, {}, QPoint(30, 30));
}

// Presses menu title `title` and chooses the item `item` in the popup it opens.
void chooseFromMenu(ConverterWindow &w, int title, const QString &item) {
  // Armed before the title is pressed so it fires while the popup is open, even if opening it does
  // not return until the popup closes; with no active popup it does nothing, and an item that is
  // not there closes the popup so the test is not left waiting on it.
  QTimer::singleShot(50, [item] {
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!popup) return;
    for (QAction *action : popup->actions()) {
      if (action->text() == item) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        return;
      }
    }
    popup->close();
  });
  // The title gets a separate press and release at (5, 5); picking the item is left to the timer
  // above.
  QTest::mousePress(w.chrome()->menuTitle(title), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w.chrome()->menuTitle(title), Qt::LeftButton, {}, QPoint(5, 5));
}

void clickLink(QLabel *link) {
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
}

}  // namespace

class TestConverterWindow final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Both temporary folders live as long as the test object, so files one test puts in m_appDir
    // are still there for later ones.
    QVERIFY(m_appDir.isValid());
    QVERIFY(m_files.isValid());
    // Set before init() makes any window, so the data folder and help file the tests check are
    // looked for in m_appDir.
    qputenv("QUILLON_APP_DIR", m_appDir.path().toUtf8());
  }

  void init() {
    // A fresh window per test; the document opener only records paths in m_opened, so Help can be
    // checked without launching anything.
    m_window = std::make_unique<ConverterWindow>();
    m_window->setDocumentOpener([this](const QString &path) { m_opened.append(path); });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Cleared after show so that only what the test itself does is recorded.
    m_opened.clear();
    // The name holds a space, and the file only needs to exist: three bytes, no real video, since
    // no encoding happens here; QFile closes it when init() returns.
    m_input = m_files.filePath("clip one.flv");
    QFile file(m_input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("FLV");
  }

  // Destroying the window after each test keeps its state from carrying into the next one.
  void cleanup() { m_window.reset(); }

  void startsEmptyWithStartValues() {
    ConverterWindow &w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quillon Converter"));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.chrome()->menuMsg()->text(), QStringLiteral("b0"));
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.loadedPicture()->isVisible());
    QVERIFY(!w.waitPicture()->isVisible());
    QVERIFY(!w.settingsPanel()->isVisible());
    QVERIFY(!w.squares()->isVisible());
    QCOMPARE(texts(w), (QStringList{"120", "176x144", "14.985", "48"}));
    QCOMPARE(enabledStates(w), (QList<bool>{true, true, true, true}));
    QCOMPARE(w.settingsPanel()->geometry().topLeft(), QPoint(12, 138));  // 180, 2070 twips
    QVERIFY(QFileInfo(m_appDir.filePath("data")).isDir());
    QVERIFY(!w.mask().contains(QPoint(0, 0)));  // a see-through corner
    QCOMPARE(w.closeGlyph()->toolTip(), QStringLiteral("Exit"));
    QCOMPARE(w.chrome()->menuPopupOffset(), 17);
  }

  void addLoadsTheFileAndAddWhileLoadedRefuses() {
    ConverterWindow &w = *m_window;
    ModalAnswerer answers;
    // Answers are queued in the order the window asks: the Open dialog first, then Save as.
    answers.chooseToOpen(m_input);
    answers.chooseToSave(m_files.filePath("out.avi"));
    clickToolbar(w, 0);
    QVERIFY(answers.allAnswered());
    QVERIFY(w.isLoaded());
    QCOMPARE(w.inputPath(), m_input);
    QCOMPARE(w.outputPath(), m_files.filePath("out.avi"));
    QVERIFY(w.loadedPicture()->isVisible());
    QVERIFY(w.fileLabel()->isVisible());
    QVERIFY(!w.waitPicture()->isVisible());

    // Adding while loaded must show only the warning; dialogTitles still holding just the first
    // two proves no file dialog opened again.
    answers.acknowledgeMessage();
    clickToolbar(w, 0);
    QCOMPARE(answers.messages(), QList<SeenMessage>{kAlreadyLoaded});
    QCOMPARE(answers.dialogTitles(), (QStringList{"Open", "Save as"}));
    QCOMPARE(w.inputPath(), m_input);

    clickToolbar(w, 1);  // Remove: no question
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.loadedPicture()->isVisible());
    QCOMPARE(w.outputPath(), m_files.filePath("out.avi"));  // kept until the next Add
    // A new Add after Remove asks both dialogs again and replaces the kept output path with the
    // new choice.
    answers.chooseToOpen(m_input);
    answers.chooseToSave(m_files.filePath("again.wmv"));
    clickToolbar(w, 0);
    QVERIFY(w.isLoaded());
    QCOMPARE(w.outputPath(), m_files.filePath("again.wmv"));
    QVERIFY(answers.unexpectedDialogs().isEmpty());
  }

  void missingInputSaysSoAndAsksNothingMore_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("file deleted after it was chosen") << false;
    QTest::newRow("open dialog cancelled") << true;
  }
  void missingInputSaysSoAndAsksNothingMore() {
    QFETCH(bool, cancelled);
    ConverterWindow &w = *m_window;
    ModalAnswerer answers;
    // Both ways end with the same warning, and the Save as dialog is never shown.
    if (cancelled)
      answers.cancelFileDialog(QStringLiteral("Open"));
    else
      answers.chooseToOpen(m_input, /*deleteAfterwards=*/true);
    answers.acknowledgeMessage();
    clickToolbar(w, 0);
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.messages(), QList<SeenMessage>{kNotExist});
    QCOMPARE(answers.dialogTitles(), QStringList{"Open"});  // no save dialog
    QVERIFY(answers.unexpectedDialogs().isEmpty());
    QVERIFY(!w.isLoaded());
  }

  void cancelledSaveDialogLoadsNothing() {
    ConverterWindow &w = *m_window;
    ModalAnswerer answers;
    answers.chooseToOpen(m_input);
    // Cancelling Save as after a valid Open leaves the window as it started: no file, no output
    // path, start values and no message.
    answers.cancelFileDialog(QStringLiteral("Save as"));
    clickToolbar(w, 0);
    QVERIFY(answers.allAnswered());
    QVERIFY(!w.isLoaded());
    QVERIFY(w.outputPath().isEmpty());
    QVERIFY(!w.loadedPicture()->isVisible());
    QVERIFY(!w.waitPicture()->isVisible());
    QCOMPARE(texts(w), (QStringList{"120", "176x144", "14.985", "48"}));
    QVERIFY(answers.messages().isEmpty());
  }

  void profileAppliedAfterAdd_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("enabled");
    // The profile follows the output's extension regardless of letter case; each row gives the
    // four box texts and enabled states expected after Add. For avi only boxes 1 and 2 stay
    // enabled; for MOV the values stay as they were and every box is disabled; an extension with
    // no profile leaves all four untouched.
    QTest::newRow("mixed-case Mp4") << "film.Mp4" << QStringList{"512", "320x240", "25.0", "80"}
                                    << QList<bool>{true, true, true, true};
    QTest::newRow("MOV keeps the values, all off")
        << "film.MOV" << QStringList{"120", "176x144", "14.985", "48"}
        << QList<bool>{false, false, false, false};
    QTest::newRow("avi") << "film.avi" << QStringList{"120", "320x240", "25.0", "48"}
                         << QList<bool>{false, true, true, false};
    QTest::newRow("no target changes nothing")
        << "film.mpeg4" << QStringList{"120", "176x144", "14.985", "48"}
        << QList<bool>{true, true, true, true};
  }
  void profileAppliedAfterAdd() {
    QFETCH(QString, output);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, enabled);
    ConverterWindow &w = *m_window;
    ModalAnswerer answers;
    answers.chooseToOpen(m_input);
    answers.chooseToSave(m_files.filePath(output));
    clickToolbar(w, 0);
    QVERIFY(w.isLoaded());
    // The leading :: reaches the helper, which the fetched QStringList named texts hides inside
    // this function.
    QCOMPARE(::texts(w), texts);
    QCOMPARE(enabledStates(w), enabled);
  }

  void movAfterMp4KeepsTheSizeUntilDefault() {
    ConverterWindow &w = *m_window;
    ModalAnswerer answers;
    answers.chooseToOpen(m_input);
    answers.chooseToSave(m_files.filePath("a.mp4"));
    clickToolbar(w, 0);
    clickToolbar(w, 1);
    answers.chooseToOpen(m_input);
    // MOV changes no values, so the MP4 values from the first Add stay while every box turns off.
    answers.chooseToSave(m_files.filePath("b.mov"));
    clickToolbar(w, 0);
    QCOMPARE(texts(w), (QStringList{"512", "320x240", "25.0", "80"}));
    QCOMPARE(enabledStates(w), (QList<bool>{false, false, false, false}));

    clickToolbar(w, 3);
    QVERIFY(w.settingsPanel()->isVisible());
    // Default restores the start values but not the enabled states, which stay as MOV set them.
    clickLink(w.settingsPanel()->defaultLink());
    QCOMPARE(texts(w), (QStringList{"120", "176x144", "14.985", "48"}));
    QCOMPARE(enabledStates(w), (QList<bool>{false, false, false, false}));
    QVERIFY(w.settingsPanel()->isVisible());  // Default leaves the panel open
  }

  void okAndCancelBothCloseAndKeepTheValues_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }
  void okAndCancelBothCloseAndKeepTheValues() {
    QFETCH(bool, ok);
    ConverterWindow &w = *m_window;
    clickToolbar(w, 3);
    QVERIFY(w.settingsPanel()->isVisible());
    QComboBox *size = w.settingsPanel()->box(1);
    QComboBox *vbr = w.settingsPanel()->box(0);
    // One box changed by choosing from its list, one by typing; the typed text keeps its leading
    // space through to the comparison.
    size->setCurrentIndex(size->findText("640x480"));
    vbr->setEditText(" 700");
    // Whichever link closes the panel, the edits stay, as the final comparison shows.
    clickLink(ok ? w.settingsPanel()->okLink() : w.settingsPanel()->cancelLink());
    QVERIFY(!w.settingsPanel()->isVisible());
    QCOMPARE(texts(w), (QStringList{" 700", "640x480", "14.985", "48"}));
  }

  void linkColoursFollowThePointer() {
    ConverterWindow &w = *m_window;
    clickToolbar(w, 3);
    QLabel *ok = w.settingsPanel()->okLink();
    // The link's colour is read from the WindowText role of its palette.
    auto colour = [](QLabel *l) { return l->palette().color(QPalette::WindowText); };
    QCOMPARE(colour(ok), QColor(Qt::black));
    QTest::mouseMove(ok, QPoint(3, 3));
    // QTRY_COMPARE retries for a while, since the colour changes only once the move event has been
    // handled.
    QTRY_COMPARE(colour(ok), QColor(Qt::blue));
    // Moving elsewhere in the panel, and later onto the window's bare background, must each turn
    // the link back to black.
    QTest::mouseMove(w.settingsPanel(), QPoint(200, 5));
    QTRY_COMPARE(colour(ok), QColor(Qt::black));
    QTest::mouseMove(ok, QPoint(3, 3));
    QTRY_COMPARE(colour(ok), QColor(Qt::blue));
    QTest::mouseMove(&w, QPoint(240, 345));  // the bare background
    QTRY_COMPARE(colour(ok), QColor(Qt::black));
  }

  // Each command once from its toolbar button and once from its menu item:
  // the same effect, and the look the chrome promises.
  void menuCommandRunsLikeItsButton_data() {
    // command is the toolbar button index and the argument of runCommand; title is the menu title
    // index; item is the popup entry's text, mnemonic included, matched exactly by chooseFromMenu.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("title");
    QTest::addColumn<QString>("item");
    QTest::newRow("Add") << 0 << 0 << "Add New(&A)";
    QTest::newRow("Remove") << 1 << 0 << "Remove(&R)";
    QTest::newRow("Exit") << 5 << 0 << "Exit(&E)";
    QTest::newRow("Start converting") << 2 << 1 << "Start Converting(&C)";
    QTest::newRow("Settings") << 3 << 2 << "Settings(&S)";
    QTest::newRow("Help") << 4 << 3 << "Help(&H)";
  }
  void menuCommandRunsLikeItsButton() {
    QFETCH(int, command);
    QFETCH(int, title);
    QFETCH(QString, item);
    // An empty help file in the application folder, so Help has a document to open; it stays there
    // for later tests.
    QFile help(m_appDir.filePath("说明.txt"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.close();

    // Everything a command can visibly do, gathered the same way in both runs so the two can be
    // compared field by field.
    struct Effect {
      QStringList dialogs;
      QList<SeenMessage> messages;
      QStringList opened;
      int exits = 0;
      bool panelShown = false;
      bool loaded = false;
      bool operator==(const Effect &) const = default;
    };
    auto runOnce = [&](bool fromMenu, Effect &effect) {
      // Each run gets its own window, so the button run leaves nothing behind for the menu run.
      m_window = std::make_unique<ConverterWindow>();
      ConverterWindow &w = *m_window;
      w.setDocumentOpener([this](const QString &path) { m_opened.append(path); });
      w.show();
      m_opened.clear();
      ModalAnswerer answers;
      // A loaded file, so that Remove has something to do.
      answers.chooseToOpen(m_input);
      answers.chooseToSave(m_files.filePath("x.mpg"));
      // This setup Add uses the first two dialog answers; the effect later skips those two titles
      // with mid(2).
      w.runCommand(0);
      // For Add, the second Add meets a loaded file and warns; for Start, Remove runs first so
      // there is no file and Start warns to add one. Each warning needs its acknowledgement queued
      // beforehand.
      if (command == 0) {
        answers.acknowledgeMessage();
      } else if (command == 2) {
        w.runCommand(1);
        answers.acknowledgeMessage();
      }
      // Created after the setup, so it counts only exits caused by the command under test.
      QSignalSpy exits(&w, &ConverterWindow::exitRequested);
      // Read before the command so the menu run can check the message line it started from.
      const QString before = w.chrome()->menuMsg()->text();
      if (fromMenu)
        chooseFromMenu(w, title, item);
      else
        clickToolbar(w, command);
      effect =
          Effect{answers.dialogTitles().mid(2),  answers.messages(), m_opened, int(exits.count()),
                 w.settingsPanel()->isVisible(), w.isLoaded()};
      QVERIFY(answers.allAnswered());
      QVERIFY(answers.unexpectedDialogs().isEmpty());
      // After a menu choice the message line reads a followed by the command number and every
      // button looks plain; after a click, the clicked button alone keeps the Hover look.
      if (fromMenu) {
        QCOMPARE(w.chrome()->menuMsg()->text(), QStringLiteral("a%1").arg(command));
        QCOMPARE(before, QStringLiteral("b0"));
        QCOMPARE(toolbarLooks(w), QList<Look>(6, Look::Plain));
      } else {
        QList<Look> looks(6, Look::Plain);
        looks[command] = Look::Hover;
        QCOMPARE(toolbarLooks(w), looks);
      }
      // Either path must leave the chrome with no button held and out of menu mode.
      QVERIFY(!w.chrome()->buttonHeld());
      QVERIFY(!w.chrome()->fromMenu());
    };
    Effect byButton;
    Effect byMenu;
    runOnce(false, byButton);
    // A failing QVERIFY or QCOMPARE inside the lambda only returns from the lambda, so the test
    // has to stop here by hand.
    if (QTest::currentTestFailed()) return;
    runOnce(true, byMenu);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(byMenu.dialogs, byButton.dialogs);
    QCOMPARE(byMenu.messages, byButton.messages);
    QCOMPARE(byMenu.opened, byButton.opened);
    QCOMPARE(byMenu.exits, byButton.exits);
    QCOMPARE(byMenu.panelShown, byButton.panelShown);
    QCOMPARE(byMenu.loaded, byButton.loaded);
    // And the effect is the command's own.
    switch (command) {
      case 0:
        QCOMPARE(byButton.messages, QList<SeenMessage>{kAlreadyLoaded});
        break;
      case 1:
        QVERIFY(!byButton.loaded);
        break;
      case 2:
        QCOMPARE(byButton.messages, QList<SeenMessage>{kAddFirst});
        break;
      case 3:
        QVERIFY(byButton.panelShown);
        break;
      case 4:
        // Help hands the help file's path to the document opener, which recorded it.
        QCOMPARE(byButton.opened, QStringList{m_appDir.filePath("说明.txt")});
        break;
      case 5:
        QCOMPARE(byButton.exits, 1);
        break;
    }
  }

  void sameMenuCommandTwiceRunsTwice() {
    ConverterWindow &w = *m_window;
    // Collects every text the message line announces through changed, so the order of changes is
    // checked and not only the last one.
    QStringList texts;
    connect(w.chrome()->menuMsg(), &quillon::chrome::MenuMsg::changed,
            [&](const QString &t) { texts.append(t); });
    ModalAnswerer answers;
    answers.acknowledgeMessage();
    answers.acknowledgeMessage();
    // With no file loaded each Start warns, and the two acknowledgements queued above answer the
    // two warnings.
    chooseFromMenu(w, 1, QStringLiteral("Start Converting(&C)"));
    chooseFromMenu(w, 1, QStringLiteral("Start Converting(&C)"));
    // Two choices of the same item give two changes, a2 then b2.
    QCOMPARE(texts, (QStringList{"a2", "b2"}));
    QCOMPARE(answers.messages(), (QList<SeenMessage>{kAddFirst, kAddFirst}));
  }

  void helpWithoutItsFileOpensNothing() {
    // The file may have been left there by menuCommandRunsLikeItsButton, since m_appDir is shared
    // by all tests.
    QFile::remove(m_appDir.filePath("说明.txt"));
    clickToolbar(*m_window, 4);
    QVERIFY(m_opened.isEmpty());
  }

  void aboutBoxFromItsMenu() {
    ModalAnswerer answers;
    answers.acknowledgeMessage();
    chooseFromMenu(*m_window, 3, QStringLiteral("About(&A)"));
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().title, QStringLiteral("About"));
    QCOMPARE(answers.messages().first().icon, QMessageBox::NoIcon);
    QCOMPARE(answers.messages().first().text.count('\n'), 1);               // two lines
    QCOMPARE(m_window->chrome()->menuMsg()->text(), QStringLiteral("b0"));  // acts directly
  }

  void closeGlyphEndsTheProgram() {
    QSignalSpy exits(m_window.get(), &ConverterWindow::exitRequested);
    QTest::mouseClick(m_window->closeGlyph(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(exits.count(), 1);
  }

 private:
  // Application folder named by QUILLON_APP_DIR, shared by every test in this object.
  QTemporaryDir m_appDir;
  // Holds the input file and every output path the tests choose.
  QTemporaryDir m_files;
  QString m_input;
  // Paths handed to the document opener, cleared in init().
  QStringList m_opened;
  // Replaced in init() and in each run of menuCommandRunsLikeItsButton, reset in cleanup().
  std::unique_ptr<ConverterWindow> m_window;
};

// QTEST_MAIN builds a full widget application, which the window and its popups need.
QTEST_MAIN(TestConverterWindow)
#include "tst_converter_window.moc"
