#pragma once

#include "ui/terminal/tfdepartsec.h"

namespace kavro {

// "İptal Sebebi": the reasons for cancelling a closed check as tiles, two
// columns by five rows, paged when there are more. A tap marks a reason,
// "&Seç" takes it; "&Vazgeç" ends the cancel with the check still current.
class TFIptal : public TFDepartSec
{
    Q_OBJECT

public:
    static constexpr int Columns = 2;
    static constexpr int Rows = 5;

    explicit TFIptal(const QStringList& reasons, QWidget* parent = nullptr);

    static QString caption();
};

} // namespace kavro
