#pragma once

#include <QWebEnginePage>

namespace quillon::browser {

// A web page that never opens a window of its own: script alerts, confirms
// and prompts are answered quietly (a confirm or prompt as if cancelled),
// script console messages are dropped, a page with a bad certificate is
// refused without asking, and a link that asks for a new window opens in
// this page instead.
class QuietPage final : public QWebEnginePage {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(QuietPage)

 public:
  explicit QuietPage(QWebEngineProfile *profile, QObject *parent = nullptr);

 protected:
  void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
  bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
  bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                        QString *result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                int lineNumber, const QString &sourceID) override;
  QWebEnginePage *createWindow(WebWindowType type) override;
};

}  // namespace quillon::browser
