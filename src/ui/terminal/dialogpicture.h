#pragma once

#include <QString>

class QWidget;

namespace kavro {

class TFMain;
class TerminalController;

// `kavro --screenshot FILE --dialog NAME`: after the script, one of the
// terminal's dialogs opened over the window, and the picture of both. The
// dialog is built as its button builds it, so the picture shows what a
// waiter sees; it is closed again without an answer.
class DialogPicture
{
public:
    // The names `--dialog` takes: "fatura" (the invoice form), "ek" (the
    // extras of the selected line), "odeme" (the payment dialog, on the
    // payer the script found, if any), "bolme" (the split, as the
    // script's split lines left it) and "xrapor" (the X report window of the
    // department).
    static bool knows(const QString& name);

    // False when the picture could not be written.
    static bool draw(TFMain& window, TerminalController& terminal, const QString& name,
                     const QString& picturePath);
};

} // namespace kavro
