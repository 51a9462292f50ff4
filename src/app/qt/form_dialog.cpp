/*
 * Makes Qt controls from the fields of a form and keeps the two in step. Build creates the
 * controls once; after that each signal handler writes the user's change into the form and calls
 * Send, which passes it to onEvent and has Refresh show all fields again. Only Press and
 * closeEvent use Send's answer, so a change in another control never closes the dialog. Detaching
 * cuts off all the form's handlers, while closing stops the refresh and activation ones and the
 * question about Cancel.
 */
#include "app/qt/form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/dialogs/numbers.h"

namespace gv {

namespace {

// An up-down whose range is given from high to low counts down with its up
// arrow.
class UpDown : public QSpinBox {
public:
    // QSpinBox wants its range in rising order, so the direction is kept apart: given 10 to 0, the
    // range is 0 to 10 and the up arrow takes 5 to 4.
    UpDown(int minimum, int maximum, QWidget* parent) : QSpinBox(parent), reversed(minimum > maximum) {
        setRange(std::min(minimum, maximum), std::max(minimum, maximum));
    }
    void stepBy(int steps) override { QSpinBox::stepBy(reversed ? -steps : steps); }

private:
    bool reversed;
};

SliderAction ActionOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return SliderAction::LINE_UP;
        case QAbstractSlider::SliderSingleStepAdd: return SliderAction::LINE_DOWN;
        case QAbstractSlider::SliderPageStepSub: return SliderAction::PAGE_UP;
        case QAbstractSlider::SliderPageStepAdd: return SliderAction::PAGE_DOWN;
        case QAbstractSlider::SliderToMinimum: return SliderAction::TOP;
        case QAbstractSlider::SliderToMaximum: return SliderAction::BOTTOM;
        case QAbstractSlider::SliderMove: return SliderAction::THUMB;
        default: return SliderAction::NONE;
    }
}

// Check boxes, radio buttons and push buttons show the label themselves; a second one beside them
// would repeat it.
bool HasSideLabel(const DialogField& field) {
    return !field.label.empty() && field.kind != FieldKind::CHECK && field.kind != FieldKind::RADIO &&
           field.kind != FieldKind::BUTTON;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

void ShowPicture(QLabel* label, const DialogField& field) {
    // QImage reads width x height pixels straight from this buffer without knowing its length, so
    // the count must match: 32 x 32 needs 1024 elements. A field with no picture or a wrong count
    // shows nothing.
    if (field.picture.size() != size_t(field.pictureWidth) * size_t(field.pictureHeight) || field.picture.empty()) {
        label->clear();
        return;
    }
    const QImage image(reinterpret_cast<const uchar*>(field.picture.data()), field.pictureWidth, field.pictureHeight,
                       field.pictureWidth * 4, QImage::Format_RGB32);
    label->setPixmap(QPixmap::fromImage(image));  // a deep copy: the field may change
}

// The lines are replaced only when they changed, so a refresh keeps the
// list's scroll position.
void ShowList(QListWidget* list, const DialogField& field) {
    bool same = list->count() == static_cast<int>(field.items.size());
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == Text(field.items[i]);
    if (!same) {
        list->clear();
        for (const std::string& item : field.items) list->addItem(Text(item));
    }
    // A row of -1 leaves no line current.
    list->setCurrentRow(field.value);
}

}  // namespace

FormDialog::FormDialog(DialogForm form, bool modal, QWidget* owner)
    : QDialog(owner), form(std::move(form)), modal(modal) {
    // The parameter has been moved from and hides the field of the same name, hence this->form.
    setWindowTitle(Text(this->form.caption));
    setModal(modal);
    Build();
    Refresh();
}

// Fields in rows; the fields of one group share a titled frame.
void FormDialog::Build() {
    auto* outer = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    std::string group = "\n";  // no group has this title
    std::map<std::string, QButtonGroup*> radios;
    int row = -1, column = 0;
    for (DialogField& field : form.fields) {
        // Only neighbouring fields share a frame: a group that comes back after another one gets a
        // second frame with the same title.
        if (!grid || field.group != group) {
            group = field.group;
            grid = new QGridLayout;
            if (group.empty()) {
                outer->addLayout(grid);
            } else {
                auto* frame = new QGroupBox(Text(group), this);
                frame->setLayout(grid);
                outer->addWidget(frame);
            }
            row = -1;
        }
        // The row is -1 at the start of a group, so its first field opens row 0 even when it asks
        // for the same row.
        if (!field.sameRow || row < 0) {
            ++row;
            column = 0;
        }
        // Label, control and suffix take a column each: a field with all three fills columns 0 to
        // 2, and a field on the same row goes on at 3.
        if (HasSideLabel(field)) grid->addWidget(new QLabel(Text(field.label), this), row, column++);
        QWidget* control = MakeControl(field);
        // A slider or a text line alone on its row takes the whole width.
        const bool wide = !field.sameRow && !HasSideLabel(field) &&
                          (field.kind == FieldKind::SLIDER || field.kind == FieldKind::STATIC ||
                           field.kind == FieldKind::PICTURE);
        // A column span of -1 reaches to the grid's last column.
        grid->addWidget(control, row, column++, 1, wide ? -1 : 1);
        if (!field.suffix.empty()) grid->addWidget(new QLabel(Text(field.suffix), this), row, column++);
        if (field.kind == FieldKind::RADIO) {
            // Keyed by the group's title, so radio buttons of one group exclude each other even
            // when they stand in two frames.
            QButtonGroup*& buttons = radios[field.group];
            if (!buttons) buttons = new QButtonGroup(this);
            buttons->addButton(static_cast<QRadioButton*>(control));
        }
        control->setObjectName(QString::number(field.id));
        // Identifiers must differ: a second field with the same one would take this place, and the
        // first control would no longer be reached.
        controls[field.id] = control;
    }
}

QWidget* FormDialog::MakeControl(DialogField& field) {
    // The handlers keep the identifier and look the field up on each signal, so they hold no
    // reference into the form's list.
    const int id = field.id;
    switch (field.kind) {
        case FieldKind::TEXT: {
            auto* edit = new QLineEdit(this);
            // textEdited comes from the user's typing only, not from setText.
            connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                Field(form, id).text = text.toStdString();
                Send({id});
            });
            return edit;
        }
        case FieldKind::STATIC: return new QLabel(this);
        case FieldKind::CHECK:
        case FieldKind::RADIO: {
            QAbstractButton* box = field.kind == FieldKind::CHECK ? static_cast<QAbstractButton*>(new QCheckBox(this))
                                                                  : new QRadioButton(this);
            box->setText(Text(field.label));
            connect(box, &QAbstractButton::clicked, this, [this, id] {
                // A radio click also clears the others of its group.
                for (DialogField& f : form.fields)
                    if (f.kind == FieldKind::CHECK || f.kind == FieldKind::RADIO)
                        f.checked = static_cast<QAbstractButton*>(controls.at(f.id))->isChecked();
                Send({id});
            });
            return box;
        }
        case FieldKind::SLIDER: {
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setSingleStep(1);
            slider->setPageStep(16);
            // The signal comes before the slider takes its new value, so sliderPosition() is read.
            // Refresh then sets the slider to whatever onEvent left in the field, which lets the
            // form correct a move.
            connect(slider, &QAbstractSlider::actionTriggered, this, [this, id, slider](int action) {
                Field(form, id).value = slider->sliderPosition();
                Send({id, ActionOf(action)});
            });
            return slider;
        }
        case FieldKind::UP_DOWN: {
            auto* upDown = new UpDown(field.minimum, field.maximum, this);
            // valueChanged also follows setValue, and currentRowChanged below follows
            // setCurrentRow; the blocker in Refresh is what keeps both from calling Send again.
            connect(upDown, &QSpinBox::valueChanged, this, [this, id](int value) {
                Field(form, id).text = std::to_string(value);
                Send({id});
            });
            return upDown;
        }
        case FieldKind::PICTURE: return new QLabel(this);
        case FieldKind::LIST: {
            auto* list = new QListWidget(this);
            list->setMinimumSize(480, 240);
            connect(list, &QListWidget::currentRowChanged, this, [this, id](int row) {
                Field(form, id).value = row;
                Send({id});
            });
            return list;
        }
        case FieldKind::BUTTON: {
            auto* button = new QPushButton(Text(field.label), this);
            // An auto-default button would take over the Enter key when it gets the focus; without
            // that, Enter stays with OK.
            button->setAutoDefault(false);
            button->setDefault(id == ID_OK);
            connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
            return button;
        }
    }
    // A kind not handled above still gets an empty widget, so Build has something to place and
    // Refresh finds a control.
    return new QWidget(this);
}

// Shows the form's values without reporting them back as user actions.
void FormDialog::Refresh() {
    for (const DialogField& field : form.fields) {
        // Throws for an identifier that Build did not see, so the form's handlers must not add
        // fields or renumber them.
        QWidget* control = controls.at(field.id);
        const QSignalBlocker blocker(control);
        control->setEnabled(field.enabled);
        switch (field.kind) {
            case FieldKind::TEXT: {
                auto* edit = static_cast<QLineEdit*>(control);
                // Setting a text moves the cursor to the end, which would disturb typing in the
                // middle of a line, so an equal text is left alone.
                if (edit->text() != Text(field.text)) edit->setText(Text(field.text));
                break;
            }
            case FieldKind::STATIC: static_cast<QLabel*>(control)->setText(Text(field.text)); break;
            case FieldKind::CHECK:
            case FieldKind::RADIO: static_cast<QAbstractButton*>(control)->setChecked(field.checked); break;
            case FieldKind::SLIDER: {
                auto* slider = static_cast<QSlider*>(control);
                // The range comes first, since setValue clamps to it: in a new slider's 0 to 99 a
                // value of 200 would end as 99.
                slider->setRange(field.minimum, field.maximum);
                slider->setValue(field.value);
                break;
            }
            case FieldKind::UP_DOWN:
                // A text that gives no number shows as 0, or as the nearest end of a range without
                // 0: 1 for a range of 1 to 8. The field keeps its text.
                static_cast<QSpinBox*>(control)->setValue(FieldInteger(field.text).value_or(0));
                break;
            case FieldKind::PICTURE: ShowPicture(static_cast<QLabel*>(control), field); break;
            case FieldKind::LIST: ShowList(static_cast<QListWidget*>(control), field); break;
            case FieldKind::BUTTON: break;
        }
    }
}

void FormDialog::RefreshFromDocuments() {
    if (modal || closing || detached || !form.onRefresh) return;
    form.onRefresh(form);
    Refresh();
}

bool FormDialog::Send(const DialogEvent& event) {
    // Without onEvent the answer is false, which leaves a modeless dialog open.
    if (detached || !form.onEvent) return false;
    const bool close = form.onEvent(form, event);
    Refresh();
    return close;
}

void FormDialog::Press(int id) {
    if (modal && id == ID_OK) {
        accept();
    } else if (modal && id == ID_CANCEL) {
        QDialog::reject();
    } else if (Send({id}) && !modal) {
        Finish();
    }
}

void FormDialog::Finish() {
    // Set before close(), so that closeEvent accepts at once and does not send a Cancel after
    // onEvent has already agreed.
    closing = true;
    close();
}

void FormDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange comes when the window loses the activation as well as when it gains it, so
    // onActivate runs for both.
    if (event->type() != QEvent::ActivationChange || modal || closing || detached || !form.onActivate) return;
    form.onActivate(form);
    Refresh();
}

void FormDialog::closeEvent(QCloseEvent* event) {
    if (modal) {
        // QDialog's own handler calls reject(), which ends exec() as Cancel does.
        QDialog::closeEvent(event);
    } else if (closing || detached || Send({ID_CANCEL})) {
        // Keeps the loss of activation during the close from calling onActivate.
        closing = true;
        event->accept();
    } else {
        event->ignore();
    }
}

// Escape arrives here. QDialog::reject() would hide a modeless dialog without a close event, so
// close() is used and closeEvent asks onEvent first.
void FormDialog::reject() {
    if (modal) {
        QDialog::reject();
    } else {
        close();
    }
}

}  // namespace gv
