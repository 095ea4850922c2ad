// The open-file dialog of the Browse buttons.
#include "BrowseDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Qt's own dialog names its file-name field so.
QLineEdit *FileNameField(const QFileDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

} // namespace

BrowseDialog::BrowseDialog(QWidget *parent) : QFileDialog(parent, QStringLiteral("Browse"))
{
    // Qt's own dialog behaves the same on every desktop.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void BrowseDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    QFileInfo chosen(files.first());
    if (chosen.isDir()) {
        QFileDialog::accept(); // opens the folder
        return;
    }
    if (!QFileInfo(chosen.absolutePath()).isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The folder \"%1\" does not exist.").arg(chosen.absolutePath()));
        return;
    }
    if (!chosen.exists() && !defaultExtension_.isEmpty() && !chosen.fileName().contains(QLatin1Char('.')))
        chosen.setFile(chosen.filePath() + QLatin1Char('.') + defaultExtension_);
    chosenFile_ = chosen.absoluteFilePath();
    QFileDialog::accept();
}

void BrowseDialog::ClearFileName()
{
    // The folder's view keeps the file last picked selected, and with an empty
    // field the dialog gives the selected file: Enter would pick it again.
    for (const char *name : {"listView", "treeView"})
        if (const auto *view = findChild<QAbstractItemView *>(QLatin1String(name)); view && view->selectionModel())
            view->selectionModel()->clearSelection();
    if (QLineEdit *field = FileNameField(*this))
        field->clear();
}

// The file-name field's list of completions is a window of its own: it goes with
// the dialog, or it would stay over the main window and take its next click.
void BrowseDialog::done(int result)
{
    if (const QLineEdit *field = FileNameField(*this))
        if (QCompleter *completer = field->completer())
            completer->popup()->hide();
    QFileDialog::done(result);
}
