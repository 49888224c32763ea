#pragma once
#include "frame/forms/MdRel.h"

class ConsultaPreparada;

namespace zv::precos {

// "Descontos de produtos agendados": the report "Produtos em promoção" over the print statement of
// the promotions screen, with its sub-title.
class TFrmRelDescontos : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelDescontos(const ConsultaPreparada& consulta, const QString& subtitulo, QWidget* parent = nullptr);
};

// Writes the statement's rows to a new workbook (field names in row 1, one record per row) and
// opens it with the spreadsheet program. Answers the file written.
QString exportaPlanilha(const ConsultaPreparada& consulta, const QString& arquivo);

} // namespace zv::precos
