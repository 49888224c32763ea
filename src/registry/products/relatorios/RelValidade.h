#pragma once
#include "platform/db/Consulta.h"
#include "platform/report/Relatorio.h"
#include "products/comum/OpcoesImpressao.h"

#include <QList>
#include <QPair>
#include <QWidget>

namespace zv::cadprodutos {

// The validity report's statement: batches whose validity falls in the chosen period, with the
// filter, stock and activity rules of the print options; values bound.
struct ConsultaValidade {
    QString sql;
    QList<QPair<QString, QVariant>> valores;
    QString titulo;
};
ConsultaValidade consultaValidade(const OpcoesImpressao& opcoes);
// The validity report's preview.
void imprimeValidade(const OpcoesImpressao& opcoes);

} // namespace zv::cadprodutos

// The validity report: a plain form with its own header (company name of the configuration,
// read when the form is created). Built from the print options, query executed.
class TFrmRelValidade : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelValidade(const zv::cadprodutos::OpcoesImpressao& opcoes, QWidget* parent = nullptr);

    bool Preview();

    zv::rel::Relatorio QRRelValidade;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblTitulo;
    zv::db::Consulta ADOQryRelDados;
};
