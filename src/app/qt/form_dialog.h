#pragma once
#include <QDialog>
#include <map>

#include "app/dialog_form.h"

class QGridLayout;

namespace gv {

// A dialog built from a DialogForm: one control per field, each named after
// its control identifier. Every user action updates the form, goes to its
// onEvent and shows the fields again. A modal dialog ends its exec() on OK
// (accepted) or Cancel; a modeless one hands those to onEvent as well and
// closes, and deletes itself, when onEvent says so. The close box and Escape
// are Cancel.
class FormDialog : public QDialog {
public:
    FormDialog(DialogForm form, bool modal, QWidget* owner);
    const DialogForm& Form() const { return form; }
    // From now on no user action or activation reaches the form: its
    // handlers may refer to what is being torn down.
    void Detach() { detached = true; }
    // A modeless dialog's onRefresh, then the fields shown again.
    void RefreshFromDocuments();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Build();
    QWidget* MakeControl(DialogField& field);
    void Refresh();
    bool Send(const DialogEvent& event);
    void Press(int id);
    void Finish();

    DialogForm form;
    bool modal;
    bool closing = false;
    bool detached = false;
    std::map<int, QWidget*> controls;
};

}  // namespace gv
