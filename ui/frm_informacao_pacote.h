#pragma once

#include <QDialog>

class QTreeView;

// The "Package Information" window of the package-information start: an empty tree that fills
// the window; Esc closes it.
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QTreeView *TreeView1 = nullptr;
};
