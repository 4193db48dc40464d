/*
 * Builds a record-entry screen for a class table. The spec lists the view through a code and name
 * search and edits the table by DIVIDE_CODE. A tree drawn from the view lists a chosen node's
 * class together with every class under it. The level box (cboGubun) sets the allowed code and
 * parent lengths from kLevels, follows the current record's DIVIDE_LEVEL while browsing, and is
 * written into DIVIDE_LEVEL once the record passes validation. Leaving the code field while
 * editing fills an empty sort key with the code, and the tree is redrawn after an insert is saved
 * and after a delete.
 */
#include "framework/ClassTreeScreen.h"
#include "framework/TreePanel.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// DIVIDE_LEVEL is selected with the rest: it drives the row colours and the level box.
const char *const kColumns = "SELECT DIVIDE_PATH, DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_NO, DIVIDE_LEVEL ";

// %1 the view.
const char *const kSearch =
    "FROM %1 "
    "WHERE DIVIDE_CODE LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
    "  AND DIVIDE_NAME LIKE COALESCE(:DIVIDE_NAME,'') || '%' "
    "ORDER BY DIVIDE_NO";

// A class and every class below it; %1 the table, %2 the view.
const char *const kBelow =
    "WITH RECURSIVE BELOW (DIVIDE_CODE) AS ("
    "  SELECT DIVIDE_CODE FROM %1 WHERE PARENT_CODE = :DIVIDE_CODE "
    "  UNION ALL "
    "  SELECT C.DIVIDE_CODE FROM %1 C, BELOW B WHERE C.PARENT_CODE = B.DIVIDE_CODE) "
    "SELECT DIVIDE_PATH, DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_NO, DIVIDE_LEVEL FROM %2 "
    "WHERE DIVIDE_CODE = :DIVIDE_CODE OR DIVIDE_CODE IN (SELECT DIVIDE_CODE FROM BELOW) "
    "ORDER BY DIVIDE_NO";

// U_DATE comes from the database's SYSDATE(), not from a bound value.
const char *const kInsert =
    "INSERT INTO %1 (DIVIDE_CODE, DIVIDE_NAME, PARENT_CODE, DIVIDE_LEVEL, DIVIDE_NO, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:DIVIDE_CODE, :DIVIDE_NAME, :PARENT_CODE, :DIVIDE_LEVEL, :DIVIDE_NO, :U_EMP_NO, SYSDATE(), :U_IP)";

// DIVIDE_CODE is not among the columns set: the row is found by OLD_DIVIDE_CODE and keeps its
// stored code.
const char *const kUpdate =
    "UPDATE %1 SET DIVIDE_NAME = :DIVIDE_NAME, PARENT_CODE = :PARENT_CODE, DIVIDE_NO = :DIVIDE_NO, "
    "       DIVIDE_LEVEL = :DIVIDE_LEVEL, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE DIVIDE_CODE = :OLD_DIVIDE_CODE";

const char *const kDelete = "DELETE FROM %1 WHERE DIVIDE_CODE = :OLD_DIVIDE_CODE";

// Code and parent lengths of each level, and the hint shown for it.
struct LevelRule {
    int codeLength;
    int parentLength;   // 0: no limit
    const char *hint;
};
// Indexed by the level box's index 0 to 2; e.g. 중분류 (index 1) allows a three-character code such
// as "A01" under a one-character parent "A".
constexpr LevelRule kLevels[] = {
    {1, 0, "길이 : X (1)"},
    {3, 1, "길이 : XXX (3)"},
    {5, 3, "길이 : XXXXX (5)"},
};

QString of(const char *sql, const QString &name) { return QString::fromLatin1(sql).arg(name); }

RecordEntrySpec spec(const ClassTree &tree)
{
    using namespace widgets;
    RecordEntrySpec s;
    // An empty or null search value becomes '' || '%' and matches every row; otherwise it matches
    // as a prefix, so "A0" finds A01 and A02.
    s.selectSql = QString::fromLatin1(kColumns) + of(kSearch, tree.view);
    s.search = {
        // label       object name         parameter       max  upper case
        {"유형코드",    "edtDivide_code",   "DIVIDE_CODE",   5,   true},
        {"유 형 명",    "edtDivide_name",   "DIVIDE_NAME"},
    };
    // DIVIDE_LEVEL has no title and width 0: it is carried for the row colours and the level box
    // rather than shown.
    s.columns = {
        // field          title        width
        {"DIVIDE_PATH",  "위치",        220},
        {"DIVIDE_CODE",  "유형코드",     70},
        {"DIVIDE_NAME",  "유 형 명",    140},
        {"PARENT_CODE",  "상위유형",     70},
        {"DIVIDE_NO",    "정렬순서",     70},
        {"DIVIDE_LEVEL", "",             0},
    };
    // DIVIDE_LEVEL is not an input; validate writes it from the level box.
    s.inputs = {
        // field          label          object name        max  note  required message
        {"DIVIDE_CODE",  "* 유형코드",   "dbeDivide_code",   5,  {},   "유형코드는 반드시 입력하세요"},
        {"DIVIDE_NAME",  "유 형 명",     "dbeDivide_name",  40,  {},   "유형명은 반드시 입력하세요"},
        {"PARENT_CODE",  "상위유형",     "dbeParent_code",   3},
        {"DIVIDE_NO",    "정렬순서",     "dbeDivide_no",     6},
    };
    s.keyField = QStringLiteral("DIVIDE_CODE");
    s.insertSql = of(kInsert, tree.table);
    s.updateSql = of(kUpdate, tree.table);
    s.deleteSql = of(kDelete, tree.table);
    s.listKeys = true;
    return s;
}

} // namespace

ClassTreeScreen::ClassTreeScreen(const QString &programId, const ClassTree &classes, QWidget *parent)
    : RecordEntryScreen(programId, spec(classes), parent),
      m_belowSql(QString::fromLatin1(kBelow).arg(classes.table, classes.view))
{
    setWindowTitle(classes.caption);
    // The callback lists the chosen node's class and all classes below it through m_belowSql
    // instead of the search.
    tree = addTree(QStringLiteral("SELECT * FROM ") + classes.view, QStringLiteral("DIVIDE_TREE"),
                   QStringLiteral("DIVIDE_CODE"), [this](const QString &code) { listBelow(code); });

    // The level box and its length hint, below the declared fields.
    cboGubun = new QComboBox(panInput);
    cboGubun->setObjectName(QStringLiteral("cboGubun"));
    cboGubun->addItems({QStringLiteral("대분류"), QStringLiteral("중분류"), QStringLiteral("소분류")});
    // No level is shown until a record sets one or the user picks one.
    cboGubun->setCurrentIndex(-1);
    lblLength = new QLabel(panInput);
    lblLength->setObjectName(QStringLiteral("lblLength"));
    inputLayout()->addWidget(new QLabel(QStringLiteral("분류항목"), panInput), 4, 0);
    inputLayout()->addWidget(cboGubun, 4, 1);
    inputLayout()->addWidget(lblLength, 5, 1);
    // Puts the level box after the sort key, the last declared field, in the Tab order.
    setTabOrder(input(QStringLiteral("DIVIDE_NO")), cboGubun);
    HookControls(panInput);

    // Level 1 grey, level 2 button face, level 3 white.
    grid()->setRowStyler([this](int row, widgets::CellStyle &style) {
        // Any level other than 1 or 2, including 3, falls to white.
        switch (records()->value(row, QStringLiteral("DIVIDE_LEVEL")).toInt()) {
        case 1:
            style.background = QColor(Qt::lightGray);
            break;
        case 2:
            style.background = palette().color(QPalette::Button);
            break;
        default:
            style.background = QColor(Qt::white);
        }
    });
    connect(records(), &widgets::RecordSet::afterScroll, this, &ClassTreeScreen::showRecordLevel);
}

void ClassTreeScreen::listBelow(const QString &divideCode)
{
    listRows(m_belowSql, {{QStringLiteral("DIVIDE_CODE"), divideCode}});
    glEnabledCheck();
}

void ClassTreeScreen::showRecordLevel()
{
    // During an insert the level the user chose stands; an empty list leaves the box as it is.
    if (records()->isEmpty() || WorkMode == wmInsert)
        return;
    // DIVIDE_LEVEL 1 to 3 maps to box index 0 to 2.
    cboGubun->setCurrentIndex(int(records()->number(QStringLiteral("DIVIDE_LEVEL"))) - 1);
    applyLevel();
}

void ClassTreeScreen::applyLevel()
{
    const int level = cboGubun->currentIndex();
    if (level < 0) {
        lblLength->clear();
        return;
    }
    const LevelRule &rule = kLevels[level];
    input(QStringLiteral("DIVIDE_CODE"))->setMaxLength(rule.codeLength);
    // Level 1 has no parent limit, so the parent edit gets 32767, QLineEdit's default maximum.
    input(QStringLiteral("PARENT_CODE"))->setMaxLength(rule.parentLength > 0 ? rule.parentLength : 32767);
    lblLength->setText(QString::fromUtf8(rule.hint));
}

void ClassTreeScreen::glInsert()
{
    const QString nodeCode = tree->currentKey();
    // Not the shared insert: its focus on the code field would fill the sort key on the way.
    records()->append();
    ClearPanel(panInput);
    // No level yet: the declared lengths until one is chosen.
    input(QStringLiteral("DIVIDE_CODE"))->setMaxLength(5);
    input(QStringLiteral("PARENT_CODE"))->setMaxLength(3);
    // The chosen node's code starts both fields: with node "A", the user extends the code to e.g.
    // "A01" and the parent stays "A".
    records()->setValue(QStringLiteral("DIVIDE_CODE"), nodeCode);
    records()->setValue(QStringLiteral("PARENT_CODE"), nodeCode);
    cboGubun->setCurrentIndex(-1);
    lblLength->clear();
    // The focus goes to the level box, so a level is chosen before the code and its length.
    cboGubun->setFocus();
}

void ClassTreeScreen::glEdit()
{
    RecordEntryScreen::glEdit();
    input(QStringLiteral("DIVIDE_CODE"))->setFocus();
}

void ClassTreeScreen::glOnExitEvent(QWidget *control)
{
    RecordEntryScreen::glOnExitEvent(control);
    // Leaving the level box applies its lengths and hint to the code and parent edits.
    if (control == cboGubun) {
        applyLevel();
    } else if (control == input(QStringLiteral("DIVIDE_CODE")) && WorkMode != wmBrowse
               && records()->text(QStringLiteral("DIVIDE_NO")).isEmpty()) {
        // E.g. code "A01" left with no sort key gives DIVIDE_NO "A01", so new classes sort by code
        // unless a key is typed.
        records()->setValue(QStringLiteral("DIVIDE_NO"), records()->text(QStringLiteral("DIVIDE_CODE")));
    }
}

bool ClassTreeScreen::validate()
{
    // The level is checked before the declared fields' required messages.
    if (cboGubun->currentIndex() < 0) {
        ShowInfo(QStringLiteral("분류항목을 선택하십시오"));
        cboGubun->setFocus();
        return false;
    }
    if (!RecordEntryScreen::validate())
        return false;
    // Written only after every check passes, so a refused save leaves DIVIDE_LEVEL as it was.
    records()->setValue(QStringLiteral("DIVIDE_LEVEL"), cboGubun->currentIndex() + 1);
    return true;
}

void ClassTreeScreen::afterSave(bool inserted)
{
    // Saving an update redraws no tree.
    if (inserted)
        redrawTree();
}

void ClassTreeScreen::afterDelete() { redrawTree(); }

#include "moc_ClassTreeScreen.cpp"
