// The error box as the user sees it: title, stop icon, the message with its full
// stop shown as plain text, one OK button, and Ctrl+C copying it all.
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

class tst_ErrorBox : public QObject {
    Q_OBJECT

private slots:
    void escapedErrorIsShownAndCopied();
};

void tst_ErrorBox::escapedErrorIsShownAndCopied()
{
    // The message carries quotes and angle-bracket tags, so the box only shows them literally if
    // its label treats the text as plain.
    const QString message = QStringLiteral("Cannot start \"/games/<b>vexlor</b>\": No such file or directory");
    QString title;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *> buttons;
    QString copied;
    // The callback copies what it sees into the locals above, since the checks run only after
    // RunGuarded has returned.
    const ModalAnswer look([&](QWidget *dialog) {
        auto *box = static_cast<QMessageBox *>(dialog);
        title = box->windowTitle();
        shown = box->text();
        // The format is read from the box's own text label, which is what actually displays the
        // message.
        format = box->findChild<QLabel *>("qt_msgbox_label")->textFormat();
        icon = box->icon();
        buttons = box->buttons();
        // Clearing first keeps a failed copy from passing with text left over from earlier.
        QApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        // Closing the box ends its modal run so the guarded call can finish.
        box->close();
    }, "QMessageBox");
    RunGuarded([&] { throw std::runtime_error(message.toStdString()); });

    QVERIFY(look.answered());
    QCOMPARE(title, "VexlorKit");
    QCOMPARE(shown, message + ".");
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
    const QString rule = "---------------------------\n";
    // QMessageBox's Ctrl+C text puts dashed rules around the title, the text and the button
    // labels.
    QCOMPARE(copied, rule + "VexlorKit\n" + rule + message + ".\n" + rule + "OK\n" + rule);
}

QTEST_MAIN(tst_ErrorBox)
#include "tst_errorbox.moc"
