#pragma once

#include "core/flagtables.h"
#include "form/formdescription.h"

#include <QWidget>

namespace flagwright {

// The program's only window: both flag groups at the places that
// formdescription.h gives them. Pressing a group's button is the only thing
// that runs code of the program's own.
class Announcer;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* addControl(const form::ControlDef& def);
    void calculate(const FlagGroup& group);

    Announcer* announcer_ = nullptr;
};

} // namespace flagwright
