#pragma once

#include <QDialog>

class QButtonGroup;

namespace kavro {
class TFSDM;
}

namespace kavro::ui {

// "Çıktı Türünü Seçiniz": the output type of the next lists. OK sets the
// session's output mode; Cancel means "do not print".
class TFLCTuru : public QDialog
{
    Q_OBJECT

public:
    explicit TFLCTuru(TFSDM& sys, QWidget* parent = nullptr);

    int choice() const;
    void setChoice(int mode);
    void report(); // "&Raporla"

private:
    TFSDM& m_sys;
    QButtonGroup* m_group;
};

} // namespace kavro::ui
