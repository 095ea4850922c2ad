// The box for a save that failed at the close and may succeed when tried again.
#include "ui/dialogs/SaveFailureBox.h"

#include "settings/RescueCopy.h"
#include "settings/TIniFile.h"
#include "ui/dialogs/UnattendedEnd.h"

#include <QApplication>
#include <QMessageBox>

#include <ctime>

namespace {

std::function<SaveFailureAnswer(const QString &)> &Handler()
{
    // Never destroyed: the last save at exit() comes here while static objects
    // made after it was set up are already gone.
    static auto *const handler = new std::function<SaveFailureAnswer(const QString &)>;
    return *handler;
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

// Nobody can put the cause right now: the settings go where they can. Paths are
// said byte for byte, so that the copy can be found whatever its name.
void Rescue(const std::string &file, const std::function<void(const std::string &)> &save, const std::string &why)
{
    NoteSettingsNotSaved();
    const RescueCopy copy = WriteRescueCopy(file, std::time(nullptr), save);
    SayOnStandardError(why + ". "
                       + (copy.path.empty() ? "The settings could not be kept elsewhere either: " + copy.failure
                                            : "The settings are kept in " + copy.path + " instead."));
}

} // namespace

void SaveUntilDoneOrDiscarded(const std::string &file, const std::function<void(const std::string &path)> &save)
{
    for (;;) {
        try {
            save(file);
            return;
        } catch (const IniWriteError &e) {
            if (e.kind() != IniWriteError::Kind::Unforeseen)
                throw;
            if (UnattendedEndBegun()) {
                Rescue(file, save, e.what());
                return;
            }
            if (Ask(QString::fromLocal8Bit(e.what()) + u'.') == SaveFailureAnswer::Discard)
                return;
        }
    }
}

void SetSaveFailureHandler(std::function<SaveFailureAnswer(const QString &)> handler)
{
    Handler() = std::move(handler);
}
