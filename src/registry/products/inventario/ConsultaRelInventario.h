#pragma once
#include "platform/report/Relatorio.h"
#include "products/comum/OpcoesImpressao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace zv::db { class Consulta; }

namespace zv::cadprodutos {

// The statement of an inventory report built from the print page's choices: its SQL with the
// values it binds (the filter code, the item type), the report's title and, for the inventory
// list, the column its group band follows.
struct ConsultaInventario {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
    QString titulo;
    QString grupo; // empty: no group band

    // Prepares `consulta` with the statement, binds the values and runs it.
    void executa(zv::db::Consulta& consulta) const;
};

// The accounting layout: active goods only (services and inactive products are always left out),
// by description. `agregaIpiFrete`: the purchase price carries freight and the IPI share (rounded
// to two decimals), and so does the acquisition cost. `planilha`: the spreadsheet's columns, under
// their display names, in the sheet's order (no P_Compra).
ConsultaInventario inventarioContabil(const OpcoesImpressao& opcoes, bool agregaIpiFrete, bool planilha);

// The inventory list: the filter picks the person joined (the maker for filter 2, else the
// supplier), the grouping and the order; services and inactive products follow the page's boxes.
// `planilha`: the sheet's columns without vlComissao and nmSubGrupo.
ConsultaInventario inventarioLista(const OpcoesImpressao& opcoes, bool agregaIpiFrete, bool planilha);

// A report field computed per row: column `a` times column `b`.
zv::rel::Calculo vezes(const char* a, const char* b);
// The same product to cents, halves away from zero, as a printed line shows it: a total of such
// lines is the sum of what they print.
zv::rel::Calculo vezesEmCentavos(const char* a, const char* b);

} // namespace zv::cadprodutos
