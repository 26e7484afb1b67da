#pragma once

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace kavro {

class TFStdForm;

// The few buttons a concrete standard form adds above its list, and the
// fixed action it answers in its own way.
class FormButtons
{
public:
    // A button in a row above the list page's grid.
    static QPushButton* addAboveList(TFStdForm& form, const QString& caption,
                                     std::function<void()> clicked);
    // Points an action button of the frame at the form's own handler; the
    // list's current row is taken from the grid first.
    static void replaceAction(TFStdForm& form, int action, std::function<void()> handler);
    // The rows selected in the list grid (the current one when none).
    static QList<int> selectedRows(TFStdForm& form);
};

} // namespace kavro
