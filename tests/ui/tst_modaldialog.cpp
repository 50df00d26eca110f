#include "ModalDialog.h"

#include <QDialog>
#include <QTest>

// The modal helper ends a dialog that the steps leave open, so a test whose steps stop early
// (a failed check returns from them) fails instead of waiting in exec() until the timeout.
class tst_ModalDialog : public QObject {
    Q_OBJECT

private slots:
    void aDialogTheStepsLeaveOpenIsClosed()
    {
        QDialog dialog;
        bool stepsRan = false;
        int code = -1;
        QVERIFY(
            driveModal<QDialog>([&] { code = dialog.exec(); }, [&](QDialog&) { stepsRan = true; }));
        QVERIFY(stepsRan);
        QCOMPARE(code, int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void stepsThatCloseTheDialogKeepItsAnswer()
    {
        QDialog dialog;
        int code = -1;
        QVERIFY(driveModal<QDialog>([&] { code = dialog.exec(); },
                                    [](QDialog& shown) { shown.accept(); }));
        QCOMPARE(code, int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_ModalDialog)
#include "tst_modaldialog.moc"
