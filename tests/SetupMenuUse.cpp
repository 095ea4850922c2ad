// The set-ups' menu used as a user uses it.
#include "SetupMenuUse.h"

#include "MainWindowFixture.h"
#include "ui/widgets/MenuButton.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "ui/widgets/PathThreads.h"
#include "ui/window/SetupWork.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

bool SettleSetupWork()
{
    // One 20 s deadline covers every round, so the whole settle is bounded, not each wait on its
    // own.
    const QDeadlineTimer deadline(20000);
    // Work that an answer starts may end before anyone looks: settled once the
    // threads have stayed idle through a few rounds of answers.
    for (int quiet = 0; quiet < 3;) {
        if (!SetupThreads().waitForDone(int(deadline.remainingTime()))
            || !WaitForSettingsFiles(int(deadline.remainingTime())))
            return false;
        // Posted events carry the threads' results to the window. The short wait lets timers those
        // results start fire.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        QTest::qWait(5);
        // WaitForSettingsFiles(0) checks without waiting. Any busy round resets the count, so
        // idle, busy, idle, idle, idle ends only after the fifth round.
        const bool idle = SetupThreads().activeThreadCount() == 0 && WaitForSettingsFiles(0);
        quiet = idle ? quiet + 1 : 0;
    }
    return true;
}

QMenu *OpenSetupMenu(TVexlorKitMainForm &form)
{
    auto *menu = Find<QMenu>(form, "SetupMenu");
    auto *button = Find<QPushButton>(form, "SetupButton");
    // The menu opens at the button's bottom-left corner in screen coordinates, where the button
    // drops it down.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    return SettleSetupWork() ? menu : nullptr;
}

QStringList MenuItems(const QMenu &menu)
{
    QStringList items;
    for (const QAction *action : menu.actions()) {
        if (!action->isVisible())
            continue;
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        // "&&" shows one '&'; a lone '&' marks the access key.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        if (action->isChecked())
            text.prepend(u'*');
        // Separators are never bracketed. A checked, disabled "&Rename" shows as "[*Rename]".
        items << (action->isEnabled() || action->isSeparator() ? text : u'[' + text + u']');
    }
    return items;
}

QAction *SetupItem(const QMenu &menu, const std::string &name)
{
    // Set-up items carry the object name "SetupItem" and their set-up name in the action's data.
    // The first match wins.
    for (QAction *action : menu.actions())
        if (action->objectName() == QLatin1String("SetupItem") && action->data().toByteArray().toStdString() == name)
            return action;
    return nullptr;
}

QAction *CommandItem(const QMenu &menu, const char *objectName)
{
    for (QAction *action : menu.actions())
        if (action->objectName() == QLatin1String(objectName))
            return action;
    return nullptr;
}

void Click(QMenu &menu, QAction *item)
{
    // A failed QVERIFY returns from this helper only, so the caller goes on. The click lands on
    // the centre of the item's geometry.
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    QVERIFY(SettleSetupWork());
}

void ChooseSetup(TVexlorKitMainForm &form, const std::string &name)
{
    QMenu *menu = OpenSetupMenu(form);
    QVERIFY(menu);
    Click(*menu, SetupItem(*menu, name));
}

void NameSetup(TVexlorKitMainForm &form, const char *command, const QString &name)
{
    QMenu *menu = OpenSetupMenu(form);
    QVERIFY(menu);
    // The answer must exist before the click, because the click opens the dialog modally and does
    // not return until it closes. The static_cast relies on the "SetupNameDialog" class filter.
    const ModalAnswer answer(
        [&](QWidget *dialog) {
            auto *asking = static_cast<SetupNameDialog *>(dialog);
            Retype(asking->NameEdit, name);
            QPushButton *ok = asking->Buttons->button(QDialogButtonBox::Ok);
            // OK becomes enabled only once the typed name has been checked, so this waits for it.
            QTRY_VERIFY(ok->isEnabled());
            ok->click();
        },
        "SetupNameDialog");
    Click(*menu, CommandItem(*menu, command));
    // This fails the test if no dialog of that class was shown.
    QVERIFY(answer.answered());
}

QString SetupShown(const TVexlorKitMainForm &form)
{
    return Find<MenuButton>(form, "SetupButton")->WholeText();
}
