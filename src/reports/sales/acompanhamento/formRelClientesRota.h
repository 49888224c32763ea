#pragma once
#include "frame/forms/MdRel.h"

// The printed customers by route: under the company header, grouped by route, city and district,
// each customer with the address and up to two phones.
class TfrmRelClientesRota : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelClientesRota(QWidget* parent = nullptr);

    // The report's rows (the screen prepares and runs it).
    zv::db::Consulta adoQryRelDados;
};
