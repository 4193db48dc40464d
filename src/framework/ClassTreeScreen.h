#pragma once
// The register of a three-level class tree (item classes, material types):
// the tree drawn from the table's tree-ordered view beside the list, the
// list of a class and every class below it when a node is chosen, the level
// box "대분류"/"중분류"/"소분류" limiting the code to 1, 3 or 5 characters
// and the parent to 0, 1 or 3, the sort key taken from the code when left
// empty, and the tree drawn again after every insert and delete attempt.
// A register of this shape names its table and view:
//
//   TfrmOXI020::TfrmOXI020(QWidget *parent)
//       : ClassTreeScreen(QStringLiteral("OXI020"), {"품목분류코드 등록", "OX030MS", "OX030MS_VIEW"}, parent) {}

#include "framework/RecordEntry.h"

class QComboBox;
class QLabel;
class TreePanel;

struct ClassTree {
    QString caption;
    QString table;     // the class table (OX030MS), a name of the schema, never user input
    QString view;      // its view in tree order (OX030MS_VIEW)
};

class ClassTreeScreen : public RecordEntryScreen {
    Q_OBJECT
public:
    ClassTreeScreen(const QString &programId, const ClassTree &tree, QWidget *parent = nullptr);

    TreePanel *tree;
    QComboBox *cboGubun;
    QLabel *lblLength;

protected:
    void glInsert() override;
    void glEdit() override;
    void glOnExitEvent(QWidget *control) override;
    bool validate() override;
    void afterSave(bool inserted) override;
    void afterDelete() override;

private:
    void listBelow(const QString &divideCode);
    void applyLevel();
    void showRecordLevel();

    QString m_belowSql;
};
