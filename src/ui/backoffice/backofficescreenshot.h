#pragma once

#include <QString>

namespace kavro {

class BackOfficeForms;
class ScriptedInteraction;
class TFSDM;

// `kavro --back-office --screenshot FILE [--script FILE]`: the back-office
// login and window without a person, then a picture of the window. The
// script (standard input without --script) has these lines, in order:
//   answer TEXT    the answer to the next question (a password, a "yes")
//   login CODE     the back-office login; the password is the next answer
//   open CAPTION   a menu entry (or a form's caption) chosen
// A line that fails stops the run with its number on standard error.
class BackOfficeScreenshot
{
public:
    BackOfficeScreenshot(TFSDM& system, const BackOfficeForms& forms, ScriptedInteraction& ui);

    // 0 when the picture was written, 1 otherwise. An empty path reads the
    // script from standard input.
    int run(const QString& scriptPath, const QString& picturePath);

private:
    TFSDM& m_system;
    const BackOfficeForms& m_forms;
    ScriptedInteraction& m_ui;
};

} // namespace kavro
