/*
 * Builds a dialog whose only content is a headerless tree view, filling the window edge to edge
 * with no margins.
 */
#include "ui/frm_informacao_pacote.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

TForm1::TForm1(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Package Information"));
    resize(480, 360);
    TreeView1 = new QTreeView;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // The dialog owns the model, so the tree starts with no items.
    TreeView1->setModel(new QStandardItemModel(this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);
}
