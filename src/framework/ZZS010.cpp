/*
 * Base for search screens: the constructor puts a search panel on top, adds print and preview
 * buttons ahead of the close button, and wires the buttons and the F3, F11 and Shift+F11 keys to
 * the three click handlers. Each handler clears the status line and returns usable() for its
 * button.
 */
#include "framework/ZZS010.h"
#include "framework/LongRun.h"
#include "framework/ErrorDisplay.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmZZS010::TfrmZZS010(const QString &programId, QWidget *parent) : TfrmZZI000(programId, parent)
{
    panSearch = makeSearchPanel(this, m_searchLayout, bbtSearch);
    // Index 0 puts the search panel above everything else in the root layout.
    m_rootLayout->insertWidget(0, panSearch);

    bbtPrint = addButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"), bbtClose);
    bbtPreview = addButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"), bbtClose);
    // A search says it is working and may be stopped while it reads its rows.
    const auto search = [this] {
        // The LongRun object lives only until bbtSearchClick returns.
        LongRun run(this, kSearching, kSearchStopped);
        bbtSearchClick();
    };
    // The button and F3 share this one lambda, so both run the search under LongRun.
    OnUserAction(bbtSearch, &QPushButton::clicked, this, search);
    OnUserAction(bbtPrint, &QPushButton::clicked, this, [this] { bbtPrintClick(); });
    OnUserAction(bbtPreview, &QPushButton::clicked, this, [this] { bbtPreviewClick(); });
    addHotKey(QStringLiteral("popHotkeySearch"), Qt::Key_F3, search);
    addHotKey(QStringLiteral("popHotkeyPrint"), Qt::Key_F11, [this] { bbtPrintClick(); });
    addHotKey(QStringLiteral("popHotkeyPreview"), QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPreviewClick(); });
}

bool TfrmZZS010::bbtSearchClick()
{
    ShowStatus(QString());
    return usable(bbtSearch, this);
}

bool TfrmZZS010::bbtPrintClick()
{
    ShowStatus(QString());
    return usable(bbtPrint, this);
}

bool TfrmZZS010::bbtPreviewClick()
{
    ShowStatus(QString());
    return usable(bbtPreview, this);
}

#include "moc_ZZS010.cpp"
