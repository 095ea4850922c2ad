// The box for a save that failed at the close and may succeed when tried again.
#include "ui/dialogs/SaveFailureBox.h"

#include "settings/TIniFile.h"

#include <QApplication>
#include <QMessageBox>

namespace {

std::function<SaveFailureAnswer(const QString &)> &Handler()
{
    static std::function<SaveFailureAnswer(const QString &)> handler;
    return handler;
}

SaveFailureAnswer Ask(const QString &text)
{
    if (Handler())
        return Handler()(text);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("VexlorKit"), text,
                    QMessageBox::Retry | QMessageBox::Discard, QApplication::activeWindow());
    // Paths may hold anything, markup included: shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Your settings are kept until you choose. Retry once the cause is put "
                                          "right, or Discard the changes of this session."));
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Discard ? SaveFailureAnswer::Discard : SaveFailureAnswer::Retry;
}

} // namespace

void SaveUntilDoneOrDiscarded(const std::function<void()> &save)
{
    for (;;) {
        try {
            save();
            return;
        } catch (const IniWriteError &e) {
            if (e.kind() != IniWriteError::Kind::Unforeseen)
                throw;
            if (Ask(QString::fromLocal8Bit(e.what()) + u'.') == SaveFailureAnswer::Discard)
                return;
        }
    }
}

void SetSaveFailureHandler(std::function<SaveFailureAnswer(const QString &)> handler)
{
    Handler() = std::move(handler);
}
