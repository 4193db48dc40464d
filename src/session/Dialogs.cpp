/*
 * Routes every message box and save-file dialog through one replaceable responder. dialogs()
 * returns the current responder, which is the Qt-backed one unless setDialogResponder installed
 * another. The Qt responder gives boxes Korean button captions and adds the chosen filter's
 * extension to a name typed without one. ShowInfo, ShowError, AskYesNo and Confirm all pass
 * through the current responder with the application title as caption.
 */
#include "session/Dialogs.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMessageBox>

namespace {

// A name typed without an extension takes the one of the chosen filter
// ("Excel 통합 문서(*.xlsx)" → ".xlsx"), so that the choice of format counts.
QString withFilterSuffix(const QString &fileName, const QString &filter)
{
    // Captures the first "(*.ext" of the filter: "(*.xlsx)" gives ".xlsx", and "(*.csv *.txt)"
    // gives ".csv" because the capture stops at a blank.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[^ ;)]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // A cancelled dialog's empty name stays empty; a name that already has an extension, or a
    // filter without such a pattern, leaves the name unchanged.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty() || !match.hasMatch())
        return fileName;
    return fileName + match.captured(1);
}

// A message box whose buttons speak Korean as the rest of the program does
// (Qt's own captions are English without a translation installed); Enter
// answers the first button, Escape the last.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Ok, "확인"}, {QMessageBox::Yes, "예(&Y)"}, {QMessageBox::No, "아니요(&N)"}};
    // box.button gives null for a button the box does not have, so only the buttons shown are
    // renamed.
    for (const auto &[button, caption] : captions)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(QString::fromUtf8(caption));
    // With Yes and No, Enter answers Yes and Escape No; with Ok alone, both answer Ok.
    box.setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    box.setEscapeButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    // exec() returns the value of the standard button that was clicked.
    return QMessageBox::StandardButton(box.exec());
}

class RealDialogs final : public DialogResponder {
public:
    bool message(MessageKind kind, const QString &caption, const QString &text) override
    {
        switch (kind) {
        case MessageKind::Info:
            showBox(QMessageBox::Information, caption, text, QMessageBox::Ok);
            return true;
        case MessageKind::Error:
            showBox(QMessageBox::Critical, caption, text, QMessageBox::Ok);
            return true;
        case MessageKind::Question:
        case MessageKind::Confirm:
            // Questions and confirmations look the same here; only Yes gives true, so Escape
            // counts as a refusal.
            return showBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        }
        // Reached only for a kind value outside the cases above.
        return false;
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                         const QString &filter) override
    {
        QString chosenFilter;
        // The dialog itself asks nothing when the chosen file already exists.
        const QString chosen = QFileDialog::getSaveFileName(parent, caption, fileName, filter, &chosenFilter,
                                                            QFileDialog::DontConfirmOverwrite);
        return withFilterSuffix(chosen, chosenFilter);
    }
    int execDialog(QDialog *dialog) override { return dialog->exec(); }
};

RealDialogs realDialogs;
// Never null: setDialogResponder puts the Qt responder back when given null.
DialogResponder *current = &realDialogs;

} // namespace

DialogResponder &dialogs() { return *current; }

DialogResponder *setDialogResponder(DialogResponder *responder)
{
    // The previous responder is returned so the caller can restore it later.
    DialogResponder *previous = current;
    current = responder ? responder : &realDialogs;
    return previous;
}

void ShowInfo(const QString &text) { dialogs().message(MessageKind::Info, kAppTitle, text); }
void ShowError(const QString &text) { dialogs().message(MessageKind::Error, kAppTitle, text); }
bool AskYesNo(const QString &text) { return dialogs().message(MessageKind::Question, kAppTitle, text); }
bool Confirm(const QString &text) { return dialogs().message(MessageKind::Confirm, kAppTitle, text); }
