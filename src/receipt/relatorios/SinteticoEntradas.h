#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/util/Ganchos.h"

#include <QDate>
#include <QString>
#include <memory>

class QWidget;
class TFrmMdRel;

namespace zv::recebimento {

// The synthetic goods-entry report without its screen: the filter, the statement of the report
// form's query, the titles and the checks.
struct FiltroSinteticoEntradas {
    // 0 supplier, 1 group, 2 none, 3 manufacturer, 4 subgroup, 5 branch, 6 customer.
    int opcao = 2;
    int codigo = 0;        // person, group or subgroup of the option
    QString nome;          // its name, for the person line
    int tipo = 0;          // entry kind, index of "Tipo de Entrada"
    bool porEntrada = false; // by entry date (else by issue date)
    QDate inicio, fim;
    QString lancamento;    // optional launch number
    bool precoVenda = false; // "Imprimir preço de venda": wholesale price less `desconto` %
    double desconto = 0;
};

QStringList opcoesFiltroEntradas();
QStringList tiposEntrada();
// The report title of a kind under a filter option.
QString tituloSinteticoEntradas(int opcao, int tipo);
// "Fornecedor: " + name, …; a single blank for option "Nenhum".
QString linhaPessoaSinteticoEntradas(int opcao, const QString& nome);
// The warning when an option that needs a name has none ("Favor selecionar um fornecedor!" …);
// empty for option "Nenhum".
QString avisoSemNome(int opcao);
// The statement with its values bound: one row per product and pair of PIS/COFINS codes.
ConsultaPreparada consultaSinteticoEntradas(const FiltroSinteticoEntradas& f);

// Who makes the synthetic product report form the entry report prints on; the sales reports
// register it (the first that answers a form wins). Without one the report is not available.
using FabricaRelSaiSint = std::unique_ptr<TFrmMdRel>(QWidget* dono);
Ganchos<FabricaRelSaiSint>& fabricasRelSaiSint();
std::unique_ptr<TFrmMdRel> criaRelSaiSint(QWidget* dono);

} // namespace zv::recebimento
