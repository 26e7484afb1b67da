#pragma once

#include <QDate>
#include <QString>

namespace kavro {

class TFSDM;

// What the program date form does on "&Değiştir": two questions, the change,
// the message and a trace line. The form only shows the picker.
class ProgramDateChange
{
public:
    enum class Outcome {
        Unchanged, // the picked date is the program date: nothing asked
        Declined,  // an answer kept the old date
        Changed,
        Failed // the date could not be stored (reported)
    };

    explicit ProgramDateChange(TFSDM& system);

    // What the picker shows when the form opens.
    QDate initialDate();
    Outcome Change(const QDate& picked);

    static QString confirmQuestion()
    {
        return QStringLiteral("olarak değiştirilecektir; Emin misiniz ?");
    }
    // Note the sense: "yes" gives the change up.
    static QString giveUpQuestion()
    {
        return QStringLiteral(
            "Bu tüm sistemdeki işlemlerin tarihini etkileyecektir ; Vazgeçmek İster misiniz ?");
    }
    static QString traceFile() { return QStringLiteral("TARIH.ACT"); }

private:
    TFSDM& m_system;
};

} // namespace kavro
